/*
 * Test helpers that turn space-separated card text such as "4 4 A" into CardItem vectors and back.
 * FaceOf and NameOf map tokens to face numbers and the reverse. Cards builds the items, and
 * PlayWords, Slots and Faces are built on its output.
 */
#pragma once
// Cards written as text in tests: "4 4 A", "10 J Q", "sj bj". Suits are dealt
// in turn so that equal faces stay distinct cards.

#include <sstream>
#include <string>
#include <vector>

#include "model/card.h"
#include "model/seats.h"

namespace tarvo::testing {

inline int FaceOf(const std::string& t) {
  if (t == "J") return 11;
  if (t == "Q") return 12;
  if (t == "K") return 13;
  if (t == "A") return kFaceAce;
  if (t == "2") return kFaceTwo;
  if (t == "sj") return kSmallJoker;
  if (t == "bj") return kBigJoker;
  // Any other token is read as a number, so a misspelt word makes std::stoi throw instead of
  // giving a card.
  return std::stoi(t);
}

inline std::string NameOf(int face) {
  switch (face) {
    case 11:
      return "J";
    case 12:
      return "Q";
    case 13:
      return "K";
    case kFaceAce:
      return "A";
    case kFaceTwo:
      return "2";
    case kSmallJoker:
      return "sj";
    case kBigJoker:
      return "bj";
    default:
      return std::to_string(face);
  }
}

inline std::vector<CardItem> Cards(const std::string& text) {
  std::vector<CardItem> out;
  std::istringstream in(text);
  std::string t;
  int n = 0;
  while (in >> t) {
    int face = FaceOf(t);
    // Suits cycle 1, 2, 4, 8 by token position, so "4 4 A" gets suits 1, 2, 4 and the two fours
    // stay distinct. Jokers always take kDiamonds but still advance n.
    int suit = face >= kSmallJoker ? kDiamonds : 1 << (n % 4);
    // Card ids run from 1 in input order, so "3 4" gives ids 1 and 2.
    out.push_back(MakeCardItem(suit, face, 0, static_cast<int>(out.size()) + 1));
    ++n;
  }
  return out;
}

inline std::vector<int32_t> PlayWords(const std::string& text) {
  std::vector<int32_t> out;
  for (CardItem c : Cards(text)) out.push_back(PlayWord(FaceValueOf(c), SuitMaskOf(c)));
  return out;
}

inline std::vector<CardSlot> Slots(const std::vector<CardItem>& cards) {
  std::vector<CardSlot> out;
  // Each slot's index is the card's position in the given vector.
  for (size_t i = 0; i < cards.size(); ++i) out.push_back({cards[i], static_cast<int16_t>(i)});
  return out;
}

inline std::string Faces(const std::vector<CardItem>& cards) {
  std::string s;
  // A space goes only between names, so an empty vector gives "".
  for (CardItem c : cards) s += (s.empty() ? "" : " ") + NameOf(FaceValueOf(c));
  return s;
}

}  // namespace tarvo::testing
