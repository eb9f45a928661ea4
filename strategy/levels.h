#pragma once
// The levels a server player plays at, weakest first:
// - hint: the hint's first proposal (hint_play.h), unchanged: the earlier
//   server players and the benchmark's yardstick;
// - easy: the hint's first proposal, except that about one turn in six where
//   it may pass and the proposal would not play out its hand, it passes and
//   keeps its cards; which turns is fixed by a hash of the situation;
// - normal: the planning strategy (bot_strategy.h);
// - hard: the planning strategy that also counts the cards played by each
//   seat and plans the end of the hand (bot_strategy.h).
// Each sees only what a person at that seat sees and is deterministic.

#include <optional>
#include <string_view>
#include <vector>

#include "strategy/bot_strategy.h"

namespace tarvo::strategy {

enum class Level { Hint, Easy, Normal, Hard };

// "hint", "easy", "normal" or "hard"; nothing for any other name.
std::optional<Level> LevelNamed(std::string_view name);
std::string_view NameOfLevel(Level level);

// The ids to play at this level; empty for a pass or a declined answer.
std::vector<int> ChoosePlay(const BotTurn& turn, Level level);

// Whether easy keeps its cards this turn instead of the hint's proposal.
bool EasyHoldsBack(const BotTurn& turn);

}  // namespace tarvo::strategy
