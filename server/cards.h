#pragma once
// The server names cards by the deck's ids (1..54).

#include "model/deck.h"

namespace tarvo::server {

using tarvo::CardOfId;
using tarvo::kDeckSize;
constexpr int FaceOfId(int id) { return FaceOfCardId(id); }
constexpr int SuitMaskOfId(int id) { return SuitMaskOfCardId(id); }
constexpr bool ValidId(int id) { return IsCardId(id); }

}  // namespace tarvo::server
