#pragma once
// The login frame: command 18, the account from offset 16 and the second
// login text from offset 32, one byte per character.

#include <optional>
#include <string>

#include "protocol/frame.h"

namespace tarvo {

inline constexpr uint8_t kCmdLogin = 18;
inline constexpr uint8_t kCmdReconnectLogin = 28;
inline constexpr size_t kAccountOffset = 16;
inline constexpr size_t kAccountRoom = 16;  // offsets 16..31
inline constexpr size_t kTicketOffset = 32;
inline constexpr size_t kTicketRoom = kEchoOffset - kTicketOffset;  // offsets 32..259

// Texts that do not fit their room, or hold a character without a one-byte
// code, are refused (nullopt, with the reason): a cut account name would log
// in as someone else.
std::optional<Frame> BuildLoginFrame(const std::string& account, const std::string& ticket,
                                     std::string* reason = nullptr);

}  // namespace tarvo
