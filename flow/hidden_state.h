#pragma once
// F1 hides the table: the turns play themselves at once until the window is
// shown again. Both halves live here so that each stays the other's inverse.

#include "model/table_state.h"

namespace tarvo {

void BeginHiddenState(TableState& state);
// Showing the window forgives the time-outs counted so far, hidden or not.
void EndHiddenState(TableState& state);

}  // namespace tarvo
