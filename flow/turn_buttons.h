#pragma once
// The buttons that answer one turn: play, hint, pass, fork, hook, decline.
// They go together when the local turn ends, however it ends.

#include "view/surface.h"

namespace tarvo {

inline void HideTurnButtons(Surface& s) {
  for (Action a :
       {Action::Play, Action::Hint, Action::Pass, Action::Fork, Action::Hook, Action::Decline}) {
    Element& b = s.At(a);
    b.visible = b.enabled = false;
  }
}

}  // namespace tarvo
