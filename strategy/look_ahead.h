#pragma once
// The hard level's look-ahead: it weighs a few candidate plays for a turn by
// playing the hand out. The unseen cards are dealt at random to the other
// seats by their card counts, which any player at the table knows; no hidden
// card is used. Every candidate meets the same deals, and every seat plays
// on by the normal strategy until one goes out. The candidate that goes out
// first most often wins; ties keep the earlier candidate.
// Deterministic: the deals come from a generator seeded by the situation.

#include <span>
#include <vector>

#include "strategy/bot_strategy.h"

namespace tarvo::strategy {

// The candidates for a turn: `planned` first, then the plays of the hand's
// plan on a lead, or a pass and the cheapest plays that beat on a follow.
std::vector<std::vector<int>> CandidatePlays(const BotTurn& turn, const std::vector<int>& planned);

// Index of the candidate that does best over `deals` sampled deals; 0 when
// there is only one or the turn's counts admit no deal.
size_t BestByPlayOut(const BotTurn& turn, std::span<const std::vector<int>> candidates, int deals);

}  // namespace tarvo::strategy
