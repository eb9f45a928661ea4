#pragma once
// A hash of what a seat sees on its turn, for choices that vary by situation
// yet stay fixed for it: the same situation, the same choice.

#include <cstdint>

#include "strategy/bot_strategy.h"

namespace tarvo::strategy {

// FNV-1a over the hand, the play to beat and the card counts.
inline uint64_t SituationHash(const BotTurn& t) {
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

}  // namespace tarvo::strategy
