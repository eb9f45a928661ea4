/*
 * Checks ClassifyCards on card text written with Cards. A parameterised table covers each shape
 * and its near misses, and further tests cover an over-long hand and suit rotation. ClassifyPlay
 * is checked for storing the type and cards in a ClassifiedPlay, leaving the cards alone on an
 * invalid selection and storing nothing in kClassifyOnly mode.
 */
#include "rules/classify.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "card_notation.h"

namespace tarvo {
namespace {

using testing::Cards;

struct Case {
  const char* cards;
  PlayType type;
};

class Classification : public ::testing::TestWithParam<Case> {};

TEST_P(Classification, ShapeOfSortedCards) {
  const auto& c = GetParam();
  // The text is written in ascending face order, as the cards are expected to be passed.
  EXPECT_EQ(ClassifyCards(Cards(c.cards)), c.type) << c.cards;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Classification,
    ::testing::Values(
        // singles and pairs
        Case{"3", kSingle}, Case{"bj", kSingle}, Case{"2 2", kPair}, Case{"3 3", kPair},
        Case{"7 8", kInvalid}, Case{"sj sj", kInvalid}, Case{"bj bj", kInvalid},
        Case{"sj bj", kJokerPair},
        // three cards: triple, straight, Tarvo
        Case{"3 4 5", kInvalid}, Case{"4 5 6", kStraight}, Case{"Q K A", kStraight},
        Case{"K A 2", kInvalid}, Case{"4 4 A", kTarvo}, Case{"4 A A", kInvalid},
        Case{"4 4 4", kTriple}, Case{"3 3 3", kTriple}, Case{"2 2 2", kTriple},
        Case{"4 4 5", kInvalid},
        // four cards
        Case{"3 3 3 3", kFour}, Case{"5 5 6 6", kInvalid}, Case{"4 5 6 7", kStraight},
        Case{"J Q K A", kStraight}, Case{"Q K A 2", kInvalid}, Case{"3 4 5 6", kInvalid},
        Case{"5 5 5 6", kInvalid},
        // long straights and pair runs
        Case{"4 5 6 7 8 9 10 J Q K A", kStraight}, Case{"3 4 5 6 7", kInvalid},
        Case{"10 J Q K A", kStraight}, Case{"J Q K A 2", kInvalid}, Case{"5 5 6 6 7 7", kPairRun},
        Case{"K K A A 2 2", kInvalid}, Case{"5 5 6 6 8 8", kInvalid}, Case{"3 3 4 4 5 5", kInvalid},
        Case{"4 4 5 5 6 6 7 7 8 8 9 9 10 10", kPairRun}, Case{"5 5 5 6 6 6", kInvalid},
        Case{"5 5 6 6 7 7 8", kInvalid}, Case{"4 5 6 7 9", kInvalid},
        Case{"5 5 5 5 6", kInvalid},  // no shapes with attached cards
        Case{"", kInvalid}));

TEST(Classification, FifteenCardsAreInvalidWhateverTheyAre) {
  // The first eleven cards alone form a straight; the added four make the selection invalid
  // whatever its shape.
  EXPECT_EQ(ClassifyCards(Cards("4 5 6 7 8 9 10 J Q K A 4 5 6 7")), kInvalid);
}

TEST(Classification, SuitsNeverChangeTheResult) {
  const char* samples[] = {"7 7", "4 5 6 7", "5 5 6 6 7 7", "4 4 A", "9 9 9 9"};
  for (const char* s : samples) {
    auto cards = Cards(s);
    PlayType expected = ClassifyCards(cards);
    for (int rot = 1; rot < 4; ++rot) {
      for (auto& c : cards) {
        // Shifting the mask left moves each card one suit on: 1→2→4→8, and 16 wraps back to 1.
        int suit = SuitMaskOf(c) << 1;
        c = MakeCardItem(suit > 8 ? 1 : suit, FaceValueOf(c), 0, CardIdOf(c));
      }
      EXPECT_EQ(ClassifyCards(cards), expected) << s;
    }
  }
}

TEST(Classification, RecordsTypeAndCardsUnlessOnlyClassifying) {
  ClassifiedPlay rec;
  auto pair = Cards("9 9");
  EXPECT_EQ(ClassifyPlay(0, pair, rec), kPair);
  EXPECT_EQ(rec.type, kPair);
  ASSERT_EQ(rec.count, 2);
  EXPECT_EQ(rec.cards[0], pair[0]);
  EXPECT_EQ(rec.cards[1], pair[1]);

  // An invalid selection stores type 0 and leaves the previous cards.
  EXPECT_EQ(ClassifyPlay(0, Cards("7 9"), rec), kInvalid);
  EXPECT_EQ(rec.type, kInvalid);
  EXPECT_EQ(rec.cards[0], pair[0]);
  EXPECT_EQ(rec.count, 2);

  // Mode 100 records nothing.
  EXPECT_EQ(ClassifyPlay(kClassifyOnly, Cards("5 6 7"), rec), kStraight);
  // The type is still the kInvalid left by the previous call, showing nothing was stored.
  EXPECT_EQ(rec.type, kInvalid);
}

}  // namespace
}  // namespace tarvo
