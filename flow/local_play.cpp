/*
 * Submit gathers the raised hand slots, sorts them by face value, classifies them against the last
 * play kind and checks that they beat the play to beat. It then ends the turn, sends one play
 * frame while MayPlay allows and moves the cards to the play area. OnPlayReported takes the same
 * PutOnTable path for a reported play whose cards are still in the hand. PutOnTable lays the
 * pictures, removes the slots, recentres the hand, may show a place badge and re-arranges a marked
 * hand.
 */
#include "flow/local_play.h"

#include <algorithm>

#include "flow/turn_buttons.h"
#include "protocol/messages.h"
#include "rules/beat.h"
#include "rules/classify.h"
#include "view/card_pictures.h"
#include "view/seat_layout.h"

namespace tarvo {

// A fork offer wins over a hook offer; with neither open the plain step pass is sent.
PlayAnswer AnswerStepPass(const AnswerFlags& answer) {
  return answer.ForkOffered   ? PlayAnswer::DeclineFork
         : answer.HookOffered ? PlayAnswer::DeclineHook
                              : PlayAnswer::AnswerStepPass;
}

Frame LocalPlayFrame(const TableState& st, PlayAnswer answer, uint8_t kind,
                     std::vector<uint8_t> cardIds) {
  PlayMsg m;
  m.seatMask = st.LocalSeatMask();
  m.answer = answer;
  m.kind = kind;
  m.cardIds = std::move(cardIds);
  return m.Encode();
}

void LocalPlay::Submit(PlayEntry from) {
  TableState& st = c_.state;
  switch (from) {
    case PlayEntry::PlayButton:
      st.AutoPress = false;
      st.TurnActed = true;
      break;
    case PlayEntry::AnswerButton:
      st.TurnActed = true;
      break;
    case PlayEntry::RightMouse:
      // A right click before login submits nothing.
      if (!st.LoggedIn) return;
      st.TimeoutCount = 0;
      break;
    case PlayEntry::RightMouseOnCloth:
    case PlayEntry::TimeOut:
      break;
  }
  std::vector<CardSlot> selection;
  for (int k = 0; k < hand_.Count(); ++k)
    if (hand_.IsRaised(k)) selection.push_back(st.Seats[0].slots[k]);
  if (selection.empty()) return;
  // Exchange sort: equal values keep their order.
  const size_t n = selection.size();
  // Adjacent swaps happen only when strictly lower, so faces 9,5,5 become 5,5,9 with the two 5s
  // still in their first order.
  for (size_t i = n - 1; i >= 1; --i)
    for (size_t j = 0; j < i; ++j)
      if (FaceValueOf(selection[j + 1].card) < FaceValueOf(selection[j].card))
        std::swap(selection[j], selection[j + 1]);
  std::vector<CardItem> cards;
  for (const CardSlot& s : selection) cards.push_back(s.card);

  const PlayType kind = ClassifyPlay(st.LastPlayKind, cards, st.Classified);
  const auto current = st.PlayToBeat();
  const bool beats =
      kind != kInvalid && BeatsCurrent(cards, kind, current, st.LastPlayKind, st.Answer);
  // With LastPlayKind 0 there is nothing to beat, so any valid kind is accepted; otherwise the
  // play must beat the current one.
  if (kind == kInvalid || !(st.LastPlayKind == 0 || beats)) {
    c_.ports.windows.ShowInvalidPlay(true);
    return;
  }
  // EndTurn runs before the cards leave the hand, which is why it shows the count as Count() minus
  // n.
  EndTurn(static_cast<int>(n));

  PlayAnswer answer = PlayAnswer::Play;
  if (st.Answer.ForkUsed) {
    answer = PlayAnswer::Fork;
    st.Answer.ForkUsed = st.Answer.ForkOffered = false;
  } else if (st.Answer.HookUsed) {
    answer = PlayAnswer::Hook;
    st.Answer.HookUsed = st.Answer.HookOffered = false;
  }
  // The cards in the order they were classified, each named by its id.
  std::vector<bool> used(n, false);
  std::vector<uint8_t> ids;
  std::vector<CardSlot> played;
  // Each classified card takes the first unused selected card with the same face and suit, so two
  // equal cards never send the same id twice.
  for (int i = 0; i < st.Classified.count && i < kClassifiedRoom; ++i) {
    const CardItem want = st.Classified.cards[i];
    for (size_t s = 0; s < n && s < static_cast<size_t>(kCardPicturesPerSeat); ++s) {
      const CardItem have = selection[s].card;
      if (used[s] || FaceValueOf(have) != FaceValueOf(want) || SuitMaskOf(have) != SuitMaskOf(want))
        continue;
      used[s] = true;
      ids.push_back(static_cast<uint8_t>(CardIdOf(have)));
      played.push_back(selection[s]);
      break;
    }
  }
  // One frame per turn: MayPlay is cleared before sending, and LastPlayKind then takes the
  // classified type.
  if (!st.MayPlay) return;
  st.MayPlay = false;
  c_.link.SendFrame(LocalPlayFrame(st, answer, static_cast<uint8_t>(kind), ids));
  st.LastPlayKind = st.Classified.type;
  st.LastPlayCount = static_cast<int16_t>(n);
  PutOnTable(played);
}

void LocalPlay::OnPlayReported(const std::vector<PlayedCard>& cards, uint8_t kind) {
  // A play sent from here left the hand when it was sent, and a deck holds
  // each card once: cards still in the hand were played by the server.
  std::vector<CardSlot> played;
  // Each reported card takes the first hand slot with its suit and face; cards already removed
  // match nothing, so an echo of a local play yields an empty list.
  for (const PlayedCard& c : cards)
    for (const CardSlot& slot : hand_.Slots())
      if (SuitMaskOf(slot.card) == c.suitMask && FaceValueOf(slot.card) == c.face) {
        played.push_back(slot);
        break;
      }
  if (played.empty()) return;

  TableState& st = c_.state;
  EndTurn(static_cast<int>(played.size()));
  st.MayPlay = false;
  hand_.LowerAll();
  st.LastPlayKind = kind;
  st.LastPlayCount = static_cast<int16_t>(played.size());
  PutOnTable(played);
}

// The played cards from the hand to the local play area.
void LocalPlay::PutOnTable(const std::vector<CardSlot>& played) {
  TableState& st = c_.state;
  LayPlayed(played);
  RemoveFromHand(played);
  hand_.Recentre();
  // The badge picture is chosen by how many hands finished before this one; only counts 0 to 2
  // show one.
  if (hand_.Count() == 0 && st.FinishedCount < 3) {
    Element& place = c_.surface.At(Ui::PlaceBadge, 0);
    SetElementPicture(place, c_.pictures.PlaceBadgeIds[st.FinishedCount]);
    place.visible = true;
    c_.surface.BringToFront(place);
    ++st.FinishedCount;
  }
  c_.ports.windows.ShowInvalidPlay(false);
  // A 4 or an ace out of a marked Tarvo: the marks of the rest change.
  const bool fourOrAce = std::any_of(played.begin(), played.end(), [](const CardSlot& p) {
    const int face = FaceValueOf(p.card);
    return face == 4 || face == kFaceAce;
  });
  // Only a hand sorted with Tarvo marks is re-arranged, and only while cards remain.
  if (st.TarvoMarks[0] > 0 && fourOrAce && hand_.Count() > 0 && st.SortMode) hand_.Arrange();
  c_.surface.Touch();
}

void LocalPlay::EndTurn(int n) {
  TableState& st = c_.state;
  c_.countdown.StopTurn();
  st.MyTurn = false;
  st.Hint.ClearCycle();
  st.Hint.HintPresses = 0;
  HideTurnButtons(c_.surface);
  st.PlayedCount[0] = static_cast<int16_t>(st.PlayedCount[0] + n);
  hand_.ShowCount(0, hand_.Count() - n);
}

void LocalPlay::LayPlayed(const std::vector<CardSlot>& played) {
  TableState& st = c_.state;
  // Played cards take the size of a view-1 card picture, and their spots come from the seat layout
  // for view 0.
  const Element& model = c_.surface.At(Ui::CardsAtView1, 0);
  const SeatLayout seats(c_.layout);
  const int n = static_cast<int>(played.size());
  for (int i = 0; i < n; ++i) {
    const int p = played[i].image;
    Element& e = c_.surface.At(Ui::CardsAtView0, p);
    e.visible = false;
    e.width = model.width;
    e.height = model.height;
    const Spot at = seats.PlayedCard(0, n, i, model.width);
    e.top = at.top;
    e.left = at.left;
    ShowCardPicture(c_.surface, c_.pictures, 0, p, CardFaceId(played[i].card), c_.onImpossibleCard);
    e.visible = true;
    c_.surface.BringToFront(e);
    // Column 0 of TrickShown keeps the local trick's picture indices, and row kTrickCountRow keeps
    // their count.
    st.TrickShown[i][0] = static_cast<int16_t>(p);
    st.LastPlay[i] = PlayWord(FaceValueOf(played[i].card), SuitMaskOf(played[i].card));
  }
  st.TrickShown[kTrickCountRow][0] = static_cast<int16_t>(n);
}

void LocalPlay::RemoveFromHand(const std::vector<CardSlot>& played) {
  SeatRecord& me = c_.state.Seats[0];
  auto isPlayed = [&](const CardSlot& slot) {
    return std::any_of(played.begin(), played.end(),
                       [&](const CardSlot& p) { return p.image == slot.image; });
  };
  int k = 0;
  // k advances only past kept slots: after a removal the slot shifted into k is tested again, and
  // Count() shrinks with cardCount.
  while (k < hand_.Count()) {
    if (!isPlayed(me.slots[k])) {
      ++k;
      continue;
    }
    for (int j = k; j + 1 < me.cardCount; ++j) me.slots[j] = me.slots[j + 1];
    --me.cardCount;
  }
}

}  // namespace tarvo
