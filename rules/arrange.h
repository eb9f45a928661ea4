#pragma once
// Display order of a seat's cards, highest first. The marked arrangement also
// finds the Tarvo combinations and the joker pair and sorts Tarvo cards to the
// front.

#include <array>
#include <cstdint>
#include <span>

#include "model/seats.h"

namespace tarvo {

// Sort-tag values; they live only while an arrangement sorts.
inline constexpr int kTagThree = 1;
inline constexpr int kTagSmallJoker = 2;
inline constexpr int kTagBigJoker = 3;
inline constexpr int kTagTarvoMark = 4;

struct Arrangement {
  // Card words move between positions; pictures stay. Position i now holds
  // the card that stood at from[i], so a raised card's height follows it.
  std::array<uint8_t, kSlotCount> from{};
  int16_t tarvoMarks = 0;  // 0, 1 or 2
  int16_t bothJokers = 0;  // 1 when exactly two jokers
};

// Both sort slots[0..size) descending by the low 24 bits of the card word.
Arrangement ArrangeMarked(std::span<CardSlot> slots);
// Tags and sorts without marks; tarvoMarks and bothJokers are left 0.
Arrangement ArrangePlain(std::span<CardSlot> slots);

}  // namespace tarvo
