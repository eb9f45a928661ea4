#pragma once
// The login frame (LoginMsg) built from the lobby's texts, one byte per
// character.

#include <optional>
#include <string>

#include "protocol/frame.h"

namespace tarvo {

// Texts that do not fit their room, or hold a character without a one-byte
// code, are refused (nullopt, with the reason): a cut account name would log
// in as someone else.
std::optional<Frame> BuildLoginFrame(const std::string& account, const std::string& ticket,
                                     std::string* reason = nullptr);

}  // namespace tarvo
