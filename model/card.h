#pragma once
// The forms of a card: the 32-bit card word of the local hand, the word of the
// play to beat, and the picture number of its face.

#include <cstdint>

namespace tarvo {

// Bits 0-7 suit mask, 8-15 face value, 16-23 sort tag, 24-31 card id.
using CardItem = int32_t;

// Face values: 3..15 for 3..A,2; the jokers skip 16.
inline constexpr int kFaceAce = 14;
inline constexpr int kFaceTwo = 15;
inline constexpr int kSmallJoker = 17;
inline constexpr int kBigJoker = 18;

// Suit masks; jokers carry diamonds.
inline constexpr int kDiamonds = 1;
inline constexpr int kClubs = 2;
inline constexpr int kHearts = 4;
inline constexpr int kSpades = 8;

inline constexpr int kCardBackPicture = 18;

// Fields are read on the word as unsigned: ids of 128 and up make it negative.
constexpr int SuitMaskOf(CardItem c) { return static_cast<int>(static_cast<uint32_t>(c) & 0x0F); }
constexpr int FaceValueOf(CardItem c) {
  return static_cast<int>((static_cast<uint32_t>(c) >> 8) & 0xFF);
}
constexpr int SortTagOf(CardItem c) {
  return static_cast<int>((static_cast<uint32_t>(c) >> 16) & 0xFF);
}
constexpr int CardIdOf(CardItem c) {
  return static_cast<int>((static_cast<uint32_t>(c) >> 24) & 0xFF);
}

constexpr CardItem MakeCardItem(int suitMask, int face, int tag = 0, int id = 0) {
  return static_cast<CardItem>(
      (static_cast<uint32_t>(id & 0xFF) << 24) | (static_cast<uint32_t>(tag & 0xFF) << 16) |
      (static_cast<uint32_t>(face & 0xFF) << 8) | static_cast<uint32_t>(suitMask & 0xFF));
}

// Four bytes of a deal, lowest first.
constexpr CardItem CardItemFromBytes(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
  return MakeCardItem(b0, b1, b2, b3);
}

// The word of the play to beat: face value x 256 + suit mask.
constexpr int32_t PlayWord(int face, int suitMask) { return face * 256 + suitMask; }
constexpr int FaceOfPlayWord(int32_t w) { return (w / 256) % 256; }

constexpr int SuitIndexOf(int suitMask) {
  int n = 0;
  while (suitMask > 1) {
    suitMask /= 2;
    ++n;
  }
  return n;
}

// A face value the deck has. Any suit byte goes with it: its low four bits
// name a suit as a seat byte names a seat (0 reads as diamonds), and a joker
// has no suit at all.
constexpr bool IsDeckFace(int face) {
  return (face >= 3 && face <= kFaceTwo) || face == kSmallJoker || face == kBigJoker;
}

// Picture number of a face; 18 is the card back. The jokers have one picture
// each, whatever suit byte a server gave them.
constexpr int CardFaceId(int suitMask, int face) {
  if (face == kSmallJoker) return 16;
  if (face == kBigJoker) return 17;
  return SuitIndexOf(suitMask & 0x0F) * 16 + face;
}
constexpr int CardFaceId(CardItem c) { return CardFaceId(SuitMaskOf(c), FaceValueOf(c)); }

}  // namespace tarvo
