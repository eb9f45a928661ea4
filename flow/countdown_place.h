#pragma once
// Where the countdown clock stands: next to the seat whose time runs, by view
// position. The turn countdown and the ready countdown after a hand share it.

#include "flow/flow_context.h"

namespace tarvo {

// Time_Img and Number at view position `view`, both brought to the front.
void PlaceCountdown(FlowContext& c, int view);

}  // namespace tarvo
