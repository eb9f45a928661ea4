#pragma once
// The local hand on the table: a card is selected when its picture stands
// above the hand line. Raising, lowering, re-centring and re-arranging the
// hand all go through here.

#include <span>

#include "flow/flow_context.h"

namespace tarvo {

class Hand {
 public:
  explicit Hand(FlowContext& c) : c_(c) {}

  // Slots 0..cardCount-1 of the local seat.
  std::span<CardSlot> Slots();
  int Count() const;
  // The picture of hand slot k; null when k is outside the hand.
  Element* Picture(int slot);
  // The hand slot showing cardImage0 item `image`, or -1 when none does.
  int SlotOfPicture(int image) const;

  bool IsRaised(int slot);
  // By a fifth of the picture's height above the hand line.
  void Raise(int slot);
  // To the given top (the lead hint lifts by a fixed amount).
  void RaiseTo(int slot, int top);
  void Lower(int slot);
  void LowerAll();
  // Click: raise a lowered card, lower a raised one.
  void Toggle(int slot);

  // Left of card k in a fan of n cards centred on the anchor.
  int FanLeft(int n, int k, int cardWidth) const;
  // Every hand card moved into a fan centred on the local anchor.
  void Recentre();
  // Sorted by the current sort mode; raised cards stay raised.
  void Arrange();
  // "剩余张数:" and the count under view position v.
  void ShowCount(int view, int count);

 private:
  FlowContext& c_;
};

}  // namespace tarvo
