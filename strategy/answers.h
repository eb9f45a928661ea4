#pragma once
// The plays of a hand the table accepts against the play to beat, fork and
// hook answers included, as plan plays. Works on counts by trick rank.

#include <vector>

#include "strategy/bot_strategy.h"

namespace tarvo::strategy {

// Every play of `mine` that beats the turn's play to beat, or answers the
// fork or hook it offers; only the offered answer on an answer step.
std::vector<PlanPlay> Answers(const RankCounts& mine, const BotTurn& t);

}  // namespace tarvo::strategy
