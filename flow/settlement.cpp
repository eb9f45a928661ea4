/*
 * Turns a settlement message into the end-of-hand screen. OnSettlement files each result block
 * under the view position its seat mask gives. For every view it then lays out the remaining
 * cards, stores the kept-card marks in the state, writes that seat's sheet column and updates the
 * player's coins and level. Last, it numbers the hand in the ranking, arms the next hand and saves
 * the sheet to the record file. WriteSheet reads TarvoMarks and BothJokers, so those marks must be
 * stored first.
 */
#include "flow/settlement.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "flow/hand.h"
#include "flow/record_file.h"
#include "model/amount.h"
#include "view/card_pictures.h"
#include "view/seat_layout.h"

namespace tarvo {
namespace {

constexpr uint8_t kWon = 1;
constexpr uint8_t kLost = 0;
constexpr int kTopLevel = 40;
constexpr uint32_t kWinnerColour = 255;  // red
constexpr uint32_t kOtherColour = 0;     // black

// "第" + the level in Chinese numerals + "级", for 1..40.
std::string LevelTitle(int level) {
  static constexpr const char* kDigits[] = {"",   "一", "二", "三", "四",
                                            "五", "六", "七", "八", "九"};
  // Worked cases: 23 gives tens 2 and units 3, so 二 + 十 + 三; 10 gives 十 alone, because kDigits[0]
  // is empty; 40 gives 四十.
  const int tens = level / 10;
  const int units = level % 10;
  std::string n;
  // A tens digit of 1 writes only 十, so 15 reads 十五 and not 一十五.
  if (tens > 1) n += kDigits[tens];
  if (tens > 0) n += "十";
  n += kDigits[units];
  return "第" + n + "级";
}

// The doublings the sheet names come from the cards the server says a seat
// kept, whether or not this client saw them dealt.
Arrangement KeptCardMarks(const SeatResultBlock& b) {
  // At most as many cards as the zeroed slot array holds are copied; extra remaining cards are
  // ignored, and only the first n slots are arranged.
  std::array<CardSlot, kSlotCount> kept{};
  const size_t n = std::min(b.remaining.size(), kept.size());
  for (size_t k = 0; k < n; ++k)
    kept[k].card = PlayWord(b.remaining[k].face, b.remaining[k].suitMask);
  return ArrangeMarked(std::span<CardSlot>(kept).first(n));
}

}  // namespace

void Settlement::OnSettlement(const SettlementMsg& m) {
  c_.countdown.StopForEndOfHand();
  TableState& st = c_.state;
  SideWindowModels& side = c_.ports.windows.Models();
  ScoreSheet& sheet = side.score;
  Ranking& ranking = side.ranking;

  // The array is zero-filled, so a view that gets no block is settled as an empty one (no cards,
  // not a win); a second block for the same view replaces the first.
  std::array<SeatResultBlock, kSeatCount> byView{};
  for (const SeatResultBlock& b : m.blocks) byView[st.ViewPosOf(b.seatMask)] = b;

  for (int i = 0; i < 3; ++i) c_.surface.At(Ui::BackFan, i).visible = false;
  for (int v = 0; v < kSeatCount; ++v) c_.surface.At(Ui::PlaceBadge, v).visible = false;

  sheet.ClearLists();
  st.RoomStake = m.stake;
  // The stake line is pushed into each of the four columns first, so it heads every column ahead
  // of the per-seat lines WriteSheet adds.
  for (int v = 0; v < kSeatCount; ++v)
    sheet.State[v].push_back("房间条数：" + std::to_string(st.RoomStake) + "金币");

  for (int v = 0; v < kSeatCount; ++v) {
    const SeatResultBlock& b = byView[v];
    // Per view, the order is fixed: the marks are stored before WriteSheet reads them to choose
    // the doubling lines.
    RevealCards(v, b);
    const Arrangement kept = KeptCardMarks(b);
    st.TarvoMarks[v] = kept.tarvoMarks;
    st.BothJokers[v] = kept.bothJokers;
    WriteSheet(v, b, m);
    UpdatePlayer(v, b, m);
  }

  ++st.GameCount;
  std::string row = std::to_string(st.GameCount);
  // The hand number is padded with spaces to at least 12 characters; for example, hand 7 becomes
  // "7" followed by 11 spaces. A longer number is kept as it is.
  row.resize(std::max(row.size(), kHandNumberWidth), ' ');
  ranking.Num.push_back(row);
  ranking.Touch();

  // A table hidden with the hide key keeps its side windows hidden too.
  if (!st.WindowHidden) sheet.visible = true;
  sheet.Touch();

  c_.ports.view.SysmsgClear(MessageList::Upper);
  c_.ports.view.SysmsgAdd(MessageList::Upper, kPressContinueLine);
  // Unlocking Start and clearing HandInProgress lets the player begin the next hand.
  c_.layout.buttons.menuLock[Menu::Start] = false;
  st.HandInProgress = false;
  st.TableCleared = false;
  c_.ports.view.SysmsgClear(MessageList::Lower);
  c_.ports.view.SysmsgAdd(MessageList::Lower, kNextHandSoonLine);
  if (!st.Spectating) c_.countdown.StartReady(kReadySeconds);

  // The sound follows the local seat's own result: its win flag says what
  // the hand was for this player (the hand score is 0 for some losers too).
  c_.ports.events.HandEnded(byView[0].won == kWon);

  // The record is written only after every column is complete, so it includes this hand.
  Record(sheet);
  c_.surface.Touch();
}

// The record is a convenience: the table plays on without it, and says once
// that it is not kept.
void Settlement::Record(const ScoreSheet& sheet) {
  std::string whyNot;
  // A successful write returns at once. After the first failure, later failures also return
  // silently, so the message on standard error and the lower line appear once per Settlement.
  if (RecordResult(c_.recordFile, c_.state.GameCount, sheet, whyNot) || record_failure_said_)
    return;
  record_failure_said_ = true;
  std::fprintf(stderr,
               "tarvo: cannot write the score record %s (%s); the table plays on without it\n",
               c_.recordFile.c_str(), whyNot.c_str());
  c_.ports.view.SysmsgAdd(MessageList::Lower, kRecordNotSavedLine);
}

void Settlement::RevealCards(int v, const SeatResultBlock& b) {
  SeatRecord& seat = c_.state.Seats[v];
  // No more than the seat was seen to hold: only those cards have pictures
  // (a settlement before any deal reveals none). The sheet says what the
  // server said.
  const int n = std::min({static_cast<int>(b.remaining.size()), static_cast<int>(seat.cardCount),
                          kCardPicturesPerSeat});
  // Example: the server lists 5 remaining cards but the seat was seen holding 3, so n is 3 and the
  // seat's card count drops to 3. The cards fill the first n slots in server order before they are
  // arranged.
  seat.cardCount = static_cast<int16_t>(n);
  if (n == 0) return;
  for (int k = 0; k < n; ++k)
    seat.slots[k].card = PlayWord(b.remaining[k].face, b.remaining[k].suitMask);

  const Ui pictures = CardsAtView(v);
  // A slot whose image index lies outside 0..kCardPicturesPerSeat-1 has no picture, and the loop
  // below skips it.
  const auto pictureOf = [&](int k) -> Element* {
    const int image = seat.slots[k].image;
    return image >= 0 && image < kCardPicturesPerSeat ? &c_.surface.At(pictures, image) : nullptr;
  };
  // The local hand keeps its pictures where they stand, raised ones raised.
  ArrangeKeepingLifts(std::span<CardSlot>(seat.slots).first(n), ArrangeMarked);

  const SeatLayout seats(c_.layout);
  const int width = c_.surface.At(pictures, 0).width;
  for (int k = 0; k < n; ++k) {
    Element* e = pictureOf(k);
    if (!e) continue;
    // Each picture is hidden first, so a card that ShowCardPicture cannot show stays hidden.
    e->visible = false;
    if (!ShowCardPicture(c_.surface, c_.pictures, v, seat.slots[k].image,
                         CardFaceId(seat.slots[k].card), c_.onImpossibleCard))
      continue;
    // The local hand keeps its left positions and only gets the top that its lift gives. Other
    // views get a full spot worked out from the card count and the width of picture 0.
    if (v == 0) {
      e->top = seats.HandCardTop(seat.slots[k].lift, e->height);
    } else {
      const Spot at = seats.RevealedCard(v, n, k, width);
      e->top = at.top;
      e->left = at.left;
    }
    c_.surface.BringToFront(*e);
    e->visible = true;
  }
}

void Settlement::WriteSheet(int v, const SeatResultBlock& b, const SettlementMsg& m) {
  TableState& st = c_.state;
  SideWindowModels& side = c_.ports.windows.Models();
  std::vector<std::string>& lines = side.score.State[v];
  std::vector<std::string>& totals = side.score.State[v + 4];
  const auto add = [&lines](std::string line) { lines.push_back(std::move(line)); };
  // addIf always adds a line (an empty one when the mark does not apply), so each mark keeps its
  // own row in the column.
  const auto addIf = [&](bool shown, const char* line) { add(shown ? line : ""); };
  const bool won = b.won == kWon;
  const size_t count = b.remaining.size();

  add("");
  addIf(b.first, "第 一 名");
  add("");
  add(count != 0 ? "剩余张数: " + std::to_string(count) : "");
  add("");
  // A seat that never played a card, one holding both jokers, and one whose tarvo mark is 1 or 2
  // each get their own doubling line.
  addIf(st.PlayedCount[v] == 0, "未出牌 ×2");
  addIf(st.BothJokers[v] >= 1, "双王 ×2");
  addIf(st.TarvoMarks[v] == 1 || st.TarvoMarks[v] == 2, "Tarvo ×2");
  add("");
  add(b.multiplier >= 2 ? "本局倍数:" + std::to_string(b.multiplier) : "");
  add("");

  side.score.columnColor[v] = won ? kWinnerColour : kOtherColour;
  const std::string score = std::to_string(b.handScore);
  // A loser's nonzero score gets a minus sign and a zero score gets spaces instead; for example,
  // 30 in a lost hand reads "本局得分:  -30".
  if (won)
    add("本局得分:" + score);
  else
    add((b.handScore != 0 ? "本局得分:  -" : "本局得分:   ") + score);
  add("");

  const std::string total = AmountText(static_cast<double>(b.runningTotal));
  if (won)
    add("总分：" + total + "金币");
  else
    add((b.runningTotal != 0 ? "总分：- " : "总分： ") + total + "金币");
  add("===================");

  const double amount = static_cast<double>(b.finalAmount);
  const std::string finalText = AmountText(amount);
  Ranking& ranking = side.ranking;
  const std::string finalLine = FinalScoreLine(won, amount);
  // finalAmount counts as a magnitude: a winner adds it to the table score and a loser subtracts
  // it. The loser's ranking entry carries a minus sign unless the amount is 0.
  if (won) {
    if (m.taxLine) {
      add("");
      add("扣税3%");
    }
    add("");
    ranking.Grade[v].push_back(finalText);
    st.TableScore[v] += amount;
  } else {
    add("");
    add("");
    add("");
    ranking.Grade[v].push_back(b.finalAmount != 0 ? "-" + finalText : finalText);
    st.TableScore[v] -= amount;
  }
  add(finalLine);
  totals.push_back(finalLine);
  // sunScore shows the running table score after this hand.
  ranking.sunScore[v] = AmountText(st.TableScore[v]);
}

void Settlement::UpdatePlayer(int v, const SeatResultBlock& b, const SettlementMsg& m) {
  PlayerRecord& p = c_.state.PlayerInfo.info[v];
  const double amount = static_cast<double>(b.finalAmount);
  // A won byte other than 0 or 1 changes neither the win and loss counts nor the coins.
  if (b.won == kWon) {
    ++p.handsWon;
    p.coins += amount;
  } else if (b.won == kLost) {
    ++p.handsLost;
    p.coins -= amount;
  }
  // Coins never go below zero: 50 coins minus a loss of 80 gives -30, which is stored as 0.
  if (p.coins < 0) p.coins = 0;
  // A level outside 1..40 leaves the old title in place.
  if (b.level >= 1 && b.level <= kTopLevel)
    c_.surface.At(Ui::LevelTitle, v).caption = LevelTitle(b.level);
  c_.surface.At(Ui::Coins, v).caption = AmountText(p.coins) + (m.coinUnit ? "金币" : "金条");
}

}  // namespace tarvo
