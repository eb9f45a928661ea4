#include "strategy/levels.h"

#include <array>
#include <cstdint>

#include "strategy/hint_play.h"

namespace tarvo::strategy {
namespace {

constexpr std::array<std::string_view, 4> kNames{"hint", "easy", "normal", "hard"};
constexpr uint64_t kEasyHoldsBackOneIn = 6;

// FNV-1a over what the seat sees: the same situation, the same choice.
uint64_t SituationHash(const BotTurn& t) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](int v) {
    h ^= static_cast<uint64_t>(v) + 0x100;
    h *= 1099511628211ull;
  };
  for (int id : t.hand) mix(id);
  mix(-1);
  for (int id : t.toBeat) mix(id);
  for (int n : t.cardsLeft) mix(n);
  return h ^ (h >> 29);
}

}  // namespace

std::optional<Level> LevelNamed(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Level>(i);
  return std::nullopt;
}

std::string_view NameOfLevel(Level level) { return kNames[static_cast<size_t>(level)]; }

bool EasyHoldsBack(const BotTurn& turn) {
  const bool mayPass = !turn.toBeat.empty() || turn.answerStep;
  return mayPass && SituationHash(turn) % kEasyHoldsBackOneIn == 0;
}

std::vector<int> ChoosePlay(const BotTurn& turn, Level level) {
  switch (level) {
    case Level::Hint:
      return HintPlay(turn);
    case Level::Easy: {
      std::vector<int> play = HintPlay(turn);
      if (play.size() < turn.hand.size() && EasyHoldsBack(turn)) play.clear();
      return play;
    }
    case Level::Normal:
      return ChooseBotPlay(turn);
    case Level::Hard:
      return ChooseHardPlay(turn);
  }
  return ChooseBotPlay(turn);
}

}  // namespace tarvo::strategy
