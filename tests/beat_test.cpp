/*
 * Table tests of BeatsCurrent. Each case classifies its own cards with ClassifyCards, sets the
 * offer flags on an AnswerFlags, and checks both the verdict against the current play (given as
 * words with a type) and the ForkUsed and HookUsed flags that the call leaves. Two further tests
 * show that used flags stick, and that empty plays never win.
 */
#include "rules/beat.h"

#include <gtest/gtest.h>

#include "card_notation.h"
#include "rules/classify.h"

namespace tarvo {
namespace {

using testing::Cards;
using testing::PlayWords;

// set becomes OutOfTurn, fork becomes ForkOffered, and hook becomes HookOffered.
struct Offer {
  bool set = false, fork = false, hook = false;
};

struct Case {
  const char* mine;
  const char* current;
  int currentType;
  bool beats;
  // The defaults mean no offer, with neither used flag expected.
  Offer offer = {};
  bool forkUsed = false;
  bool hookUsed = false;
};

class BeatTable : public ::testing::TestWithParam<Case> {};

TEST_P(BeatTable, Decides) {
  const Case& c = GetParam();
  auto mine = Cards(c.mine);
  PlayType t = ClassifyCards(mine);
  // BeatsCurrent needs the type of my play, so an unclassifiable hand stops the case here.
  ASSERT_NE(t, kInvalid) << c.mine;
  AnswerFlags f;
  f.OutOfTurn = c.offer.set;
  f.ForkOffered = c.offer.fork;
  f.HookOffered = c.offer.hook;
  EXPECT_EQ(BeatsCurrent(mine, t, PlayWords(c.current), c.currentType, f), c.beats)
      << c.mine << " on " << c.current;
  // The flags are checked in every case, so an ordinary beat must leave both of them false.
  EXPECT_EQ(f.ForkUsed, c.forkUsed);
  EXPECT_EQ(f.HookUsed, c.hookUsed);
}

const Offer kForkOffer{false, true, false};
const Offer kForkOutOfTurn{true, true, false};
const Offer kHookOffer{false, false, true};

// Out of turn with a fork offered, only the pair equal to the single is accepted: "7 7" on a 7
// wins, while "9 9 9" or an "8" lose. Types 11 and 0 fall outside the known kinds, and nothing
// beats them.
INSTANTIATE_TEST_SUITE_P(
    Plays, BeatTable,
    ::testing::Values(
        // singles: a 3 above the 2, below the jokers
        Case{"3", "2", kSingle, true}, Case{"3", "A", kSingle, true},
        Case{"2", "3", kSingle, false}, Case{"sj", "3", kSingle, true},
        Case{"bj", "sj", kSingle, true}, Case{"sj", "bj", kSingle, false},
        Case{"7", "7", kSingle, false}, Case{"4 4 4", "bj", kSingle, true},
        Case{"sj bj", "bj", kSingle, true}, Case{"4 4 A", "bj", kSingle, true},
        Case{"9 9", "5", kSingle, false},
        // pairs
        Case{"3 3", "2 2", kPair, true}, Case{"2 2", "3 3", kPair, false},
        Case{"8 8 8", "2 2", kPair, true}, Case{"4 5 6", "2 2", kPair, false},
        // straights: same count, first card higher; any pair run or bomb
        Case{"5 6 7", "4 5 6", kStraight, true}, Case{"4 5 6 7", "4 5 6", kStraight, false},
        Case{"4 5 6", "5 6 7", kStraight, false},
        Case{"4 4 5 5 6 6", "10 J Q K A", kStraight, true},
        Case{"4 4 4", "10 J Q K A", kStraight, true},
        // pair runs
        Case{"6 6 7 7 8 8", "5 5 6 6 7 7", kPairRun, true},
        Case{"6 6 7 7 8 8 9 9", "5 5 6 6 7 7", kPairRun, false},
        Case{"9 9 9", "5 5 6 6 7 7", kPairRun, false}, Case{"sj bj", "5 5 6 6 7 7", kPairRun, true},
        // triples and the joker pair
        Case{"3 3 3", "2 2 2", kTriple, true}, Case{"2 2 2", "3 3 3", kTriple, false},
        Case{"sj bj", "A A A", kTriple, true}, Case{"9 9 9", "sj bj", kJokerPair, false},
        Case{"5 5 5 5", "sj bj", kJokerPair, true},
        // fours and the Tarvo
        Case{"3 3 3 3", "2 2 2 2", kFour, true}, Case{"2 2 2 2", "3 3 3 3", kFour, false},
        Case{"4 4 A", "3 3 3 3", kFour, true}, Case{"sj bj", "5 5 5 5", kFour, false},
        Case{"4 4 A", "sj bj", kJokerPair, true}, Case{"3 3 3 3", "4 4 A", kTarvo, false},
        Case{"sj bj", "4 4 A", kTarvo, false},
        // fork: only when offered; out of turn only the fork
        Case{"7 7", "7", kSingle, true, kForkOffer, true}, Case{"7 7", "7", kSingle, false},
        Case{"8 8", "7", kSingle, false, kForkOffer},
        Case{"7 7", "7", kSingle, true, kForkOutOfTurn, true},
        Case{"9 9 9", "7", kSingle, false, kForkOutOfTurn},
        Case{"8", "7", kSingle, false, kForkOutOfTurn},
        // hook: a single of the fork's value, only when offered
        Case{"7", "7 7", kFork, true, kHookOffer, false, true}, Case{"7", "7 7", kFork, false},
        Case{"8", "7 7", kFork, false, kHookOffer}, Case{"4 4 A", "7 7", kFork, false, kHookOffer},
        // nothing beats a hook or an unknown kind
        Case{"4 4 A", "7", kHook, false}, Case{"4 4 A", "7", 11, false},
        Case{"4 4 A", "7", 0, false}));

// The used flags start out true, the beat fails, and they stay true, so BeatsCurrent only ever
// sets them.
TEST(BeatTest, UsedFlagsAreNeverCleared) {
  AnswerFlags f;
  f.ForkUsed = f.HookUsed = true;
  auto mine = Cards("9");
  EXPECT_FALSE(BeatsCurrent(mine, kSingle, PlayWords("10"), kSingle, f));
  EXPECT_TRUE(f.ForkUsed);
  EXPECT_TRUE(f.HookUsed);
}

// An empty play on either side gives false.
TEST(BeatTest, EmptyPlaysNeverBeat) {
  AnswerFlags f;
  EXPECT_FALSE(BeatsCurrent({}, kSingle, PlayWords("4"), kSingle, f));
  EXPECT_FALSE(BeatsCurrent(Cards("5"), kSingle, {}, kSingle, f));
}

}  // namespace
}  // namespace tarvo
