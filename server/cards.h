#pragma once
// The server's deck: card ids 1..54. Ids 1..52 run suit by suit (diamonds,
// clubs, hearts, spades), faces 3..15 within a suit; 53 and 54 are the small
// and big joker.

#include <vector>

#include "model/card.h"

namespace tarvo::server {

inline constexpr int kDeckSize = 54;

constexpr int FaceOfId(int id) {
  return id == 53 ? kSmallJoker : id == 54 ? kBigJoker : 3 + (id - 1) % 13;
}
constexpr int SuitMaskOfId(int id) { return id >= 53 ? kDiamonds : 1 << ((id - 1) / 13); }
constexpr CardItem CardOfId(int id) { return MakeCardItem(SuitMaskOfId(id), FaceOfId(id), 0, id); }
constexpr bool ValidId(int id) { return id >= 1 && id <= kDeckSize; }

}  // namespace tarvo::server
