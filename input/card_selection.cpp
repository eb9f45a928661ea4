#include "input/card_selection.h"

namespace tarvo {
namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

}  // namespace

int CardSelection::HandSlotOf(const Element* e) const {
  if (!e || e->array != Ui::cardImage0) return -1;
  return flow_.LocalHand().SlotOfPicture(e->index);
}

void CardSelection::MouseDown(const Element* e, const MouseInfo& m) {
  const TableState& st = flow_.Context().state;
  if (m.button & kRightButton) {
    if (!st.MyTurn || !st.MayPlay) return;
    if (e && e->array == Ui::Pic2) return flow_.Play().Submit();
    if (!e || e->array == Ui::cardImage0) SubmitByRightButton();
    return;
  }
  if (!(m.button & kLeftButton)) return;
  const int slot = HandSlotOf(e);
  if (slot < 0) return;
  Hand& hand = flow_.LocalHand();
  dragRaises_ = !hand.IsRaised(slot);
  hand.Toggle(slot);
  dragging_ = true;
  lastSlotImage_ = e->index;
}

void CardSelection::MouseMove(const Element* e, const MouseInfo& m) {
  if (!dragging_ || !(m.button & kLeftButton)) return;
  const int slot = HandSlotOf(e);
  if (slot < 0 || e->index == lastSlotImage_) return;
  lastSlotImage_ = e->index;
  Hand& hand = flow_.LocalHand();
  if (hand.IsRaised(slot) != dragRaises_) hand.Toggle(slot);
}

void CardSelection::MouseUp() {
  dragging_ = false;
  lastSlotImage_ = -1;
}

void CardSelection::SubmitByRightButton() {
  TableState& st = flow_.Context().state;
  if (!st.LoggedIn) return;
  st.TimeoutCount = 0;
  flow_.Play().Submit();
}

}  // namespace tarvo
