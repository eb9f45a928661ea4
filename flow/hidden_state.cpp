/*
 * Begin turns on auto-play and short turns with zero turn seconds. End undoes those, restoring
 * SavedTurnSeconds, only when the window was hidden, but always clears TimeoutCount.
 */
#include "flow/hidden_state.h"

namespace tarvo {

void BeginHiddenState(TableState& state) {
  state.AutoOn = true;
  state.ShortTurns = true;
  state.TurnSeconds = 0;
  state.WindowHidden = true;
}

void EndHiddenState(TableState& state) {
  if (state.WindowHidden) {
    state.ShortTurns = false;
    state.TurnSeconds = state.SavedTurnSeconds;
    state.WindowHidden = false;
    state.AutoOn = false;
  }
  state.TimeoutCount = 0;
}

}  // namespace tarvo
