/*
 * Packs lobby messages as two little-endian 32-bit words and reads them back from a byte stream.
 * It then answers each lobby message from the table's state: by leaving, by reporting login or
 * hand progress, or by opening a fresh connection.
 */
#include "protocol/lobby_link.h"

namespace tarvo {
namespace {

void PutLE(uint8_t* p, uint32_t v) {
  // Low byte first: 771 becomes 03 03 00 00.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t GetLE(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

std::array<uint8_t, 8> EncodeLobbyMessage(LobbyMessage m) {
  std::array<uint8_t, 8> out{};
  PutLE(out.data(), m.message);
  PutLE(out.data() + 4, m.param);
  return out;
}

std::optional<LobbyMessage> LobbyMessageReader::Next() {
  if (buffer_.size() < 8) return std::nullopt;
  LobbyMessage m{GetLE(buffer_.data()), GetLE(buffer_.data() + 4)};
  // Only the eight bytes just read are removed, so a partial tail waits for the next Feed.
  buffer_.erase(buffer_.begin(), buffer_.begin() + 8);
  return m;
}

void LobbyLink::Leave() {
  // The leave frame goes out only over a connected socket; the flow's teardown runs either way.
  if (socket_.Connected()) {
    tasks_.SwitchOff(Task::LinkWatch);
    connection_.SendLeaveNow();
  }
  flow_.LeaveToLobby();
}

void LobbyLink::OnLobbyMessage(uint32_t message) {
  switch (message) {
    case kLobbyMsgInHand:
      lobby_.Post(state_.HandInProgress ? kLobbyMsgInHand : kLobbyMsgLeave);
      return;
    case kLobbyMsgLoginSent:
      if (state_.LoginPending) {
        lobby_.Post(kLobbyMsgLoginPending);
      } else if (state_.HandInProgress) {
        lobby_.Post(kLobbyMsgInHand);
      } else {
        Leave();
        lobby_.Post(kLobbyMsgLeave);
      }
      return;
    case kLobbyMsgLeave:
      Leave();
      return;
    case kLobbyMsgConnecting:  // the lobby asks for a fresh connection
      // Reset so that Open starts with data going direct; ProxyStart turns it off again for a
      // proxy.
      link_.DirectData = true;
      connection_.Open();
      flow_.FreshConnection();
      return;
    default:
      return;
  }
}

}  // namespace tarvo
