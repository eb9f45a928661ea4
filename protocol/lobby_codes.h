#pragma once
// The messages the table posts to the lobby program. 22 and 771 each stand
// for two events; lobby/table_messages.h tells them apart.

#include <cstdint>

namespace tarvo {

inline constexpr uint32_t kLobbyMsgConnecting = 22;  // or the login refused
inline constexpr uint32_t kLobbyMsgLoginSent = 771;  // or the login accepted
inline constexpr uint32_t kLobbyMsgLeave = 1024;
inline constexpr uint32_t kLobbyMsgInHand = 1125;
inline constexpr uint32_t kLobbyMsgLoginPending = 1126;
inline constexpr uint32_t kLobbyMsgDeal = 1127;

// A window command, with the parameter saying which.
inline constexpr uint32_t kSysCommand = 274;
inline constexpr uint32_t kScRestore = 61728;
inline constexpr uint32_t kScMinimize = 61472;

}  // namespace tarvo
