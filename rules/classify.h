#pragma once
// Which shape, if any, a selection forms. Works on face values alone, in the
// raw order (3 lowest, the 2 cannot continue a run from the ace).

#include <span>

#include "model/card.h"
#include "model/table_state.h"
#include "rules/play_type.h"

namespace tarvo {

// cards: sorted by face value ascending.
PlayType ClassifyCards(std::span<const CardItem> cards);

// As ClassifyCards; unless mode is kClassifyOnly the result goes into
// `recorded` (the type always, the cards only for a valid shape).
PlayType ClassifyPlay(int mode, std::span<const CardItem> cards, ClassifiedPlay& recorded);

}  // namespace tarvo
