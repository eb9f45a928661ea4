#pragma once
// Choosing cards: a left click raises a lowered hand card and lowers a raised
// one; dragging across the hand with the button held gives every card passed
// over the state of the first one. The right button plays the raised cards.

#include "flow/action_buttons.h"
#include "flow/game_flow.h"
#include "view/surface_events.h"

namespace tarvo {

class CardSelection {
 public:
  explicit CardSelection(GameFlow& flow) : flow_(flow) {}

  // A button went down over a hand card picture, or over the bare table (null).
  void MouseDown(const Element* e, const MouseInfo& m);
  void MouseMove(const Element* e, const MouseInfo& m);
  void MouseUp();

 private:
  int HandSlotOf(const Element* e) const;

  GameFlow& flow_;
  bool dragging_ = false;
  bool dragRaises_ = false;
  int lastSlotImage_ = -1;  // the picture the drag is over now
};

}  // namespace tarvo
