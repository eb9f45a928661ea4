#pragma once
// Seats travel as one-hot masks; on screen they are view positions counted
// from the local player (0 bottom, 1 left, 2 top, 3 right).

#include <array>
#include <cstdint>
#include <string>

#include "model/card.h"

namespace tarvo {

inline constexpr int kSeatCount = 4;
inline constexpr int kSlotCount = 15;
inline constexpr int kCardPicturesPerSeat = 14;

// Halvings while above 1: 1 -> 0, 2 -> 1, 4 -> 2, 8 -> 3; 0 -> 0.
int SeatIndexOf(int mask);

// A seat mask names exactly one of the four seats.
constexpr bool IsOneSeat(int mask) { return mask == 1 || mask == 2 || mask == 4 || mask == 8; }

// The one-seat mask of the seat a seat byte reads as: 0 and 1 both read as
// seat 0, a byte naming several seats as the highest of them.
uint8_t OneSeatMaskOf(int mask);

// View position of a seat mask; only the low four bits of the mask count.
int ViewPosOf(int seatMask, int localSeatMask);

// How a card of the local hand stands: in the hand line, raised (selected),
// or raised as the lead hint's proposal (selected too, drawn at its own height).
enum class CardLift : uint8_t { Lowered, Raised, LeadHint };

struct CardSlot {
  CardItem card = 0;
  int16_t image = -1;                 // card picture of the table window; -1 when empty
  CardLift lift = CardLift::Lowered;  // the local hand's cards only
};

struct SeatRecord {
  std::string playerName;  // UTF-8
  uint8_t seatMask = 0;
  std::array<CardSlot, kSlotCount> slots{};
  int16_t cardCount = 0;
};

}  // namespace tarvo
