#pragma once
// Frames the server sends, byte for byte as the client reads them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/frame.h"

namespace tarvo::server {

struct PlayerCard {  // what command 20 tells about a seated player
  std::string account, nickname, avatarCode, levelTitle, tag;
  int sex = 0;
  uint64_t coins = 0;
  uint32_t won = 0, lost = 0;
  uint8_t seatMask = 0;
  bool ready = false;
};

struct SeatResult {  // one block of command 9
  bool first = false;
  std::vector<int> remaining;  // card ids
  uint8_t multiplier = 1;
  uint8_t seatMask = 0;
  uint8_t won = 0;  // 1 won, 0 lost
  uint64_t runningTotal = 0;
  uint64_t finalAmount = 0;
  uint8_t level = 1;
  uint16_t handScore = 0;
};

Frame LoginReply(uint8_t result, uint8_t timeoutLimit, uint8_t turnSeconds,
                 const std::string& adUrl);
Frame ReconnectReply(uint8_t result);
Frame PlayerInfoFrame(const PlayerCard& p, uint8_t recipientMask);
Frame ReadyFrame(const std::string& account, bool ready);
Frame DealFrame(uint8_t recipientMask, const std::vector<int>& ids,
                const std::array<int, 4>& counts);
Frame TurnFrame(uint8_t actor, uint8_t next, uint8_t option, uint8_t phase,
                const std::vector<int>& ids, uint8_t kind, uint8_t seconds, bool redisplay);
Frame SettlementFrame(uint32_t stake, const std::array<SeatResult, 4>& results);
Frame ChatFrame(uint8_t sender, uint8_t target, const std::string& gbkText);
Frame DepartureFrame(uint8_t kind, uint8_t remainingSet);
Frame UserLeftFrame(const std::string& account);
Frame TableClosedFrame(const std::string& utf8Text);

// The text of a client frame from offset 16: GBK bytes up to the first 0.
std::string GbkTextAt(const Frame& f, size_t offset, size_t room);

}  // namespace tarvo::server
