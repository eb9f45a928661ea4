/*
 * Turns mouse events over the hand into selection and play: a right press on the player's own turn
 * submits a play, a left press toggles one hand card and starts a drag, and each move then sets
 * every newly entered card to that first card's new state until MouseUp ends the drag.
 */
#include "input/card_selection.h"

namespace tarvo {
namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

}  // namespace

int CardSelection::HandSlotOf(const Element* e) const {
  if (!e || e->array != Ui::CardsAtView0) return -1;
  return flow_.LocalHand().SlotOfPicture(e->index);
}

void CardSelection::MouseDown(const Element* e, const MouseInfo& m) {
  const TableState& st = flow_.Context().state;
  if (m.button & kRightButton) {
    if (!st.MyTurn || !st.MayPlay) return;
    if (e && e->array == Ui::ReducedCloth) return flow_.Play().Submit(PlayEntry::RightMouseOnCloth);
    if (!e || e->array == Ui::CardsAtView0) flow_.Play().Submit(PlayEntry::RightMouse);
    return;
  }
  if (!(m.button & kLeftButton)) return;
  const int slot = HandSlotOf(e);
  if (slot < 0) return;
  Hand& hand = flow_.LocalHand();
  // Pressing a lowered card makes the whole drag raise; pressing a raised one makes it lower.
  dragRaises_ = !hand.IsRaised(slot);
  hand.Toggle(slot);
  dragging_ = true;
  lastSlotImage_ = e->index;
}

void CardSelection::MouseMove(const Element* e, const MouseInfo& m) {
  if (!dragging_ || !(m.button & kLeftButton)) return;
  const int slot = HandSlotOf(e);
  // Staying over the same picture changes nothing, and cards are set rather than toggled, so
  // passing back over a card never flips it twice.
  if (slot < 0 || e->index == lastSlotImage_) return;
  lastSlotImage_ = e->index;
  Hand& hand = flow_.LocalHand();
  if (hand.IsRaised(slot) != dragRaises_) hand.Toggle(slot);
}

void CardSelection::MouseUp() {
  dragging_ = false;
  lastSlotImage_ = -1;
}

}  // namespace tarvo
