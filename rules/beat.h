#pragma once
// Whether a classified selection may go on the current trick, including the
// fork and hook answers the server offered.

#include <span>

#include "model/card.h"
#include "model/table_state.h"
#include "rules/play_type.h"

namespace tarvo {

// mine: the selection sorted ascending, of type `myType` (1..8).
// current: the play to beat as play words (face x 256 + suit).
// Reads the offers in `answer` and sets ForkUsed or HookUsed (never clears).
// Only the first card of each play is compared.
bool BeatsCurrent(std::span<const CardItem> mine, int myType, std::span<const int32_t> current,
                  int currentType, AnswerFlags& answer);

}  // namespace tarvo
