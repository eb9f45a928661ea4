#pragma once
// Who acts for a seat the table plays itself: a server player at its level,
// a held seat whose player dropped, or the table standing in for a seat
// whose time ran out. A connected client acts by its frames instead. Each
// sees the turn as a person at the table would.

#include <memory>
#include <vector>

#include "strategy/bot_strategy.h"
#include "strategy/levels.h"

namespace tarvo::server {

class SeatPlayer {
 public:
  virtual ~SeatPlayer() = default;
  // The ids to play; none is a pass or a declined answer.
  virtual std::vector<int> Choose(const strategy::BotTurn& turn) const = 0;
};

std::unique_ptr<SeatPlayer> MakeServerPlayer(strategy::Level level);

// What the table plays for a seat whose player dropped, while it holds the
// seat for the reconnect: the normal strategy.
const SeatPlayer& HeldSeatPlayer();

// What the table plays for a connected seat out of time: a pass where one is
// allowed, else its lowest card.
const SeatPlayer& StandIn();

}  // namespace tarvo::server
