#pragma once
// The 54 cards of the deck as card words. Ids 1..52 run suit by suit
// (diamonds, clubs, hearts, spades), faces 3..15 within a suit; 53 and 54 are
// the small and big joker. The reference server numbers its cards the same way.

#include <vector>

#include "model/card.h"

namespace tarvo {

inline constexpr int kDeckSize = 54;

constexpr bool IsCardId(int id) { return id >= 1 && id <= kDeckSize; }

constexpr int FaceOfCardId(int id) {
  return id == 53 ? kSmallJoker : id == 54 ? kBigJoker : 3 + (id - 1) % 13;
}
constexpr int SuitMaskOfCardId(int id) { return id >= 53 ? kDiamonds : 1 << ((id - 1) / 13); }
constexpr CardItem CardOfId(int id) {
  return MakeCardItem(SuitMaskOfCardId(id), FaceOfCardId(id), 0, id);
}

inline std::vector<CardItem> FullDeck() {
  std::vector<CardItem> deck;
  for (int id = 1; id <= kDeckSize; ++id) deck.push_back(CardOfId(id));
  return deck;
}

}  // namespace tarvo
