/*
 * Wraps the local seat's record (Seats[0]) as a hand: slot k holds a card, its lift and the index
 * of the picture element that shows it. Every lift change writes the slot's lift and moves its
 * picture to the height the seat layout gives that lift, so state and picture stay in step.
 * Recentre spreads the pictures sideways. Arrange reorders the cards among the slots while each
 * picture stays put and is repainted. Each change ends by touching the surface.
 */
#include "flow/hand.h"

#include <algorithm>
#include <array>

#include "view/card_pictures.h"
#include "view/seat_layout.h"

namespace tarvo {

std::span<CardSlot> Hand::Slots() {
  return std::span<CardSlot>(c_.state.Seats[0].slots).first(static_cast<size_t>(Count()));
}

int Hand::Count() const {
  const int n = c_.state.Seats[0].cardCount;
  // Clamped into 0..kCardPicturesPerSeat, so a bad cardCount (say -3) reads as 0 and no loop over
  // the slots indexes past the pictures.
  return n < 0 ? 0 : n > kCardPicturesPerSeat ? kCardPicturesPerSeat : n;
}

Element* Hand::Picture(int slot) {
  if (slot < 0 || slot >= Count()) return nullptr;
  const int image = c_.state.Seats[0].slots[slot].image;
  // A slot whose picture index is out of range has no picture, so the lift, raise and toggle calls
  // do nothing for it.
  if (image < 0 || image >= kCardPicturesPerSeat) return nullptr;
  return &c_.surface.At(Ui::CardsAtView0, image);
}

int Hand::SlotOfPicture(int image) const {
  for (int k = 0; k < Count(); ++k)
    if (c_.state.Seats[0].slots[k].image == image) return k;
  return -1;
}

bool Hand::IsRaised(int slot) {
  return Picture(slot) && c_.state.Seats[0].slots[slot].lift != CardLift::Lowered;
}

void Hand::Raise(int slot) { Lift(slot, CardLift::Raised); }

void Hand::RaiseAsLeadHint(int slot) { Lift(slot, CardLift::LeadHint); }

void Hand::Lower(int slot) { Lift(slot, CardLift::Lowered); }

void Hand::Lift(int slot, CardLift lift) {
  if (Element* e = Picture(slot)) {
    c_.state.Seats[0].slots[slot].lift = lift;
    e->top = SeatLayout(c_.layout).HandCardTop(lift, e->height);
    c_.surface.Touch();
  }
}

void Hand::LowerAll() {
  for (int k = 0; k < Count(); ++k)
    if (IsRaised(k)) Lower(k);
}

void Hand::Toggle(int slot) {
  if (!Picture(slot)) return;
  if (IsRaised(slot)) {
    Lower(slot);
    c_.ports.events.CardLowered();
  } else {
    Raise(slot);
    c_.ports.events.CardRaised();
  }
}

void Hand::Recentre() {
  const SeatLayout seats(c_.layout);
  const int n = Count();
  for (int k = 0; k < n; ++k) {
    Element* e = Picture(k);
    if (!e) continue;
    e->left = seats.HandCardLeft(n, k, e->width);
    e->visible = true;
  }
  c_.surface.Touch();
}

void Hand::Arrange() {
  std::span<CardSlot> slots = Slots();
  if (slots.empty()) return;
  const Arrangement a =
      ArrangeKeepingLifts(slots, c_.state.SortMode ? ArrangeMarked : ArrangePlain);
  // The Tarvo marks and the both-jokers flag of seat 0 are only updated when the hand is sorted
  // with marks.
  if (c_.state.SortMode) {
    c_.state.TarvoMarks[0] = a.tarvoMarks;
    c_.state.BothJokers[0] = a.bothJokers;
  }
  // Pictures stay in place; each shows the card that moved to its slot.
  const SeatLayout seats(c_.layout);
  for (const CardSlot& slot : slots) {
    if (slot.image < 0 || slot.image >= kCardPicturesPerSeat) continue;
    ShowCardPicture(c_.surface, c_.pictures, 0, slot.image, CardFaceId(slot.card),
                    c_.onImpossibleCard);
    Element& e = c_.surface.At(Ui::CardsAtView0, slot.image);
    e.top = seats.HandCardTop(slot.lift, e.height);
  }
  c_.surface.Touch();
}

void Hand::ShowCount(int view, int count) {
  Element& label = c_.surface.At(Ui::CardsLeft, view);
  label.caption = "剩余张数:" + std::to_string(count);
  label.visible = true;
  c_.surface.Touch();
}

Arrangement ArrangeKeepingLifts(std::span<CardSlot> slots,
                                Arrangement (*arrange)(std::span<CardSlot>)) {
  std::array<CardLift, kSlotCount> lifts{};
  const size_t n = std::min(slots.size(), lifts.size());
  for (size_t k = 0; k < n; ++k) lifts[k] = slots[k].lift;
  const Arrangement a = arrange(slots);
  // a.from[k] is the old position of the card now at k: if the raised card at slot 2 moves to slot
  // 0, from[0] is 2 and slot 0 takes lifts[2], Raised.
  for (size_t k = 0; k < n; ++k) slots[k].lift = lifts[a.from[k]];
  return a;
}

}  // namespace tarvo
