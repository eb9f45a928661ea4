// The end of a hand: settlement frames through the dispatcher into the score
// sheet, the ranking, the seats' labels and revealed cards, the ready
// countdown and the record file.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "common/ini_file.h"
#include "flow/record_file.h"
#include "flow/settlement.h"
#include "flow_fixture.h"
#include "temp_folder.h"
#include "view/seat_layout.h"

namespace tarvo {
namespace {

using testing::Cards;
using testing::Faces;
using testing::FlowTable;
using testing::TempFolder;
using testing::Turn;

// The won byte values of a result block. Other byte values are exercised directly in one test.
constexpr uint8_t kWon = 1;
constexpr uint8_t kLost = 0;
// Separates a sheet's body from its closing lines; FinalLines and the shape checks look for it.
constexpr const char* kRule = "===================";

// The seat mask is usually 0 here because Table::Settlement overwrites it. Each remaining card is
// split into a suit mask and face value pair, and remainingCount is set to the list's length.
SeatResultBlock Block(uint8_t mask, uint8_t won, uint64_t finalAmount,
                      const std::string& cards = "") {
  SeatResultBlock b;
  b.seatMask = mask;
  b.won = won;
  b.finalAmount = finalAmount;
  for (CardItem c : Cards(cards))
    b.remaining.push_back(
        {static_cast<uint8_t>(SuitMaskOf(c)), static_cast<uint8_t>(FaceValueOf(c))});
  b.remainingCount = static_cast<uint8_t>(b.remaining.size());
  return b;
}

// A seated, dealt table; the settlement's blocks come in server seat order.
struct Table : FlowTable {
  // Every test on a Table starts with all four seated and a nine-card local hand dealt.
  Table() {
    SeatAll();
    Deal("3 5 6 7 9 9 J K 2");
  }
  // Blocks are given by view. Each block gets the mask of its view and is stored at that mask's
  // server seat index, so the frame carries them in server seat order. The stake defaults to 100.
  SettlementMsg Settlement(std::array<SeatResultBlock, 4> byView) {
    SettlementMsg m;
    m.stake = 100;
    for (int v = 0; v < 4; ++v) {
      byView[v].seatMask = Mask(v);
      m.blocks[SeatIndexOf(Mask(v))] = byView[v];
    }
    return m;
  }
  // The tests read list v (0..3) as view v's sheet, and list 4 + v as the single final line of
  // view v.
  const std::vector<std::string>& Sheet(int v) { return windows.models.score.State[v]; }
  // The lines after the "=====" line of view v's sheet.
  std::vector<std::string> FinalLines(int v) {
    const auto& lines = Sheet(v);
    const auto rule = std::find(lines.begin(), lines.end(), kRule);
    EXPECT_NE(rule, lines.end());
    return rule == lines.end() ? std::vector<std::string>{}
                               : std::vector<std::string>(rule + 1, lines.end());
  }
  // True only for exactly one occurrence, so duplicated lines fail as well as missing ones.
  bool HasLine(int v, const std::string& line) {
    return std::count(Sheet(v).begin(), Sheet(v).end(), line) == 1;
  }
  Ranking& Rank() { return windows.models.ranking; }
};

// The stake 3000000000 is above the signed 32-bit range. The first line and RoomStake must show it
// as unsigned.
TEST(FlowSettlement, EverySheetOpensWithTheStakeAndHasTheSameShape) {
  Table f;
  SettlementMsg m = f.Settlement({Block(0, kWon, 291), Block(0, kLost, 100, "5"),
                                  Block(0, kLost, 100, "9 9"), Block(0, kLost, 100, "K")});
  m.stake = 3000000000u;  // all four bytes, most significant first
  f.Feed(m);
  for (int v = 0; v < 4; ++v) {
    ASSERT_FALSE(f.Sheet(v).empty());
    EXPECT_EQ(f.Sheet(v).front(), "房间条数：3000000000金币");
    EXPECT_NE(std::find(f.Sheet(v).begin(), f.Sheet(v).end(), kRule), f.Sheet(v).end());
  }
  EXPECT_EQ(f.state.RoomStake, 3000000000u);
  // Each loser's sheet gives its own remaining count: one card at view 1 and two at view 2.
  EXPECT_TRUE(f.HasLine(1, "剩余张数: 1"));
  EXPECT_TRUE(f.HasLine(2, "剩余张数: 2"));
  // Winner or loser, every sheet has its rule at the same line.
  for (int v = 1; v < 4; ++v)
    EXPECT_EQ(std::find(f.Sheet(v).begin(), f.Sheet(v).end(), kRule) - f.Sheet(v).begin(),
              std::find(f.Sheet(0).begin(), f.Sheet(0).end(), kRule) - f.Sheet(0).begin());
}

// The Turn frame records that the left seat played an 8 and that the top seat played nothing. The
// top seat therefore gets the no-card doubling on top of the two marks of its hand.
TEST(FlowSettlement, NoCardPlayedBothJokersAndTarvoAreThreeDoublingsInThatOrder) {
  Table f;
  // The left seat played a card, the top one none.
  f.Feed(Turn(f.Mask(1), f.Mask(2), kPhaseNewTrick, "8"));
  f.Feed(f.Settlement({Block(0, kWon, 0), Block(0, kLost, 0, "sj bj 4 4 A"),
                       Block(0, kLost, 0, "A 4 bj 4 sj"), Block(0, kLost, 0, "10")}));
  const auto& top = f.Sheet(2);
  const auto first = std::find(top.begin(), top.end(), "未出牌 ×2");
  ASSERT_NE(first, top.end());
  // Ensures first + 1 and first + 2 are inside the sheet before they are dereferenced.
  ASSERT_GE(top.end() - first, 3);
  EXPECT_EQ(*(first + 1), "双王 ×2");
  EXPECT_EQ(*(first + 2), "Tarvo ×2");

  // The left seat played, so only its hand's own marks count.
  EXPECT_FALSE(f.HasLine(1, "未出牌 ×2"));
  EXPECT_TRUE(f.HasLine(1, "双王 ×2"));
  EXPECT_TRUE(f.HasLine(1, "Tarvo ×2"));
  // One remaining card: no mark.
  EXPECT_FALSE(f.HasLine(3, "双王 ×2"));
  EXPECT_FALSE(f.HasLine(3, "Tarvo ×2"));
  // The Tarvo cards lead the revealed hand.
  EXPECT_EQ(Faces({f.state.Seats[2].slots[0].card, f.state.Seats[2].slots[1].card,
                   f.state.Seats[2].slots[2].card}),
            "A 4 4");
}

// The winner sits at view 1. The tax flag only adds a blank line and the 3% line before the final
// amount.
TEST(FlowSettlement, WinnerEndsWithOrWithoutTheTaxLine) {
  for (bool tax : {true, false}) {
    Table f;
    SeatResultBlock win = Block(0, kWon, 291);
    win.first = true;
    win.handScore = 300;
    win.runningTotal = 5000;
    win.multiplier = 3;
    SettlementMsg m =
        f.Settlement({Block(0, kLost, 100), win, Block(0, kLost, 100), Block(0, kLost, 100)});
    m.taxLine = tax;
    f.Feed(m);
    const std::vector<std::string> want =
        tax ? std::vector<std::string>{"", "扣税3%", "", "最终分：291金币"}
            : std::vector<std::string>{"", "最终分：291金币"};
    EXPECT_EQ(f.FinalLines(1), want) << "tax " << tax;
    EXPECT_TRUE(f.HasLine(1, "第 一 名"));
    EXPECT_TRUE(f.HasLine(1, "本局倍数:3"));
    EXPECT_TRUE(f.HasLine(1, "本局得分:300"));
    EXPECT_TRUE(f.HasLine(1, "总分：5000金币"));
    // The winner's list 5 holds only the final line of view 1.
    EXPECT_EQ(f.Sheet(5), std::vector<std::string>{"最终分：291金币"});
    // The winner's column is colored 255 and a loser's 0.
    EXPECT_EQ(f.windows.models.score.columnColor[1], 255u);
    EXPECT_EQ(f.Rank().Grade[1], std::vector<std::string>{"291"});
    EXPECT_EQ(f.Rank().sunScore[1], "291");
    EXPECT_EQ(f.state.TableScore[1], 291);
    EXPECT_EQ(f.state.PlayerInfo.info[1].handsWon, 1);
    // The fixture's 1000 coins plus the final 291.
    EXPECT_EQ(f.state.PlayerInfo.info[1].coins, 1291);
    EXPECT_EQ(f.s.At(Ui::Coins, 1).caption, "1291金币");
  }
}

// A zero loss shows with a space and no minus, while 120 shows "- 120". The score line is
// right-aligned with spaces, and the loser's sheet has no multiplier line.
TEST(FlowSettlement, LoserWithFinalZeroAndWithFinal120) {
  struct Case {
    uint64_t finalAmount;
    uint16_t score;
    uint64_t total;
    const char* finalLine;
    const char* grade;
    const char* scoreLine;
    const char* totalLine;
  };
  for (Case c :
       {Case{0, 0, 0, "最终分： 0金币", "0", "本局得分:   0", "总分： 0金币"},
        Case{120, 120, 880, "最终分：- 120金币", "-120", "本局得分:  -120", "总分：- 880金币"}}) {
    Table f;
    SeatResultBlock lose = Block(0, kLost, c.finalAmount, "9");
    lose.handScore = c.score;
    lose.runningTotal = c.total;
    lose.multiplier = 1;
    f.Feed(f.Settlement({Block(0, kWon, 0), Block(0, kLost, 0), Block(0, kLost, 0), lose}));
    // The three blanks give the loser as many closing lines as a taxed winner.
    EXPECT_EQ(f.FinalLines(3), (std::vector<std::string>{"", "", "", c.finalLine}));
    EXPECT_EQ(f.Sheet(7), std::vector<std::string>{c.finalLine});
    EXPECT_TRUE(f.HasLine(3, c.scoreLine));
    EXPECT_TRUE(f.HasLine(3, c.totalLine));
    EXPECT_FALSE(f.HasLine(3, "本局倍数:1"));
    EXPECT_EQ(f.windows.models.score.columnColor[3], 0u);
    EXPECT_EQ(f.Rank().Grade[3], std::vector<std::string>{c.grade});
    EXPECT_EQ(f.Rank().sunScore[3], c.grade);
    EXPECT_EQ(f.state.PlayerInfo.info[3].handsLost, 1);
    EXPECT_EQ(f.state.PlayerInfo.info[3].handsWon, 0);
    // A loss is subtracted from the fixture's 1000 coins.
    EXPECT_EQ(f.state.PlayerInfo.info[3].coins, 1000.0 - static_cast<double>(c.finalAmount));
  }
}

// Two hands: each view's Grade list gains one entry per hand, and sunScore is their sum. View 0
// has 194 - 200 = -6 and view 1 has -100 + 97 = -3.
TEST(FlowSettlement, TotalsAndHandNumbersGrowOverHands) {
  Table f;
  f.Feed(f.Settlement(
      {Block(0, kWon, 194), Block(0, kLost, 100), Block(0, kLost, 100), Block(0, kLost, 0)}));
  f.Feed(f.Settlement(
      {Block(0, kLost, 200), Block(0, kWon, 97), Block(0, kLost, 0), Block(0, kLost, 0)}));
  EXPECT_EQ(f.state.GameCount, 2);
  // Hand numbers are padded with spaces to twelve characters.
  EXPECT_EQ(f.Rank().Num, (std::vector<std::string>{"1           ", "2           "}));
  EXPECT_EQ(f.Rank().Grade[0], (std::vector<std::string>{"194", "-200"}));
  EXPECT_EQ(f.Rank().sunScore[0], "-6");
  EXPECT_EQ(f.Rank().sunScore[1], "-3");
  // Each settlement replaces the sheets rather than appending to them.
  EXPECT_EQ(f.Sheet(0).front(), "房间条数：100金币") << "the second sheet starts afresh";
  EXPECT_EQ(f.Sheet(4).size(), 1u);
}

// Only view 2's block sets a level, and it won. Levels 1..40 show as Chinese ordinals, while 0, 41
// and 255 leave the caption "level", as at view 1 with its default.
TEST(FlowSettlement, LevelTitleOnlyForLevelsOneToForty) {
  struct Case {
    uint8_t level;
    const char* shown;
  };
  for (Case c : {Case{0, "level"}, Case{41, "level"}, Case{255, "level"}, Case{1, "第一级"},
                 Case{10, "第十级"}, Case{17, "第十七级"}, Case{20, "第二十级"},
                 Case{33, "第三十三级"}, Case{40, "第四十级"}}) {
    Table f;
    SeatResultBlock b = Block(0, kWon, 0);
    b.level = c.level;
    f.Feed(f.Settlement({Block(0, kLost, 0), Block(0, kLost, 0), b, Block(0, kLost, 0)}));
    EXPECT_EQ(f.s.At(Ui::LevelTitle, 2).caption, c.shown) << int(c.level);
    EXPECT_EQ(f.s.At(Ui::LevelTitle, 1).caption, "level");
  }
}

// From 1000 coins, view 0 loses 5000 and is clamped to 0, and view 3 loses exactly 1000. View 1
// wins 300 and ends at 1300. View 2 carries won byte 7.
TEST(FlowSettlement, CoinsNeverBelowZeroAndTheUnitFollowsTheFrame) {
  for (bool coinUnit : {true, false}) {
    Table f;
    SettlementMsg m = f.Settlement(
        {Block(0, kLost, 5000), Block(0, kWon, 300), Block(0, 7, 400), Block(0, kLost, 1000)});
    // The frame's unit flag picks between the 金币 and 金条 suffixes.
    m.coinUnit = coinUnit;
    f.Feed(m);
    const std::string unit = coinUnit ? "金币" : "金条";
    EXPECT_EQ(f.state.PlayerInfo.info[0].coins, 0);
    EXPECT_EQ(f.s.At(Ui::Coins, 0).caption, "0" + unit);
    EXPECT_EQ(f.s.At(Ui::Coins, 3).caption, "0" + unit) << "exactly all coins";
    EXPECT_EQ(f.s.At(Ui::Coins, 1).caption, "1300" + unit);
    // A seat that neither won nor lost keeps its coins and counts, and its
    // sheet reads as a loser's.
    EXPECT_EQ(f.s.At(Ui::Coins, 2).caption, "1000" + unit);
    EXPECT_EQ(f.state.PlayerInfo.info[2].handsWon + f.state.PlayerInfo.info[2].handsLost, 0);
    EXPECT_EQ(f.Rank().Grade[2], std::vector<std::string>{"-400"});
  }
}

// Views 1 and 3 keep "5 K 9" and view 2 won with no cards. Each revealed card must stand where
// SeatLayout::RevealedCard puts card k of 3, with the face's picture.
TEST(FlowSettlement, RemainingCardsLaidAtTheRightSeatShiftedAndAtTheLeftSeat) {
  Table f;
  f.Feed(f.Settlement({Block(0, kWon, 0), Block(0, kLost, 0, "5 K 9"), Block(0, kLost, 0),
                       Block(0, kLost, 0, "5 K 9")}));
  for (int v : {1, 3}) {
    const SeatRecord& seat = f.state.Seats[v];
    ASSERT_EQ(seat.cardCount, 3);
    const Ui pictures = CardsAtView(v);
    // The first picture's width feeds the layout, as the settlement uses it.
    const int width = f.s.At(pictures, 0).width;
    const SeatLayout seats(f.l);
    for (int k = 0; k < 3; ++k) {
      const Element& e = f.s.At(pictures, seat.slots[k].image);
      const Spot at = seats.RevealedCard(v, 3, k, width);
      EXPECT_TRUE(e.visible) << v << "/" << k;
      EXPECT_EQ(e.top, at.top) << v << "/" << k;
      EXPECT_EQ(e.left, at.left) << v << "/" << k;
      EXPECT_EQ(e.picture, f.t.CardPictureIds[CardFaceId(seat.slots[k].card)]);
    }
    // Revealed cards are ordered by face, highest first.
    EXPECT_EQ(Faces({seat.slots[0].card, seat.slots[1].card, seat.slots[2].card}), "K 9 5");
  }
  EXPECT_EQ(f.state.Seats[2].cardCount, 0);
  EXPECT_EQ(f.state.TarvoMarks[2], 0);
  // The back fan is hidden once the hand is settled.
  EXPECT_FALSE(f.s.At(Ui::BackFan, 0).visible);
}

// The local seat's remaining cards keep their pictures where they stand,
// raised ones raised at their own height.
TEST(FlowSettlement, LocalCardsKeepTheirLift) {
  // One card (face 13) is raised and one (face 6) is a lead hint before settlement. The frame
  // reports exactly the local hand's faces.
  Table f;
  Hand& hand = f.flow.LocalHand();
  hand.Raise(f.SlotOfFace(13));
  hand.RaiseAsLeadHint(f.SlotOfFace(6));
  // Faces and left positions are taken before settlement to show that they do not change.
  const std::string faces = f.HandFaces();
  std::vector<int> lefts;
  for (int k = 0; k < f.HandCount(); ++k) lefts.push_back(f.HandPicture(k).left);
  f.Feed(f.Settlement(
      {Block(0, kLost, 0, faces), Block(0, kWon, 0), Block(0, kLost, 0), Block(0, kLost, 0)}));
  ASSERT_EQ(f.HandFaces(), faces);
  const SeatLayout seats(f.l);
  for (int k = 0; k < f.HandCount(); ++k) {
    const int face = FaceValueOf(f.HandCard(k));
    const CardLift want = face == 13  ? CardLift::Raised
                          : face == 6 ? CardLift::LeadHint
                                      : CardLift::Lowered;
    const Element& e = f.HandPicture(k);
    EXPECT_EQ(f.state.Seats[0].slots[k].lift, want) << k;
    // The top comes from the card's lift and height alone.
    EXPECT_EQ(e.top, seats.HandCardTop(want, e.height)) << k;
    EXPECT_EQ(e.left, lefts[k]) << k;
    EXPECT_TRUE(e.visible) << k;
  }
}

// Every revealed card has a picture of its own: a seat never shows more
// cards than it held, and before any deal it shows none.
TEST(FlowSettlement, RevealedCardsNeverOutnumberTheCardsASeatHeld) {
  struct Case {
    bool dealt;
    std::array<int, 4> expected;  // revealed counts by view
  };
  // Undealt, nothing is revealed. Dealt with view 1 seen holding 2, view 1 shows only 2 of its 3
  // remaining cards. View 3 shows its 3 and the winner at view 2 shows none.
  for (const Case& c : {Case{false, {0, 0, 0, 0}}, Case{true, {3, 2, 0, 3}}}) {
    FlowTable f;
    f.SeatAll();
    if (c.dealt) f.Deal("3 5 6", {0, 2, 13, 13});
    SettlementMsg m;
    m.stake = 100;
    std::array<std::string, 4> remaining{"3 5 6", "5 K 9", "", "7 7 8"};
    for (int v = 0; v < 4; ++v)
      m.blocks[SeatIndexOf(f.Mask(v))] = Block(f.Mask(v), v == 2 ? kWon : kLost, 0, remaining[v]);
    f.Feed(m);
    for (int v = 0; v < 4; ++v) {
      const SeatRecord& seat = f.state.Seats[v];
      EXPECT_EQ(seat.cardCount, c.expected[v]) << c.dealt << "/" << v;
      for (int k = 0; k < seat.cardCount; ++k) {
        // Each revealed card's image index must fall within the seat's own set of pictures.
        EXPECT_GE(seat.slots[k].image, 0) << c.dealt << "/" << v << "/" << k;
        EXPECT_LT(seat.slots[k].image, kCardPicturesPerSeat);
      }
    }
    f.ExpectHandConsistent();
  }
}

// The sheet and the record say what the server said a seat kept: a
// spectator who came in during the hand, or a client that saw the seat hold
// fewer cards, gets the full lines. Only the cards laid face up stay within
// what the seat was seen to hold, each on a picture of its own.
TEST(FlowSettlement, TheSheetSaysWhatTheServerSaidWhateverTheClientSaw) {
  struct Case {
    const char* name;
    bool dealt;
    int leftSeenHolding;
  };
  // View 1 keeps five cards on the server's word, more than either case saw it hold.
  const std::string kept = "sj bj 4 4 A";
  const int keptCount = static_cast<int>(Cards(kept).size());
  for (const Case& c : {Case{"came in during the hand", false, 0}, Case{"saw two", true, 2}}) {
    FlowTable f;
    TempFolder dir;
    // The record goes into a temporary folder so that ShowRecord can read it back.
    f.flow.Context().recordFile = dir.File("info.lz");
    f.state.Spectating = !c.dealt;
    f.SeatAll();
    if (c.dealt) f.Deal("3 5 6", {0, c.leftSeenHolding, 13, 13});
    SettlementMsg m;
    for (int v = 0; v < 4; ++v)
      m.blocks[SeatIndexOf(f.Mask(v))] =
          Block(f.Mask(v), v == 2 ? kWon : kLost, 0, v == 1 ? kept : "");
    f.Feed(m);

    const auto& sheet = f.windows.models.score.State[1];
    for (const std::string& line : {"剩余张数: " + std::to_string(keptCount),
                                    std::string("双王 ×2"), std::string("Tarvo ×2")})
      EXPECT_EQ(std::count(sheet.begin(), sheet.end(), line), 1) << c.name << ": " << line;
    ScoreSheet recorded;
    ShowRecord(f.flow.Context().recordFile, 1, recorded);
    ASSERT_EQ(recorded.State[1].size(), sheet.size()) << c.name;
    for (size_t j = 0; j < sheet.size(); ++j)
      EXPECT_EQ(recorded.State[1][j], sheet[j].empty() ? " " : sheet[j]) << c.name << " " << j;

    // The cards laid face up are capped at what the seat was seen holding: 0 for the spectator and
    // 2 in the dealt case.
    const int laid = std::min(c.leftSeenHolding, keptCount);
    EXPECT_EQ(f.state.Seats[1].cardCount, laid) << c.name;
    EXPECT_EQ(f.VisibleCards(Ui::CardsAtView1), laid) << c.name;
  }
}

// Both runs post the continue and next-hand lines, unlock Start and end the hand. Only the player,
// not the spectator, starts the Ready task and shows the green countdown from kReadySeconds above
// its box.
TEST(FlowSettlement, HandOverReadyCountdownRunsButNotForASpectator) {
  for (bool spectator : {false, true}) {
    Table f;
    f.state.Spectating = spectator;
    f.l.buttons.menuLock[Menu::Start] = true;
    f.Feed(f.Settlement(
        {Block(0, kWon, 0), Block(0, kLost, 0), Block(0, kLost, 0), Block(0, kLost, 0)}));
    EXPECT_EQ(f.s.At(MessageList::Upper).items, std::vector<std::string>{kPressContinueLine});
    EXPECT_EQ(f.s.At(MessageList::Lower).items, std::vector<std::string>{kNextHandSoonLine});
    EXPECT_FALSE(f.l.buttons.menuLock[Menu::Start]);
    EXPECT_FALSE(f.state.HandInProgress);
    EXPECT_FALSE(f.state.TableCleared);
    EXPECT_EQ(f.tasks.On(Task::Ready), !spectator);
    EXPECT_EQ(f.s.At(Ui::CountdownDigits).visible, !spectator);
    EXPECT_EQ(f.s.At(Ui::CountdownBox).visible, !spectator);
    if (!spectator) {
      EXPECT_EQ(f.state.Countdown, kReadySeconds);
      EXPECT_EQ(f.s.At(Ui::CountdownDigits).caption, std::to_string(kReadySeconds));
      EXPECT_EQ(f.s.At(Ui::CountdownDigits).color, kGreen);
      EXPECT_GT(f.s.At(Ui::CountdownDigits).z, f.s.At(Ui::CountdownBox).z);
    }
  }
}

// After another seat's turn the clock stood at that seat; the ready countdown
// stands where the local seat's turn countdown does.
TEST(FlowSettlement, ReadyCountdownStandsAtTheLocalSeatsClock) {
  // At each screen size, `turn` is a reference table where the local seat had the turn, which
  // gives the local clock's place and picture.
  for (int width : {1024, 800}) {
    const int height = width == 800 ? 600 : 768;
    FlowTable turn(width, height);
    turn.SeatAll();
    turn.Deal("3 5 6 7 9 9 J K 2");
    turn.LocalTurn(3, kPhaseTurn, "5", kSingle);
    for (int lastTurnAt : {1, 2, 3}) {
      FlowTable f(width, height);
      f.SeatAll();
      f.Deal("3 5 6 7 9 9 J K 2");
      // The seat before lastTurnAt plays and passes the turn to view lastTurnAt, which moves the
      // clock there. For lastTurnAt 1 the player is view 0.
      f.Feed(Turn(f.Mask((lastTurnAt + 3) % 4), f.Mask(lastTurnAt), 2, "5", kSingle));
      SettlementMsg m;
      for (int v = 0; v < 4; ++v)
        m.blocks[SeatIndexOf(f.Mask(v))] = Block(f.Mask(v), v == 1 ? kWon : kLost, 0, "3 5 6");
      // Only the winner at view 1 keeps no cards, so the local hand still shows "3 5 6".
      m.blocks[SeatIndexOf(f.Mask(1))].remaining.clear();
      m.blocks[SeatIndexOf(f.Mask(1))].remainingCount = 0;
      f.Feed(m);
      ASSERT_EQ(f.HandCount(), 3) << "the local seat's remaining cards show";
      for (Ui part : {Ui::CountdownBox, Ui::CountdownDigits}) {
        const Element& here = f.s.At(part);
        const Element& mine = turn.s.At(part);
        EXPECT_EQ(here.left, mine.left) << width << " after view " << lastTurnAt;
        EXPECT_EQ(here.top, mine.top) << width << " after view " << lastTurnAt;
        EXPECT_TRUE(here.visible);
      }
      const Element& clock = f.s.At(Ui::CountdownBox);
      EXPECT_EQ(clock.picture, turn.s.At(Ui::CountdownBox).picture) << "its clock picture";
      EXPECT_NE(clock.picture, 0);
      EXPECT_GT(f.s.At(Ui::CountdownDigits).z, clock.z);
      // The clock is drawn above every local card picture.
      for (int k = 0; k < f.HandCount(); ++k) EXPECT_GT(clock.z, f.HandPicture(k).z) << k;
    }
  }
}

// The other three being ready clears the table while the ready countdown
// runs: every second its digits still stand on their clock at the local
// seat's place, until it reports ready. The deal takes the clock away.
TEST(FlowSettlement, TheReadyCountdownKeepsItsClockWhenTheOthersAreReady) {
  Table f;
  // The Turn frame moves the clock to the top seat first, so the ready countdown must bring it
  // back.
  f.Feed(Turn(f.Mask(1), f.Mask(2), kPhaseTurn, "5", kSingle));  // the clock at the top seat
  f.Feed(f.Settlement(
      {Block(0, kLost, 0), Block(0, kWon, 0), Block(0, kLost, 0), Block(0, kLost, 0)}));
  for (int v = 1; v < 4; ++v) f.Feed(PlayerReadyMsg{FlowTable::kAccounts[v], true});
  ASSERT_TRUE(f.state.TableCleared) << "the others' being ready cleared the table";
  const Element& box = f.s.At(Ui::CountdownBox);
  const Element& digits = f.s.At(Ui::CountdownDigits);
  const SeatLayout seats(f.l);
  const Spot place = seats.CountdownBox(0, box.width);
  const Spot onBox = seats.CountdownNumber(place);
  int seconds = 0;
  // The loop stops after kReadySeconds + 1 passes even if the task never ends. Each pass runs 20
  // ticks, which the test treats as one second.
  while (f.tasks.On(Task::Ready) && seconds <= kReadySeconds) {
    SCOPED_TRACE(f.state.Countdown);
    EXPECT_TRUE(digits.visible);
    EXPECT_EQ(digits.caption, std::to_string(f.state.Countdown));
    EXPECT_TRUE(box.visible) << "digits without their clock";
    EXPECT_NE(box.picture, 0);
    EXPECT_EQ(box.left, place.left);
    EXPECT_EQ(box.top, place.top);
    EXPECT_EQ(digits.left, onBox.left);
    EXPECT_EQ(digits.top, onBox.top);
    EXPECT_GT(digits.z, box.z);
    for (int tick = 0; tick < 20; ++tick) f.loop.Tick();
    ++seconds;
  }
  EXPECT_EQ(seconds, kReadySeconds + 1) << "it counted down to 0 and reported ready";
  // The ready frame may already be on the socket or still queued, so both are searched.
  std::vector<Frame> out = f.socket.sent;
  for (const testing::SentFrame& queued : f.Sent()) out.push_back(queued.raw);
  EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](const Frame& sent) {
    return CommandOf(sent) == Cmd::ReadyOrDeparture && ReadyMsg::Decode(sent).ready;
  }));
  // The next deal hides both the clock and its digits.
  f.Deal("3 5 6 7");
  EXPECT_FALSE(box.visible);
  EXPECT_FALSE(digits.visible);
}

// A hidden table keeps the score window hidden. The sheets, the ranking and the record file are
// still filled. The record's "count( 0 )" under "juNum:1" equals the length of list 0.
TEST(FlowSettlement, HiddenTableKeepsTheScoreWindowHiddenButFillsEverything) {
  for (bool hidden : {false, true}) {
    Table f;
    TempFolder dir;
    f.flow.Context().recordFile = dir.File("info.lz");
    f.state.WindowHidden = hidden;
    f.Feed(f.Settlement(
        {Block(0, kWon, 0), Block(0, kLost, 0), Block(0, kLost, 0), Block(0, kLost, 0)}));
    EXPECT_EQ(f.windows.models.score.visible, !hidden);
    EXPECT_FALSE(f.Sheet(0).empty());
    EXPECT_EQ(f.Rank().Num.size(), 1u);
    EXPECT_EQ(IniFile(dir.File("info.lz")).GetKey("juNum:1", "count( 0 )"),
              std::to_string(f.Sheet(0).size()));
  }
}

// Hand 1 is read back from the record after hand 2 was written. Every list matches the first
// hand's sheets, with blanks stored as a space.
TEST(FlowSettlement, EachHandIsRecordedUnderItsNumberAndShowsAgain) {
  Table f;
  TempFolder dir;
  f.flow.Context().recordFile = dir.File("info.lz");
  f.Feed(f.Settlement({Block(0, kWon, 291), Block(0, kLost, 100, "5 6"), Block(0, kLost, 100),
                       Block(0, kLost, 100)}));
  const auto firstHand = f.windows.models.score.State;
  f.Feed(f.Settlement(
      {Block(0, kLost, 100), Block(0, kWon, 97), Block(0, kLost, 0), Block(0, kLost, 0)}));
  ScoreSheet shown;
  ShowRecord(f.flow.Context().recordFile, 1, shown);
  for (int i = 0; i < ScoreSheet::kLists; ++i) {
    ASSERT_EQ(shown.State[i].size(), firstHand[i].size()) << i;
    for (size_t j = 0; j < firstHand[i].size(); ++j)
      EXPECT_EQ(shown.State[i][j], firstHand[i][j].empty() ? " " : firstHand[i][j]);
  }
}

// A record file that cannot be written (a full disk fails like the folder
// that is not there here): the table plays on, and says so once, not at
// every hand.
TEST(FlowSettlement, ARecordThatCannotBeWrittenIsSaidOnceAndTheTablePlaysOn) {
  Table f;
  TempFolder dir;
  // The subfolder does not exist, so every write fails.
  f.flow.Context().recordFile = dir.File("gone/info.lz");
  const auto settle = [&] {
    f.Feed(f.Settlement(
        {Block(0, kWon, 291), Block(0, kLost, 100), Block(0, kLost, 100), Block(0, kLost, 100)}));
  };
  ::testing::internal::CaptureStderr();
  settle();
  const std::string first = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(first.find(f.flow.Context().recordFile), std::string::npos) << first;
  const auto& table = f.s.At(MessageList::Lower).items;
  // The first failure names the file on stderr and adds one line to the lower list.
  EXPECT_EQ(std::count(table.begin(), table.end(), kRecordNotSavedLine), 1);
  ::testing::internal::CaptureStderr();
  settle();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // The second failure writes nothing to stderr, and the lower list holds no such line after that
  // settlement.
  EXPECT_EQ(std::count(table.begin(), table.end(), kRecordNotSavedLine), 0);
  // Played on: the second hand is counted and its ready countdown runs.
  EXPECT_EQ(f.Rank().Num.size(), 2u);
  EXPECT_TRUE(f.tasks.On(Task::Ready));
}

// A damaged record file too large to be one: said once, with why, and left
// as it is; the table plays on.
TEST(FlowSettlement, ARecordTooLargeToBeOneIsSaidWithWhyAndLeftAlone) {
  // The file starts with a section header and is then padded to one byte past kMaxRecordFileBytes.
  Table f;
  TempFolder dir;
  const std::string record = f.flow.Context().recordFile = dir.File("info.lz");
  { std::ofstream(record) << "[juNum:1]"; }
  const std::uintmax_t size = kMaxRecordFileBytes + 1;
  std::filesystem::resize_file(record, size);
  ::testing::internal::CaptureStderr();
  f.Feed(f.Settlement(
      {Block(0, kWon, 291), Block(0, kLost, 100), Block(0, kLost, 100), Block(0, kLost, 100)}));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(record), std::string::npos) << said;
  // The message gives both the path and the size that made the file too large.
  EXPECT_NE(said.find(std::to_string(size)), std::string::npos) << said;
  const auto& table = f.s.At(MessageList::Lower).items;
  EXPECT_EQ(std::count(table.begin(), table.end(), kRecordNotSavedLine), 1);
  // The file is left at its size, neither truncated nor appended to.
  EXPECT_EQ(std::filesystem::file_size(record), size);
  EXPECT_TRUE(f.tasks.On(Task::Ready));
}

// Every amount at its widest: the hand's section in the record file, times
// ten thousand hands, still fits under the record file's bound.
TEST(FlowSettlement, TenThousandOfTheWidestHandsFitTheRecordFile) {
  // Builds one hand with the given amounts at every seat. The winner is at view 0 and each loser
  // keeps 14 cards, with multiplier 255 and the largest stake. The lambda returns the record
  // file's size.
  const auto recordedBytes = [](uint64_t amount, uint16_t handScore) {
    Table f;
    TempFolder dir;
    f.flow.Context().recordFile = dir.File("info.lz");
    std::array<SeatResultBlock, 4> blocks{};
    for (int v = 0; v < 4; ++v) {
      blocks[v] =
          Block(0, v == 0 ? kWon : kLost, amount, v == 0 ? "" : "3 3 4 4 5 5 6 6 7 7 8 8 9 9");
      blocks[v].first = v == 0;
      blocks[v].multiplier = 255;
      blocks[v].runningTotal = amount;
      blocks[v].handScore = handScore;
    }
    SettlementMsg m = f.Settlement(blocks);
    m.stake = UINT32_MAX;
    f.Feed(m);
    return std::filesystem::file_size(f.flow.Context().recordFile);
  };
  const std::uintmax_t widest = recordedBytes(UINT64_MAX, UINT16_MAX);
  std::printf(
      "  [figures] one hand in the record file: %ju bytes at its widest, %ju in an "
      "ordinary hand; the bound %ju holds %ju of the widest\n",
      widest, recordedBytes(300, 100), kMaxRecordFileBytes, kMaxRecordFileBytes / widest);
  // Ten thousand hands of the widest size must not exceed the bound.
  EXPECT_LE(widest * 10000, kMaxRecordFileBytes);
}

// A settlement frame with every amount at 2^64 - 1, twice: the score sheet
// and the ranking show no amount past the most coins a seat can hold, where
// the reals they are kept as would say 2^64 and more.
TEST(FlowSettlement, AbsurdAmountsShowClampedToWhatASeatCanHold) {
  // The most a seat can hold is the maximum of PlayerInfoMsg's coins type.
  const std::string most =
      std::to_string(std::numeric_limits<decltype(PlayerInfoMsg::coins)>::max());
  Table f;
  // Two hands, so the sums in sunScore would double if they were not clamped.
  for (int hand = 0; hand < 2; ++hand) {
    std::array<SeatResultBlock, 4> blocks{Block(0, kWon, UINT64_MAX), Block(0, kLost, UINT64_MAX),
                                          Block(0, kLost, UINT64_MAX), Block(0, kLost, UINT64_MAX)};
    for (SeatResultBlock& b : blocks) b.runningTotal = UINT64_MAX;
    f.Feed(f.Settlement(blocks));
  }
  const auto shownSheet = [&](int list) { return ShownLines(f.windows.models.score.State[list]); };
  const auto has = [](const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has(shownSheet(0), "总分：" + most + "金币"));
  EXPECT_TRUE(has(shownSheet(0), "最终分：" + most + "金币"));
  EXPECT_TRUE(has(shownSheet(1), "总分：- " + most + "金币"));
  // The loser at view 1 shows the clamped amount with the minus sign in its final line.
  EXPECT_EQ(shownSheet(5), std::vector<std::string>{"最终分：- " + most + "金币"});
  EXPECT_EQ(ShownLines(f.Rank().Grade[0]), (std::vector<std::string>{most, most}));
  EXPECT_EQ(ShownLines(f.Rank().Grade[2]), (std::vector<std::string>{"-" + most, "-" + most}));
  EXPECT_EQ(ShownLine(f.Rank().sunScore[0]), most) << "two hands of the most";
  EXPECT_EQ(ShownLine(f.Rank().sunScore[3]), "-" + most);
}

// The end-of-hand sound hears whether the local seat won.
TEST(FlowSettlement, HandEndedCarriesTheLocalSeatsWinFlag) {
  struct Heard : TableEvents {
    std::vector<bool> ended;
    void HandEnded(bool localWon) override { ended.push_back(localWon); }
  };
  Table f;
  Heard heard;
  // A context built like the fixture's, but with a Heard object as the table-events sink.
  // Settlement is driven directly rather than through the dispatcher.
  FlowContext c{f.state,
                f.tasks,
                f.link,
                f.s,
                f.l,
                f.t,
                FlowPorts{f.view, f.lobby, f.timers, f.notifier, f.windows, heard},
                {},
                {}};
  tarvo::Settlement settlement(c);
  // The local seat's hand score is 0 either way: only its win flag tells.
  settlement.OnSettlement(f.Settlement(
      {Block(0, kWon, 0), Block(0, kLost, 100), Block(0, kLost, 0), Block(0, kLost, 0)}));
  settlement.OnSettlement(f.Settlement(
      {Block(0, kLost, 0), Block(0, kWon, 100), Block(0, kLost, 0), Block(0, kLost, 0)}));
  // The local seat won the first hand and lost the second, so the flags are true and then false.
  EXPECT_EQ(heard.ended, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace tarvo
