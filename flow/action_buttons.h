#pragma once
// What a click on one of the action buttons does: play, hint, pass, fork,
// sort, previous trick, restore, hook and decline. Automatic play presses the
// same play and pass buttons, but asks the follow hint without the hint
// button's sound and lead hint.

#include "flow/flow_context.h"
#include "flow/hand.h"
#include "flow/local_play.h"

namespace tarvo {

class ActionButtons {
 public:
  ActionButtons(FlowContext& c, LocalPlay& play) : c_(c), play_(play), hand_(c) {}

  void Press(Action a);
  // The follow hint alone, as automatic play asks it: raises its proposal
  // against the play to beat, or presses pass when a first press finds none.
  void ProposeFollow();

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
