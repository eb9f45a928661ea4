/*
 * Handles a turn message: who acted, who is next, which cards were played and which answers are
 * offered. OnTurn clears the last turn's bubbles, fork button and countdown, and hides the trick
 * when a new one starts. It then shows a pass bubble or the played cards, arms the local buttons
 * only when the next byte equals the local seat mask, and restarts the countdown for the next
 * view. TrickShown and PrevTrickShown hold, per view column, picture indices in rows 0..count-1
 * and the count in kTrickCountRow.
 */
#include "flow/turn.h"

#include <array>

#include "flow/turn_buttons.h"
#include "rules/play_type.h"
#include "view/card_pictures.h"
#include "view/picture_ids.h"
#include "view/seat_layout.h"

namespace tarvo {
namespace {

// A tarvo is a bomb with a bubble of its own.
int BubbleFor(int kind, int view) {
  // Indexing starts from view 1, so this serves views 1..3 only. A return of 0 means no bubble,
  // and ShowPlay then shows none.
  const int i = view - 1;
  switch (kind) {
    case kTarvo:
      return pic::kTarvoBubbleFirst + i;
    case kFork:
      return pic::kForkBubbleFirst + i;
    case kHook:
      return pic::kHookBubbleFirst + i;
    default:
      return IsBomb(kind) ? pic::kBombBubble[i] : 0;
  }
}

std::vector<PlayedCard> RealCards(const TurnMsg& m) {
  std::vector<PlayedCard> cards;
  // Only entries with a real deck face count as played cards.
  for (const PlayedCard& c : m.cards)
    if (IsDeckFace(c.face)) cards.push_back(c);
  return cards;
}

}  // namespace

void TurnFlow::HidePictures(int view, const TrickTable& table, bool keep) {
  const int count = table[kTrickCountRow][view];
  // The count is capped at kTrickCountRow so the loop never reads the count row as a picture.
  // Example: a count of 3 with pictures 4, 7 and 9 hides those three unless keep is set.
  for (int j = 0; j < count && j < kTrickCountRow; ++j) {
    const int p = table[j][view];
    if (p >= 0 && p < kCardPicturesPerSeat && !keep)
      c_.surface.At(CardsAtView(view), p).visible = false;
  }
}

// The seat's showing before last goes; its current showing becomes the one
// before (its pictures hidden unless kept on the table).
void TurnFlow::RetireShowing(int view, bool keep) {
  TableState& st = c_.state;
  // The showing before last is hidden first and then overwritten. Old entries past the new count
  // stay in the table, but the count row keeps them from being read.
  HidePictures(view, st.PrevTrickShown, false);
  HidePictures(view, st.TrickShown, keep);
  const int count = st.TrickShown[kTrickCountRow][view];
  for (int j = 0; j < count && j < kTrickCountRow; ++j)
    st.PrevTrickShown[j][view] = st.TrickShown[j][view];
  st.PrevTrickShown[kTrickCountRow][view] = static_cast<int16_t>(count);
}

void TurnFlow::OnTurn(const TurnMsg& m) {
  TableState& st = c_.state;
  st.TurnActed = false;
  st.Answer.OutOfTurn = st.Answer.ForkOffered = st.Answer.HookOffered = false;

  for (int v = 0; v < kSeatCount; ++v) c_.surface.At(Ui::Bubble, v).visible = false;
  Element& fork = c_.surface.At(Action::Fork);
  fork.visible = fork.enabled = false;
  c_.countdown.Hide();
  st.MyTurn = false;

  const int a = st.ViewPosOf(m.actor);
  const int x = st.ViewPosOf(m.next);
  const bool newTrick = StartsNewTrick(m.phase);
  // When the local seat led and is also next, in the new-trick phase without buttons, its own
  // cards stay on the table.
  const bool keepLocal = a == 0 && x == 0 && m.phase == kPhaseNewTrickNoButtons;
  if (newTrick)
    for (int v = 0; v < kSeatCount; ++v) HidePictures(v, st.TrickShown, v == 0 && keepLocal);

  const std::vector<PlayedCard> cards = RealCards(m);
  // A count of 0 is a pass. The actor's shown cards are hidden when there are 1..13 of them, and
  // the pass bubble shows only for another view that is not also next.
  if (m.count == 0) {
    const int shown = st.TrickShown[kTrickCountRow][a];
    if (shown >= 1 && shown <= 13) HidePictures(a, st.TrickShown, false);
    if (a != x && a != 0) {
      Element& bubble = c_.surface.At(Ui::Bubble, a);
      SetElementPicture(bubble, pic::kPassBubble[a - 1]);
      bubble.visible = true;
      c_.surface.BringToFront(bubble);
    }
  }
  st.FreeLead = false;
  // A play the server made for the local seat ends its turn.
  if (a == 0 && !cards.empty() && onLocalPlay) onLocalPlay(cards, m.kind);
  // Only a next byte equal to the local seat mask arms the local buttons; a
  // byte that merely reads as the local seat (0 for seat 0) runs its countdown.
  const bool localNext = m.next == st.LocalSeatMask();
  if (localNext) {
    ArmLocalTurn(m, a);
  } else {
    // The turn has moved on, perhaps by the server passing for us at its
    // time-out: nothing more may be sent for it.
    HideTurnButtons(c_.surface);
    st.MayPlay = false;
  }
  st.MustPlay = false;
  if (!cards.empty()) ShowPlay(m, cards, a);
  c_.ports.events.TurnMoved({localNext, a == 0, m.redisplay, m.option});
  // During an answer step for another view, the turn ends here with no countdown and MustPlay left
  // false.
  if (m.phase == kPhaseAnswerStep && x != 0) {
    c_.surface.Touch();
    return;
  }
  if (x == 0) st.MustPlay = st.MyTurn = st.MayPlay = true;
  SetTurnSeconds(m);
  c_.countdown.StartTurn(st.TurnSeconds, x);
  // This reset runs after ShowPlay, so on a new trick LastPlayKind ends at 0 even though ShowPlay
  // set it to the played kind.
  if (newTrick) st.LastPlayKind = 0;
  c_.surface.Touch();
}

void TurnFlow::ArmLocalTurn(const TurnMsg& m, int actor) {
  TableState& st = c_.state;
  // The local seat's showing moves to the previous row. Its pictures stay on the table only when
  // it led in the new-trick phase without buttons.
  const bool keep = actor == 0 && m.phase == kPhaseNewTrickNoButtons;
  RetireShowing(0, keep);
  if (StartsNewTrick(m.phase)) st.LastPlayKind = 0;
  OfferAnswers(m);
  // Play, Hint and Pass appear only for phases strictly between the answer step and the new-trick
  // phase without buttons.
  if (m.phase > kPhaseAnswerStep && m.phase < kPhaseNewTrickNoButtons) ShowOrdinaryButtons(m);
  // The hint cursor restarts, so the first Hint of this turn starts again from the first
  // suggestion.
  st.Hint.HintCursor = 0;
  st.TurnActed = false;
}

void TurnFlow::OfferAnswers(const TurnMsg& m) {
  TableState& st = c_.state;
  if (m.option != kOptionNone) {
    Element& hook = c_.surface.At(Action::Hook);
    // Any option other than none and fork is taken as a hook offer. In an answer step, the fork
    // button takes the hook button's place.
    if (m.option == kOptionFork) {
      st.Answer.ForkOffered = true;
      Element& fork = c_.surface.At(Action::Fork);
      fork.enabled = true;
      c_.surface.BringToFront(fork);
      fork.visible = true;
      fork.left = SeatLayout(c_.layout).ForkButtonLeft();
      if (m.phase == kPhaseAnswerStep) {
        fork.left = hook.left;
        fork.top = hook.top;
      }
    } else {
      st.Answer.HookOffered = true;
      hook.enabled = true;
      c_.surface.BringToFront(hook);
      hook.visible = true;
    }
  }
  if (m.phase == kPhaseAnswerStep) {
    Element& decline = c_.surface.At(Action::Decline);
    decline.enabled = true;
    c_.surface.BringToFront(decline);
    decline.visible = true;
    st.Answer.OutOfTurn = true;
  }
}

void TurnFlow::ShowOrdinaryButtons(const TurnMsg& m) {
  // The three button positions depend on whether a fork or hook option is also on show.
  const std::array<int, 3> lefts = SeatLayout(c_.layout).TurnButtonLefts(
      m.option != kOptionNone, c_.surface.At(Action::Play).width);
  const Action row[3] = {Action::Play, Action::Hint, Action::Pass};
  for (int i = 0; i < 3; ++i) {
    Element& b = c_.surface.At(row[i]);
    b.left = lefts[i];
    b.enabled = true;
    c_.surface.BringToFront(b);
    b.visible = true;
  }
  if (LeadsFreely(m.phase)) {
    // A free lead cannot be passed.
    c_.state.FreeLead = true;
    // On a free lead, Play moves to the hook button's spot and Hint to the decline button's spot.
    c_.surface.At(Action::Play).left = c_.surface.At(Action::Hook).left;
    c_.surface.At(Action::Hint).left = c_.surface.At(Action::Decline).left;
    for (Action a : {Action::Pass, Action::Fork}) {
      Element& b = c_.surface.At(a);
      b.visible = b.enabled = false;
    }
  }
}

void TurnFlow::ShowPlay(const TurnMsg& m, const std::vector<PlayedCard>& cards, int a) {
  TableState& st = c_.state;
  if (StartsNewTrick(m.phase)) st.LastPlayKind = 0;
  // The CardsPlayed event fires for the local seat too, but only for a fresh play and not for a
  // redisplay.
  if (!m.redisplay) c_.ports.events.CardsPlayed();
  if (a == 0) return;  // drawn when it was sent

  RetireShowing(a, false);
  const int n = static_cast<int>(cards.size());
  st.LastPlayCount = static_cast<int16_t>(n);
  st.LastPlayKind = m.kind;
  if (st.BubbleSeat >= 0 && st.BubbleSeat != a)
    c_.surface.At(Ui::Bubble, st.BubbleSeat).visible = false;
  st.BubbleSeat = static_cast<int16_t>(a);

  SeatRecord& seat = st.Seats[a];
  // The seat's pictures are used in the order the cards were played. Example: after 5 cards played
  // earlier, a play of 3 uses slots 5, 6 and 7.
  const int base = st.PlayedCount[a];
  const int width = c_.surface.At(CardsAtView(a), 0).width;
  const SeatLayout seats(c_.layout);
  const PictureSize size = seats.PlayedCardSize();
  for (int j = 0; j < n; ++j) {
    // The seat has no more card pictures: the rest of this frame is not shown.
    if (base + j >= kCardPicturesPerSeat) return;
    st.LastPlay[j] = PlayWord(cards[j].face, cards[j].suitMask);
    const int p = seat.slots[base + j].image;
    if (p < 0 || p >= kCardPicturesPerSeat) return;
    ShowCardPicture(c_.surface, c_.pictures, a, p, CardFaceId(cards[j].suitMask, cards[j].face),
                    c_.onImpossibleCard);
    Element& e = c_.surface.At(CardsAtView(a), p);
    const Spot at = seats.PlayedCard(a, n, j, width);
    e.left = at.left;
    e.top = at.top;
    e.width = size.width;
    e.height = size.height;
    e.visible = true;
    c_.surface.BringToFront(e);
    e.stretch = true;
    st.TrickShown[j][a] = static_cast<int16_t>(p);
  }
  st.TrickShown[kTrickCountRow][a] = static_cast<int16_t>(n);
  // A redisplay shows the cards again without changing the seat's card count or its played count.
  // The card count floors at 0.
  if (!m.redisplay) {
    seat.cardCount = static_cast<int16_t>(seat.cardCount > n ? seat.cardCount - n : 0);
    st.PlayedCount[a] = static_cast<int16_t>(st.PlayedCount[a] + n);
  }
  hand_.ShowCount(a, seat.cardCount);
  Element& backs = c_.surface.At(Ui::BackFan, a - 1);
  if (seat.cardCount > 0) {
    UpdateBacks(a);
    if (const int bubble = BubbleFor(m.kind, a)) {
      Element& speak = c_.surface.At(Ui::Bubble, a);
      SetElementPicture(speak, bubble);
      speak.visible = true;
      c_.surface.BringToFront(speak);
    }
    return;
  }
  // The first three seats to run out get place badges, picked by FinishedCount, which then goes up
  // by one.
  if (st.FinishedCount < 3) {
    Element& place = c_.surface.At(Ui::PlaceBadge, a);
    SetElementPicture(place, c_.pictures.PlaceBadgeIds[st.FinishedCount]);
    place.visible = true;
    c_.surface.BringToFront(place);
    ++st.FinishedCount;
  }
  backs.visible = false;
}

void TurnFlow::UpdateBacks(int a) {
  // The fan picture is chosen by count-1, so this relies on a count of at least 1; ShowPlay calls
  // it only when the seat still holds cards.
  const int count = std::min<int>(c_.state.Seats[a].cardCount, kCardPicturesPerSeat);
  Element& backs = c_.surface.At(Ui::BackFan, a - 1);
  const SeatLayout seats(c_.layout);
  backs.stretch = seats.BacksStretched();
  if (backs.stretch) {
    const PictureSize size = seats.BacksSize(count);
    backs.width = size.width;
    backs.height = size.height;
  }
  // Only the top view's fan moves, so that it stays centred for the current count.
  if (a == 2) backs.left = seats.TopBacksLeft(count, backs.width);
  SetElementPicture(backs, c_.pictures.FanBackIds[a - 1][count - 1]);
  c_.surface.SendToBack(backs);
  backs.visible = true;
}

void TurnFlow::SetTurnSeconds(const TurnMsg& m) {
  TableState& st = c_.state;
  // The server's turn length is saved before a hidden window shortens it. Example: 20 seconds, not
  // in robot mode, with the window hidden, saves 20 and runs 1.
  st.TurnSeconds = st.RobotMode ? 1 : m.seconds;
  st.SavedTurnSeconds = st.TurnSeconds;
  if (st.WindowHidden) st.TurnSeconds = st.RobotMode ? 0 : 1;
}

}  // namespace tarvo
