/*
 * Checks the two hand sorts: ArrangeMarked orders slots highest first, moves the marked cards of
 * each Tarvo to the front, and reports the Tarvo marks, the joker pairs and where each card came
 * from. ArrangePlain sorts by face and suit alone. Hands are written in card notation, turned into
 * slots with Cards and Slots, and read back as face strings through CardsOf and Faces.
 */
#include "rules/arrange.h"

#include <gtest/gtest.h>

#include "card_notation.h"

namespace tarvo {
namespace {

using testing::Cards;
using testing::Faces;
using testing::Slots;

// Drops each slot's image, so that only the card order is compared.
std::vector<CardItem> CardsOf(const std::vector<CardSlot>& slots) {
  std::vector<CardItem> out;
  for (const auto& s : slots) out.push_back(s.card);
  return out;
}

// One small and one big joker together count as one bothJokers.
TEST(Arrangement, HighestFirstWithThreesAndJokersAboveTheTwo) {
  auto slots = Slots(Cards("4 2 3 K sj A bj 10"));
  Arrangement a = ArrangeMarked(slots);
  EXPECT_EQ(Faces(CardsOf(slots)), "bj sj 3 2 A K 10 4");
  EXPECT_EQ(a.tarvoMarks, 0);
  EXPECT_EQ(a.bothJokers, 1);
}

TEST(Arrangement, EqualFacesOrderSpadesHeartsClubsDiamonds) {
  std::vector<CardSlot> slots = Slots({MakeCardItem(kClubs, 9), MakeCardItem(kSpades, 9),
                                       MakeCardItem(kDiamonds, 9), MakeCardItem(kHearts, 9)});
  ArrangePlain(slots);
  EXPECT_EQ(SuitMaskOf(slots[0].card), kSpades);
  EXPECT_EQ(SuitMaskOf(slots[1].card), kHearts);
  EXPECT_EQ(SuitMaskOf(slots[2].card), kClubs);
  EXPECT_EQ(SuitMaskOf(slots[3].card), kDiamonds);
}

struct MarkCase {
  const char* hand;
  const char* arranged;
  int tarvoMarks;
  int bothJokers;
};

// A Tarvo takes two 4s and an ace. "4 4 A A 4 4" holds two of them, and three 4s hold only one.
// bothJokers is 1 only for exactly two jokers of either kind; three or four jokers give 0.
TEST(Arrangement, Marks) {
  const MarkCase cases[] = {
      {"4 4 A A 4 4", "A A 4 4 4 4", 2, 0},      // two Tarvo marks, all six in front
      {"K 4 4 4 A A 9", "A 4 4 A K 9 4", 1, 0},  // three 4s are not four: one mark
      {"4 A 2 3", "3 2 A 4", 0, 0},              // one 4 is not a Tarvo
      {"sj bj 5", "bj sj 5", 0, 1},
      {"sj sj 5", "sj sj 5", 0, 1},        // any two jokers
      {"sj bj sj 5", "bj sj sj 5", 0, 0},  // three jokers
      {"sj bj sj bj", "bj bj sj sj", 0, 0},
      {"4 4 A sj bj 3", "A 4 4 bj sj 3", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hand);
    auto slots = Slots(Cards(c.hand));
    Arrangement a = ArrangeMarked(slots);
    EXPECT_EQ(Faces(CardsOf(slots)), c.arranged);
    EXPECT_EQ(a.tarvoMarks, c.tarvoMarks);
    EXPECT_EQ(a.bothJokers, c.bothJokers);
  }
}

// The marked cards lead, the ace with id 4 first. The third 4 (id 3) is unmarked, so it goes last,
// after the unmarked ace with id 5.
TEST(Arrangement, TheMarkedCardsAreTheFirstTwoFoursAndFirstAce) {
  auto cards = Cards("4 4 4 A A");  // ids 1..5 in this order
  auto slots = Slots(cards);
  ArrangeMarked(slots);
  // Marked: 4 (id 1), 4 (id 2), A (id 4); they lead, sorted among themselves.
  EXPECT_EQ(CardIdOf(slots[0].card), 4);
  EXPECT_EQ(FaceValueOf(slots[1].card), 4);
  EXPECT_EQ(FaceValueOf(slots[2].card), 4);
  EXPECT_NE(CardIdOf(slots[1].card), 3);
  EXPECT_NE(CardIdOf(slots[2].card), 3);
  EXPECT_EQ(CardIdOf(slots[3].card), 5);
  EXPECT_EQ(CardIdOf(slots[4].card), 3);
}

// The low four bits of the sort tag are scratch for the arrangement and must be zero after either
// sort.
TEST(Arrangement, TagBitsAreClearedAfterTheSort) {
  auto slots = Slots(Cards("3 4 4 A sj bj 9"));
  ArrangeMarked(slots);
  for (const auto& s : slots) EXPECT_EQ(SortTagOf(s.card) & 0x0F, 0) << FaceValueOf(s.card);
  auto plain = Slots(Cards("3 sj 2 bj"));
  ArrangePlain(plain);
  EXPECT_EQ(Faces(CardsOf(plain)), "bj sj 3 2");
  for (const auto& s : plain) EXPECT_EQ(SortTagOf(s.card) & 0x0F, 0);
}

TEST(Arrangement, PlainSortIgnoresTarvo) {
  auto slots = Slots(Cards("4 K 4 A"));
  Arrangement a = ArrangePlain(slots);
  EXPECT_EQ(Faces(CardsOf(slots)), "A K 4 4");
  EXPECT_EQ(a.tarvoMarks, 0);
}

// from[i] is the old index of the card now at i. Sorting "5 9 7" into "9 7 5" gives from = {1, 2,
// 0}, while the image indices stay with their positions.
TEST(Arrangement, PicturesStayWithPositionsAndTheMoveIsReported) {
  auto slots = Slots(Cards("5 9 7"));  // images 0, 1, 2
  Arrangement a = ArrangeMarked(slots);
  EXPECT_EQ(Faces(CardsOf(slots)), "9 7 5");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(slots[i].image, i);
  // The 5 stood at 0 and is now at 2: a raised 5 stays raised at position 2.
  EXPECT_EQ(a.from[0], 1);
  EXPECT_EQ(a.from[1], 2);
  EXPECT_EQ(a.from[2], 0);
}

// The 0x20 tag lies outside the low four bits and survives. It also ranks the 5 ahead of the
// higher 9, so a received tag outweighs the face.
TEST(Arrangement, ReceivedTagsTakePartInTheSort) {
  // A deal tag above the marks' bits is not the arrangement's to clear.
  std::vector<CardSlot> slots = Slots({MakeCardItem(1, 5, 0x20), MakeCardItem(1, 9)});
  ArrangeMarked(slots);
  EXPECT_EQ(FaceValueOf(slots[0].card), 5);
  EXPECT_EQ(SortTagOf(slots[0].card), 0x20);
}

}  // namespace
}  // namespace tarvo
