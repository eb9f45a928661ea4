/*
 * Tests the hints that pick cards to propose: FollowHint answers a previous play of a given kind,
 * and LeadHint proposes a lead. Each press calls the hint with the same HintMemory, which carries
 * marks, a cursor and counts from press to press, so a run of calls shows the whole cycle of
 * proposals. A proposal names positions in the arranged hand, and the helpers turn those positions
 * back into faces sorted by value. A random property test checks every proposal with the beat test
 * under the same offers.
 */
#include "rules/hint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "card_notation.h"
#include "model/deck.h"
#include "rules/arrange.h"
#include "rules/beat.h"
#include "rules/classify.h"

namespace tarvo {
namespace {

using testing::Cards;
using testing::Faces;
using testing::PlayWords;
using testing::Slots;

// A hand in display order, as the deal leaves it.
std::vector<CardSlot> Hand(const std::string& text) {
  auto slots = Slots(Cards(text));
  // Proposals index this arranged order, so a test must read them from the same vector it gave the
  // hint.
  ArrangeMarked(slots);
  return slots;
}

std::vector<CardItem> Proposed(const std::vector<CardSlot>& hand, const HintProposal& p) {
  std::vector<CardItem> out;
  for (uint8_t pos : p.Positions()) out.push_back(hand[pos].card);
  // Sorting by face value makes the face string independent of the order the positions were listed
  // in; the stable sort keeps equal faces in proposal order.
  std::stable_sort(out.begin(), out.end(),
                   [](CardItem a, CardItem b) { return FaceValueOf(a) < FaceValueOf(b); });
  return out;
}

// Faces proposed by successive presses; "pass" for a press that passes.
std::vector<std::string> Presses(const std::string& hand, int kind, const std::string& last,
                                 int presses, AnswerFlags answer = {}) {
  auto slots = Hand(hand);
  // A fresh memory for each call of Presses, so its first iteration is always a first press.
  HintMemory m;
  std::vector<std::string> out;
  auto words = PlayWords(last);
  for (int i = 0; i < presses; ++i) {
    HintProposal p = FollowHint(slots, kind, words, answer, m);
    out.push_back(p.pass ? "pass" : Faces(Proposed(slots, p)));
  }
  return out;
}

using Seq = std::vector<std::string>;

TEST(FollowHint, SingleCyclesLoneCardsThenSplitsThenRestarts) {
  // Against a 9, the lone K and 2 come first, then the 10 pair is split, then the cycle restarts
  // at K; the 4 is too low to be proposed.
  EXPECT_EQ(Presses("4 9 10 10 K 2", kSingle, "9", 5), (Seq{"K", "2", "10", "K", "2"}));
}

TEST(FollowHint, ForkComesFirstWhenOffered) {
  AnswerFlags fork;
  fork.ForkOffered = true;
  // Only with ForkOffered is the 7 pair that matches the led 7 proposed, and it comes before the
  // lone cards.
  EXPECT_EQ(Presses("7 7 9 J", kSingle, "7", 4, fork), (Seq{"7 7", "9", "J", "7 7"}));
  EXPECT_EQ(Presses("7 7 9 J", kSingle, "7", 2), (Seq{"9", "J"}));
}

TEST(FollowHint, PairMaySplitATripleThenOffersItAsABomb) {
  // The triple is split into a pair first, then offered whole, then the cycle restarts.
  EXPECT_EQ(Presses("6 6 6 8", kPair, "5 5", 3), (Seq{"6 6", "6 6 6", "6 6"}));
}

TEST(FollowHint, FourIsNeverSplitAgainstATripleButWholeAgainstASingle) {
  EXPECT_EQ(Presses("9 9 9 9 5", kTriple, "7 7 7", 2), (Seq{"9 9 9 9", "9 9 9 9"}));
  // Against a single, one 9 is split off before the four is offered whole; against a triple only
  // the whole four appears.
  EXPECT_EQ(Presses("9 9 9 9 5", kSingle, "7", 3), (Seq{"9", "9 9 9 9", "9"}));
}

TEST(FollowHint, FourThreesPassEvenWithATarvo) {
  EXPECT_EQ(Presses("4 4 A 9", kFour, "3 3 3 3", 2), (Seq{"pass", "pass"}));
  // The same 4 4 A passes against four 3s but beats four 2s.
  EXPECT_EQ(Presses("4 4 A 9", kFour, "2 2 2 2", 2), (Seq{"4 4 A", "4 4 A"}));
}

TEST(FollowHint, NothingOnTheFirstPressPasses) {
  EXPECT_EQ(Presses("4 5", kSingle, "bj", 1), (Seq{"pass"}));
  // A tarvo against a tarvo finds nothing on any press, so every press passes.
  EXPECT_EQ(Presses("4 4 A", kTarvo, "4 4 A", 3), (Seq{"pass", "pass", "pass"}));
  EXPECT_EQ(Presses("4 4 A", kHook, "7", 1), (Seq{"pass"}));
}

TEST(FollowHint, HookIsTheLoneCardOfTheForksValue) {
  AnswerFlags hook;
  hook.HookOffered = true;
  EXPECT_EQ(Presses("7 9", kFork, "7 7", 3, hook), (Seq{"7", "7", "7"}));
  // A hook needs a lone card of the fork's value and the HookOffered flag; without either, the
  // press passes.
  EXPECT_EQ(Presses("9 9", kFork, "7 7", 2, hook), (Seq{"pass", "pass"}));
  EXPECT_EQ(Presses("7 9", kFork, "7 7", 1), (Seq{"pass"}));
}

TEST(FollowHint, StraightsOfTheSameLengthThenPairRunThenBombs) {
  // Straights of length three climb from 5 6 7 to 9 10 J, then the pair run, then the 2 triple,
  // then the cycle restarts at 5 6 7.
  EXPECT_EQ(
      Presses("5 6 7 8 9 9 10 10 J J 2 2 2", kStraight, "4 5 6", 8),
      (Seq{"5 6 7", "6 7 8", "7 8 9", "8 9 10", "9 10 J", "9 9 10 10 J J", "2 2 2", "5 6 7"}));
}

TEST(FollowHint, PairRunOfTheSameLengthThenJokersThenFours) {
  EXPECT_EQ(Presses("6 6 7 7 8 8 9 9 sj bj 5 5 5 5", kPairRun, "5 5 6 6 7 7", 5),
            (Seq{"6 6 7 7 8 8", "7 7 8 8 9 9", "sj bj", "5 5 5 5", "6 6 7 7 8 8"}));
}

TEST(FollowHint, JokerPairOnlyFallsToFoursAndTarvo) {
  // Only fours and the tarvo beat a joker pair, and the two alternate.
  EXPECT_EQ(Presses("8 8 8 8 4 4 A", kJokerPair, "sj bj", 3), (Seq{"8 8 8 8", "4 4 A", "8 8 8 8"}));
}

// Out of turn only the fork may answer a single, but the hint's later stages
// still propose lone cards and bombs, which the beat test refuses.
TEST(FollowHint, OutOfTurnOfferLaterProposalsAreRefusedByTheBeatTest) {
  AnswerFlags outOfTurn;
  outOfTurn.OutOfTurn = outOfTurn.ForkOffered = true;
  auto slots = Hand("7 7 9 9 9");
  HintMemory m;
  auto words = PlayWords("7");
  Seq got;
  std::vector<bool> accepted;
  for (int i = 0; i < 3; ++i) {
    HintProposal p = FollowHint(slots, kSingle, words, outOfTurn, m);
    auto mine = Proposed(slots, p);
    // Each check gets a copy of the offers, so every proposal is judged against the same flags.
    AnswerFlags f = outOfTurn;
    got.push_back(Faces(mine));
    accepted.push_back(BeatsCurrent(mine, ClassifyCards(mine), words, kSingle, f));
  }
  EXPECT_EQ(got, (Seq{"7 7", "9", "9 9 9"}));
  // Only the fork is accepted out of turn; the lone 9 and the 9 triple are refused.
  EXPECT_EQ(accepted, (std::vector<bool>{true, false, false}));
}

TEST(FollowHint, RestartThatFindsNothingEnds) {
  // Presses left over from a turn without a play or pass: the press is a later
  // one, finds nothing, restarts once, finds nothing again and passes.
  auto slots = Hand("4 5");
  HintMemory m;
  m.HintPresses = 3;
  // A nonzero mark and press count make the call a later press within a cycle.
  m.HintMarkA = 9;
  HintProposal p = FollowHint(slots, kSingle, PlayWords("bj"), {}, m);
  EXPECT_TRUE(p.pass);
  EXPECT_EQ(p.count, 0);
  // The restart clears the mark, and the press is still counted, giving 4.
  EXPECT_EQ(m.HintMarkA, 0);
  EXPECT_EQ(m.HintPresses, 4);
}

TEST(FollowHint, ProposalsAgainstASingleAreCounted) {
  auto slots = Hand("9 J");
  HintMemory m;
  FollowHint(slots, kSingle, PlayWords("5"), {}, m);
  FollowHint(slots, kSingle, PlayWords("5"), {}, m);
  EXPECT_EQ(m.HintProposals, 2);
  HintMemory pairs;
  FollowHint(Hand("9 9"), kPair, PlayWords("5 5"), {}, pairs);
  // A pair answer leaves the count of proposals against a single at zero.
  EXPECT_EQ(pairs.HintProposals, 0);
}

TEST(LeadHint, GroupsFromTheLowEndThenWraps) {
  auto slots = Hand("4 4 4 5 9 9");
  HintMemory m;
  Seq got;
  for (int i = 0; i < 4; ++i) got.push_back(Faces(Proposed(slots, LeadHint(slots, m))));
  // Groups of equal faces come from the low end; after the last group the cursor wraps to the
  // first.
  EXPECT_EQ(got, (Seq{"4 4 4", "5", "9 9", "4 4 4"}));
}

TEST(LeadHint, GroupsGrowOnlyAmongTheSixLowestCards) {
  auto slots = Hand("4 5 6 7 8 9 9 K");
  HintMemory m;
  m.HintCursor = 5;  // the sixth-lowest card, a 9, equal to the seventh
  EXPECT_EQ(Faces(Proposed(slots, LeadHint(slots, m))), "9");
  // The group stays a lone 9, since the equal seventh card lies beyond the six lowest, and the
  // cursor moves on by one.
  EXPECT_EQ(m.HintCursor, 6);
}

TEST(LeadHint, CursorBeyondTheHandDoesNothing) {
  auto slots = Hand("4 5");
  HintMemory m;
  m.HintCursor = 2;
  HintProposal p = LeadHint(slots, m);
  EXPECT_EQ(p.count, 0);
  EXPECT_FALSE(p.pass);
  // A cursor past the end yields an empty proposal, which is not a pass, and the cursor stays
  // where it was.
  EXPECT_EQ(m.HintCursor, 2);
}

TEST(LeadHint, FourEqualCardsAreOneGroupAndShortHandsStayInside) {
  auto slots = Hand("7 7 7 7 Q");
  HintMemory m;
  EXPECT_EQ(Faces(Proposed(slots, LeadHint(slots, m))), "7 7 7 7");
  EXPECT_EQ(Faces(Proposed(slots, LeadHint(slots, m))), "Q");
  // After Q the cursor wraps to 0; a one-card hand proposes its card.
  EXPECT_EQ(m.HintCursor, 0);
  auto one = Hand("A");
  HintMemory m1;
  EXPECT_EQ(Faces(Proposed(one, LeadHint(one, m1))), "A");
}

// Random hands against random plays: every proposal must be a legal play
// under the same offers, never repeat a card, and repeated presses must come
// back to the first proposal.
TEST(FollowHintProperty, ProposalsAreLegalAndCycle) {
  // A fixed seed makes every run deal the same hands.
  std::mt19937 rng(20261213);
  std::vector<CardItem> deck = FullDeck();

  const char* plays[] = {"5",         "9",          "A",           "2",
                         "3",         "bj",         "4 4",         "10 10",
                         "2 2",       "3 3",        "4 5 6",       "8 9 10 J",
                         "4 5 6 7 8", "10 J Q K A", "5 5 6 6 7 7", "9 9 10 10 J J Q Q",
                         "6 6 6",     "3 3 3",      "sj bj",       "7 7 7 7",
                         "2 2 2 2"};
  int proposalsChecked = 0;
  for (int round = 0; round < 3000; ++round) {
    std::shuffle(deck.begin(), deck.end(), rng);
    auto slots = Slots(std::vector<CardItem>(deck.begin(), deck.begin() + 14));
    ArrangeMarked(slots);
    std::string play = plays[rng() % std::size(plays)];
    auto playCards = Cards(play);
    int kind = ClassifyCards(playCards);
    ASSERT_NE(kind, kInvalid) << play;
    auto words = PlayWords(play);
    AnswerFlags offers;
    // A fork can only be offered against a single, so it is drawn by coin only when the play is a
    // single.
    offers.ForkOffered = kind == kSingle && rng() % 2;  // a fork offered inside the turn

    HintMemory m;
    std::string first;
    bool cycled = false;
    // At most 40 presses; the loop stops as soon as the first proposal returns.
    for (int press = 0; press < 40 && !cycled; ++press) {
      HintProposal p = FollowHint(slots, kind, words, offers, m);
      if (p.pass) {
        EXPECT_EQ(press, 0) << "only a first press passes when a proposal exists";
        break;
      }
      std::set<uint8_t> distinct(p.positions.begin(), p.positions.begin() + p.count);
      // A repeated position would make the set smaller than the count.
      ASSERT_EQ(distinct.size(), static_cast<size_t>(p.count));
      auto mine = Proposed(slots, p);
      std::string faces = Faces(mine);
      PlayType t = ClassifyCards(mine);
      AnswerFlags f = offers;
      ASSERT_NE(t, kInvalid) << faces << " against " << play;
      ASSERT_TRUE(BeatsCurrent(mine, t, words, kind, f)) << faces << " against " << play;
      ++proposalsChecked;
      // Marks only rise within a cycle: the first proposal comes back only
      // when the cycle restarts.
      if (press == 0)
        first = faces;
      else
        cycled = faces == first;
    }
    if (!first.empty()) {
      // A first proposal existed, so the cycle must close within the 40 presses.
      EXPECT_TRUE(cycled) << "no cycle against " << play;
    }
  }
  // The rounds together must yield more proposals than there are rounds.
  EXPECT_GT(proposalsChecked, 3000);
}

}  // namespace
}  // namespace tarvo
