#pragma once
// The hint's first proposal for a turn, as a person pressing the hint button
// once and playing what it raises: the lowest group on a lead, the first
// play that beats otherwise, a pass when the hint proposes none.

#include <vector>

#include "strategy/bot_strategy.h"

namespace tarvo::strategy {

// The ids to play; empty for a pass or a declined answer.
std::vector<int> HintPlay(const BotTurn& turn);

}  // namespace tarvo::strategy
