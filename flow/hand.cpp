#include "flow/hand.h"

#include <cmath>
#include <vector>

#include "rules/arrange.h"
#include "view/card_pictures.h"

namespace tarvo {

std::span<CardSlot> Hand::Slots() {
  return std::span<CardSlot>(c_.state.Seats[0].slots).first(static_cast<size_t>(Count()));
}

int Hand::Count() const {
  const int n = c_.state.Seats[0].cardCount;
  return n < 0 ? 0 : n > kCardPicturesPerSeat ? kCardPicturesPerSeat : n;
}

Element* Hand::Picture(int slot) {
  if (slot < 0 || slot >= Count()) return nullptr;
  const int image = c_.state.Seats[0].slots[slot].image;
  if (image < 0 || image >= kCardPicturesPerSeat) return nullptr;
  return &c_.surface.At(Ui::cardImage0, image);
}

int Hand::SlotOfPicture(int image) const {
  for (int k = 0; k < Count(); ++k)
    if (c_.state.Seats[0].slots[k].image == image) return k;
  return -1;
}

bool Hand::IsRaised(int slot) {
  Element* e = Picture(slot);
  return e && e->top < c_.state.HandTop;
}

void Hand::Raise(int slot) {
  if (Element* e = Picture(slot))
    RaiseTo(slot, static_cast<int>(c_.state.HandTop - e->height / 5.0));
}

void Hand::RaiseTo(int slot, int top) {
  if (Element* e = Picture(slot)) {
    e->top = top;
    c_.surface.Touch();
  }
}

void Hand::Lower(int slot) {
  if (Element* e = Picture(slot)) {
    e->top = c_.state.HandTop;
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

int Hand::FanLeft(int n, int k, int cardWidth) const {
  const SeatRecord& me = c_.state.Seats[0];
  return static_cast<int>(
      std::lround(me.anchorX - (n * 0.11 + 0.39) * 90 * c_.layout.ScaleX + k * 0.22 * cardWidth));
}

void Hand::Recentre() {
  const int n = Count();
  for (int k = 0; k < n; ++k) {
    Element* e = Picture(k);
    if (!e) continue;
    e->left = FanLeft(n, k, e->width);
    e->visible = true;
  }
  c_.surface.Touch();
}

void Hand::Arrange() {
  std::span<CardSlot> slots = Slots();
  if (slots.empty()) return;
  std::vector<int> tops(slots.size(), c_.state.HandTop);
  for (size_t k = 0; k < slots.size(); ++k)
    if (Element* e = Picture(static_cast<int>(k))) tops[k] = e->top;
  const Arrangement a = c_.state.SortMode ? ArrangeMarked(slots) : ArrangePlain(slots);
  if (c_.state.SortMode) {
    c_.state.TarvoMarks[0] = a.tarvoMarks;
    c_.state.BothJokers[0] = a.bothJokers;
  }
  // Pictures stay in place; each shows the card that moved to its slot.
  for (size_t k = 0; k < slots.size(); ++k) {
    const int image = slots[k].image;
    if (image < 0 || image >= kCardPicturesPerSeat) continue;
    ShowCardPicture(c_.surface, c_.pictures, 0, image, CardFaceId(slots[k].card),
                    c_.onImpossibleCard);
    c_.surface.At(Ui::cardImage0, image).top = tops[a.from[k]];
  }
  c_.surface.Touch();
}

void Hand::ShowCount(int view, int count) {
  Element& label = c_.surface.At(Ui::LbpaiNum, view);
  label.caption = "剩余张数:" + std::to_string(count);
  label.visible = true;
  c_.surface.Touch();
}

}  // namespace tarvo
