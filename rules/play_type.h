#pragma once

#include <cstdint>

namespace tarvo {

// Carried in byte 18 of a play frame. Triple, JokerPair, Four and Tarvo are
// the bombs; Fork and Hook come only from the server.
enum PlayType : int16_t {
  kInvalid = 0,
  kSingle = 1,
  kPair = 2,
  kStraight = 3,
  kPairRun = 4,
  kTriple = 5,
  kJokerPair = 6,
  kFour = 7,
  kTarvo = 8,
  kFork = 9,
  kHook = 10,
};

constexpr bool IsBomb(int kind) { return kind >= kTriple && kind <= kTarvo; }

// A classification that only classifies and records nothing.
inline constexpr int kClassifyOnly = 100;

// Order in which tricks compare: a 3 ranks above the 2, below the jokers.
constexpr int TrickRank(int face) { return face == 3 ? 16 : face; }

}  // namespace tarvo
