/*
 * Lays out a new hand from the server's deal. It resets the table, stops the countdowns and closes
 * dialogs, then slides each playable card from the deck to its place in the local fan while the
 * other seats' back fans grow. After the loop, the other seats' counts are taken from the message,
 * rotated from server seat order into view positions, and the hand is arranged. SlideCard pumps
 * events between steps, so other handlers can run in the middle of a deal.
 */
#include "flow/deal.h"

#include <algorithm>

#include "protocol/lobby_codes.h"
#include "view/card_pictures.h"
#include "view/seat_layout.h"

namespace tarvo {
namespace {

constexpr int kSlideSteps = 10;
constexpr int kSlideStepMs = 20;

// Reads at most min(count, cards.size()) entries in sent order, skips faces IsDeckFace rejects and
// stops at kCardPicturesPerSeat cards; count 5 with a non-deck face at index 2 yields four cards.
std::vector<CardItem> PlayableCards(const DealMsg& m) {
  std::vector<CardItem> cards;
  const size_t sent = std::min<size_t>(m.count, m.cards.size());
  for (size_t k = 0; k < sent && cards.size() < static_cast<size_t>(kCardPicturesPerSeat); ++k)
    if (IsDeckFace(FaceValueOf(m.cards[k]))) cards.push_back(m.cards[k]);
  return cards;
}

}  // namespace

void DealFlow::OnDeal(const DealMsg& m) {
  TableState& st = c_.state;
  st.MyTurn = false;
  reset_.TableReset(RingReset::Keep);
  c_.ports.lobby.Post(kLobbyMsgDeal);
  c_.ports.timers.SetKeepAliveTimer(false);
  c_.countdown.StopForDeal();
  c_.ports.windows.CloseExitDialog();
  // The last hand's sheet was there to read while the table waited; the new
  // hand needs the table.
  c_.ports.windows.Models().score.Show(false);
  c_.layout.buttons.menuLock[Menu::Start] = true;
  st.SortMode = true;
  for (int v = 1; v < kSeatCount; ++v) c_.surface.At(Ui::ReadyMark, v).visible = false;

  const std::vector<CardItem> cards = PlayableCards(m);
  const int n = static_cast<int>(cards.size());
  SeatRecord& me = st.Seats[0];
  st.DealtCount = static_cast<int16_t>(n);
  const SeatLayout seats(c_.layout);
  c_.layout.HandLeft = seats.DealtHandLeft(n);
  // Counted up again as each card is laid, so GrowBacks sees how many were dealt before the
  // current card.
  me.cardCount = 0;
  const int width = c_.surface.At(Ui::CardsAtView0, 0).width;
  const int handTop = seats.HandTop();
  for (int k = 0; k < n; ++k) {
    me.slots[k] = {cards[k], static_cast<int16_t>(k), CardLift::Lowered};
    Element& e = c_.surface.At(Ui::CardsAtView0, k);
    e.stretch = true;
    ShowCardPicture(c_.surface, c_.pictures, 0, k, CardFaceId(cards[k]), c_.onImpossibleCard);
    e.left = c_.layout.DeckX;
    e.top = handTop;
    e.visible = true;
    c_.surface.BringToFront(e);
    SlideCard(e, c_.layout.DeckX, handTop, seats.DealtCardLeft(n, k, width), handTop);
    c_.ports.events.CardDealt();
    // From the second card on, the location strip and quick replies are raised again so the cards
    // brought to the front do not cover them.
    if (k > 0)
      for (Ui front : {Ui::LocationStrip, Ui::LocationText, Ui::QuickReply1, Ui::QuickReply2})
        c_.surface.BringToFront(c_.surface.At(front));
    GrowBacks(me.cardCount);
    // Every seat gains one per card laid so the back fans grow in step; the loop after this one
    // replaces the other seats' counts with the server's.
    for (SeatRecord& seat : st.Seats) ++seat.cardCount;
  }
  // The server's counts; the local one is what was laid.
  const int own = SeatIndexOf(me.seatMask);
  for (int i = 0; i < kSeatCount; ++i) {
    // Server seat i becomes view position (i - own) mod kSeatCount; with four seats and own seat
    // 2, seat 3 is view 1, seat 0 view 2 and seat 1 view 3.
    const int v = (i - own + kSeatCount) % kSeatCount;
    if (v == 0) continue;
    st.Seats[v].cardCount =
        static_cast<int16_t>(std::min<int>(m.seatCounts[i], kCardPicturesPerSeat));
  }
  me.cardCount = static_cast<int16_t>(n);
  hand_.Arrange();
  st.SortMode = true;
  for (int v = 1; v < kSeatCount; ++v) {
    SeatRecord& seat = st.Seats[v];
    // Each other seat's slots get images 0 up to its count before ShowCount draws them.
    for (int j = 0; j < seat.cardCount; ++j) seat.slots[j].image = static_cast<int16_t>(j);
    hand_.ShowCount(v, seat.cardCount);
  }
  st.HandInProgress = true;
  st.MyTurn = false;
  EnableHandButtons();
  c_.surface.Touch();
}

void DealFlow::SlideCard(Element& e, int fromX, int fromY, int toX, int toY) {
  const int16_t dx = static_cast<int16_t>(toX - fromX);
  const int16_t dy = static_cast<int16_t>(toY - fromY);
  // Step 0 puts the card at its start and the last step at its target, so it takes kSlideSteps + 1
  // positions, each followed by a wait that pumps events.
  for (int step = 0; step <= kSlideSteps; ++step) {
    e.left = static_cast<int>(fromX + dx * step / static_cast<double>(kSlideSteps));
    e.top = static_cast<int>(fromY + dy * step / static_cast<double>(kSlideSteps));
    c_.surface.Touch();
    c_.ports.timers.PumpEvents(kSlideStepMs);
  }
}

void DealFlow::GrowBacks(int dealtSoFar) {
  // The fan of the card being dealt.
  const int shown = std::min(dealtSoFar, kCardPicturesPerSeat - 1) + 1;
  const SeatLayout seats(c_.layout);
  for (int i = 0; i < 3; ++i) {
    Element& fan = c_.surface.At(Ui::BackFan, i);
    fan.stretch = seats.BacksStretched();
    if (fan.stretch) {
      const PictureSize size = seats.BacksSize(shown);
      fan.width = size.width;
      fan.height = size.height;
    }
    c_.surface.BringToFront(fan);
    fan.visible = true;
    // Seats 1 to 3 map to fans 0 to 2; each count is clamped into the range of that fan's picture
    // table.
    const int backs = std::clamp<int>(c_.state.Seats[i + 1].cardCount, 0, kCardPicturesPerSeat - 1);
    SetElementPicture(fan, c_.pictures.FanBackIds[i][backs]);
  }
}

void DealFlow::EnableHandButtons() {
  for (Action a : {Action::Sort, Action::Restore}) {
    Element& b = c_.surface.At(a);
    b.visible = true;
    b.enabled = true;
  }
  Element& previous = c_.surface.At(Action::PreviousTrick);
  previous.visible = false;
  previous.enabled = false;
}

}  // namespace tarvo
