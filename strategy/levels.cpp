/*
 * Maps level names to the strategy each level runs; easy is the hint's proposal, withheld on some
 * turns chosen by a hash of the situation.
 */
#include "strategy/levels.h"

#include <array>
#include <cstdint>

#include "strategy/hint_play.h"
#include "strategy/situation_hash.h"

namespace tarvo::strategy {
namespace {

// The names are listed in enum order, so an index here is the Level's value.
constexpr std::array<std::string_view, 4> kNames{"hint", "easy", "normal", "hard"};
constexpr uint64_t kEasyHoldsBackOneIn = 6;

}  // namespace

std::optional<Level> LevelNamed(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Level>(i);
  return std::nullopt;
}

std::string_view NameOfLevel(Level level) { return kNames[static_cast<size_t>(level)]; }

bool EasyHoldsBack(const BotTurn& turn) {
  const bool mayPass = !turn.toBeat.empty() || turn.answerStep;
  // Holding back is only possible where a pass is allowed; a hash divisible by 6 picks about one
  // situation in six.
  return mayPass && SituationHash(turn) % kEasyHoldsBackOneIn == 0;
}

std::vector<int> ChoosePlay(const BotTurn& turn, Level level) {
  switch (level) {
    case Level::Hint:
      return HintPlay(turn);
    case Level::Easy: {
      std::vector<int> play = HintPlay(turn);
      // A play that would empty the hand is never held back.
      if (play.size() < turn.hand.size() && EasyHoldsBack(turn)) play.clear();
      return play;
    }
    case Level::Normal:
      return ChooseBotPlay(turn);
    case Level::Hard:
      return ChooseHardPlay(turn);
  }
  // Reached only for a value outside the enum.
  return ChooseBotPlay(turn);
}

}  // namespace tarvo::strategy
