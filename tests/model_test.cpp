/*
 * Checks the model's seat and card helpers: seat indexes, where a seat is drawn relative to the
 * local seat, and how a raw seat byte is cut to one seat. It then checks card words built from
 * four deal bytes, face picture numbers, the faces in the full deck, and the play word.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/card.h"
#include "model/deck.h"
#include "model/seats.h"
#include "model/table_state.h"

namespace tarvo {
namespace {

TEST(Seats, SeatIndexOfCountsHalvings) {
  struct Case {
    int mask, index;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 2}, {8, 3}};
  for (auto c : cases) EXPECT_EQ(SeatIndexOf(c.mask), c.index) << c.mask;
}

TEST(Seats, ViewPositionsFollowTheLocalSeat) {
  // Local seat 2 (mask 4): the seats after it go left, top, right.
  EXPECT_EQ(ViewPosOf(8, 4), 1);
  EXPECT_EQ(ViewPosOf(1, 4), 2);
  EXPECT_EQ(ViewPosOf(2, 4), 3);
  EXPECT_EQ(ViewPosOf(4, 4), 0);
}

TEST(Seats, ASeatByteReadsAsOneSeat) {
  struct Case {
    int byte, mask;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {6, 4}, {8, 8}, {15, 8}, {0x12, 2}};
  for (auto c : cases) EXPECT_EQ(OneSeatMaskOf(c.byte), c.mask) << c.byte;
}

TEST(Seats, HighBitsOfASeatByteAreIgnored) {
  EXPECT_EQ(ViewPosOf(0x14, 1), 2);  // 0x14 & 15 = 4, seat 2
  TableState s;
  s.Seats[0].seatMask = 1;
  EXPECT_EQ(s.ViewPosOf(0x14), 2);
}

TEST(Cards, FacePictures) {
  EXPECT_EQ(CardFaceId(kDiamonds, kSmallJoker), 16);
  EXPECT_EQ(CardFaceId(kDiamonds, kBigJoker), 17);
  // Face numbers are suit index times 16 plus face value: spades 10 gives 3 * 16 + 10 = 58, and
  // hearts two gives 2 * 16 + 15 = 47, so the two's face value is 15.
  EXPECT_EQ(CardFaceId(kSpades, 10), 58);
  EXPECT_EQ(CardFaceId(kDiamonds, 3), 3);
  EXPECT_EQ(CardFaceId(kHearts, kFaceTwo), 47);
}

TEST(Cards, JokersShowTheirFaceWhateverTheirSuitByte) {
  for (int suit : {0, kClubs, kHearts, kSpades, 3, 15}) {
    EXPECT_EQ(CardFaceId(suit, kSmallJoker), CardFaceId(kDiamonds, kSmallJoker)) << suit;
    EXPECT_EQ(CardFaceId(suit, kBigJoker), CardFaceId(kDiamonds, kBigJoker)) << suit;
  }
}

TEST(Cards, SuitBytesNamingNoSingleSuitReadAsTheirSuitIndex) {
  EXPECT_EQ(CardFaceId(0, 9), CardFaceId(kDiamonds, 9));
  // The suit byte 3 reads as clubs and 12 as spades, just as 0 reads as diamonds.
  EXPECT_EQ(CardFaceId(3, 9), CardFaceId(kClubs, 9));
  EXPECT_EQ(CardFaceId(12, 9), CardFaceId(kSpades, 9));
}

TEST(Cards, DeckFacesAreTheFacesOfTheFullDeck) {
  std::set<int> faces;
  for (CardItem c : FullDeck()) faces.insert(FaceValueOf(c));
  for (int face = 0; face < 256; ++face)
    EXPECT_EQ(IsDeckFace(face), faces.count(face) == 1) << face;
}

TEST(Cards, CardWordFromDealBytes) {
  CardItem c = CardItemFromBytes(0x01, 0x0E, 0x00, 0x2A);
  EXPECT_EQ(SuitMaskOf(c), kDiamonds);
  EXPECT_EQ(FaceValueOf(c), kFaceAce);
  EXPECT_EQ(SortTagOf(c), 0);
  EXPECT_EQ(CardIdOf(c), 42);
  EXPECT_EQ(CardFaceId(c), 14);
}

TEST(Cards, HighCardIdsKeepTheirFields) {
  // An id of 0xC8 sets the word's top bit, so the word is negative, yet every field still reads
  // back unchanged.
  CardItem c = CardItemFromBytes(0x08, 0x05, 0x03, 0xC8);  // id 200: a negative word
  EXPECT_LT(c, 0);
  EXPECT_EQ(CardIdOf(c), 200);
  EXPECT_EQ(FaceValueOf(c), 5);
  EXPECT_EQ(SuitMaskOf(c), kSpades);
  EXPECT_EQ(SortTagOf(c), 3);
}

TEST(Cards, PlayWord) {
  // The face goes in the high byte and the suit in the low byte: 10 * 256 + 8.
  EXPECT_EQ(PlayWord(10, kSpades), 10 * 256 + 8);
  EXPECT_EQ(FaceOfPlayWord(PlayWord(kBigJoker, kDiamonds)), kBigJoker);
}

}  // namespace
}  // namespace tarvo
