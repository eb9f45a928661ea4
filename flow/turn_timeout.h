#pragma once
// What the end of the turn countdown means: on a free lead the lowest card
// goes out, a robot plays what the follow hint proposes, anyone else passes
// (or declines the offer of an answer step, as a robot does when its play
// does not answer one).

#include <functional>

#include "flow/action_buttons.h"
#include "flow/flow_context.h"
#include "flow/hand.h"
#include "flow/local_play.h"

namespace tarvo {

inline constexpr const char* kAutoPlayTookOverLine = "连续超时，已自动托管";

class TurnTimeout {
 public:
  TurnTimeout(FlowContext& c, LocalPlay& play, ActionButtons& buttons)
      : c_(c), play_(play), buttons_(buttons), hand_(c) {}

  // Too many time-outs in a row: the hide key's automatic play.
  std::function<void()> pressHideKey;

  void TimeUp();

 private:
  void PlayForTheLocalPlayer();
  // A pass, or in an answer step its decline; the raised cards go down.
  void Pass();
  void QueuePass();

  FlowContext& c_;
  LocalPlay& play_;
  ActionButtons& buttons_;
  Hand hand_;
};

}  // namespace tarvo
