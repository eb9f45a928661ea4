#pragma once
// The local hand on the table: a card is selected when its slot is raised,
// and its picture stands where the seat layout puts a card so lifted.
// Raising, lowering, re-centring and re-arranging the hand all go through here.

#include <span>

#include "flow/flow_context.h"
#include "rules/arrange.h"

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

  // Raised, or lifted as the lead hint's proposal; a slot without a picture never is.
  bool IsRaised(int slot);
  void Raise(int slot);
  // Selected, and shown at the lead hint's own height.
  void RaiseAsLeadHint(int slot);
  void Lower(int slot);
  void LowerAll();
  // Click: raise a lowered card, lower a raised one.
  void Toggle(int slot);

  // Every hand card moved into a fan centred on the local anchor.
  void Recentre();
  // Sorted by the current sort mode; raised cards stay raised.
  void Arrange();
  // "剩余张数:" and the count under view position v.
  void ShowCount(int view, int count);

 private:
  void Lift(int slot, CardLift lift);

  FlowContext& c_;
};

// Arranges `slots` as `arrange` does; a raised card stays raised wherever its
// card moves (the slots keep their pictures).
Arrangement ArrangeKeepingLifts(std::span<CardSlot> slots,
                                Arrangement (*arrange)(std::span<CardSlot>));

}  // namespace tarvo
