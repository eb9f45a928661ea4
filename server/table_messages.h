#pragma once
// The table's things as messages: seated accounts, hands of card ids, the
// cards a loser still holds.

#include <array>
#include <cstdint>
#include <vector>

#include "protocol/messages.h"
#include "server/accounts.h"

namespace tarvo::server {

std::vector<PlayedCard> PlayedCardsOf(const std::vector<int>& ids);

PlayerInfoMsg PlayerInfoOf(const Account& a, uint8_t seatMask, bool ready, uint8_t recipientMask);

DealMsg DealOf(uint8_t recipientMask, const std::vector<int>& hand,
               const std::array<int, 4>& counts);

// A pass (no ids) carries no kind; the cards go out ascending by face value.
TurnMsg TurnOf(uint8_t actorMask, uint8_t nextMask, uint8_t option, uint8_t phase,
               const std::vector<int>& ids, uint8_t kind, uint8_t seconds);

// A settlement block showing the cards still held.
SeatResultBlock BlockWithRemaining(uint8_t seatMask, const std::vector<int>& ids);

}  // namespace tarvo::server
