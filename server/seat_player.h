#pragma once
// Who acts for a seat the table plays itself: a server player, or the table
// standing in for a seat whose time ran out. A connected client acts by its
// frames instead. Each sees the turn as a person at the table would.

#include <memory>
#include <vector>

#include "strategy/bot_strategy.h"

namespace tarvo::server {

// How a server player chooses: by planning its hand, or the hint's first proposal.
enum class BotStyle { Planned, Plain };

class SeatPlayer {
 public:
  virtual ~SeatPlayer() = default;
  // The ids to play; none is a pass or a declined answer.
  virtual std::vector<int> Choose(const strategy::BotTurn& turn) const = 0;
};

std::unique_ptr<SeatPlayer> MakeServerPlayer(BotStyle style);

// What the table plays for a seat out of time: a pass where one is allowed,
// else its lowest card.
const SeatPlayer& StandIn();

}  // namespace tarvo::server
