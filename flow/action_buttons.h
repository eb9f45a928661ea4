#pragma once
// What a click on one of the action buttons does: play, hint, pass, fork,
// sort, previous trick, restore, hook and decline. Automatic play presses the
// same buttons.

#include "flow/flow_context.h"
#include "flow/hand.h"
#include "flow/local_play.h"

namespace tarvo {

class ActionButtons {
 public:
  ActionButtons(FlowContext& c, LocalPlay& play) : c_(c), play_(play), hand_(c) {}

  void Press(Action a);

 private:
  void Hint();
  void Pass();
  void Fork();
  void Hook();
  void Decline();
  void Sort();
  // Raises up to `most` hand cards of the face of the play to beat.
  void RaiseFaceOfPlayToBeat(int most);

  FlowContext& c_;
  LocalPlay& play_;
  Hand hand_;
};

}  // namespace tarvo
