// The levels of the strategy library: their names, and the easy level as the
// hint's first proposal with its one documented deviation.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "model/deck.h"
#include "rules/play_type.h"
#include "strategy/hint_play.h"
#include "strategy/levels.h"

namespace tarvo::strategy {
namespace {

TEST(StrategyLevels, NamesReadBackAndOthersAreRefused) {
  for (Level l : {Level::Hint, Level::Easy, Level::Normal, Level::Hard})
    EXPECT_EQ(LevelNamed(NameOfLevel(l)), l);
  for (const char* bad : {"", "Hard", "expert", "normal ", "3"})
    EXPECT_FALSE(LevelNamed(bad)) << '"' << bad << '"';
}

// Seeded situations: a hand of 1 to 14 cards, a free lead or a single to beat
// from the cards the hand lacks, and card counts for the others.
struct Situation {
  std::vector<int> hand, toBeat;
  BotTurn turn;
};

Situation Dealt(std::mt19937& rng) {
  std::vector<int> deck(kDeckSize);
  std::iota(deck.begin(), deck.end(), 1);
  std::shuffle(deck.begin(), deck.end(), rng);
  Situation s;
  const int size = 1 + static_cast<int>(rng() % 14);
  s.hand.assign(deck.begin(), deck.begin() + size);
  if (rng() % 3 != 0) s.toBeat = {deck[size]};
  s.turn.hand = s.hand;
  s.turn.toBeat = s.toBeat;
  s.turn.kindToBeat = s.toBeat.empty() ? 0 : kSingle;
  for (int& n : s.turn.cardsLeft) n = 1 + static_cast<int>(rng() % 14);
  s.turn.cardsLeft[0] = size;
  for (auto it = deck.begin() + size + 1; it != deck.end(); ++it) ++s.turn.unseen.n[RankOfId(*it)];
  return s;
}

// Easy plays the hint's first proposal, except that now and then where a
// pass is allowed it passes instead, never when the proposal would take it
// out; leads are always the hint's. The same situation, the same choice.
TEST(EasyLevel, PlaysTheHintsFirstProposalExceptForItsHoldingBack) {
  std::mt19937 rng(20261214);
  int follows = 0, heldBack = 0;
  for (int i = 0; i < 4000; ++i) {
    const Situation s = Dealt(rng);
    const std::vector<int> hint = HintPlay(s.turn);
    const std::vector<int> easy = ChoosePlay(s.turn, Level::Easy);
    EXPECT_EQ(ChoosePlay(s.turn, Level::Easy), easy) << "situation " << i;
    if (s.toBeat.empty()) {
      EXPECT_EQ(easy, hint) << "lead " << i;
      continue;
    }
    ++follows;
    if (easy == hint) continue;
    ++heldBack;
    EXPECT_TRUE(easy.empty()) << "situation " << i << ": a play other than the hint's";
    EXPECT_LT(hint.size(), s.hand.size()) << "situation " << i << ": held back from going out";
  }
  // About one turn in six where a pass is allowed (and the hint has a play).
  EXPECT_GT(heldBack, follows / 20);
  EXPECT_LT(heldBack, follows / 4);
}

// A last card that beats always goes out, even on a turn easy would hold back.
TEST(EasyLevel, NeverHoldsBackTheLastCard) {
  const std::vector<int> toBeat{2};  // a 4
  int holdingBackTurns = 0;
  for (int id = 3; id <= 13; ++id) {  // 5 up to the ace of the first suit
    for (int others = 1; others <= 13; ++others) {
      const std::vector<int> hand{id};
      BotTurn turn;
      turn.hand = hand;
      turn.toBeat = toBeat;
      turn.kindToBeat = kSingle;
      turn.cardsLeft = {1, others, 13, 13};
      holdingBackTurns += EasyHoldsBack(turn);
      EXPECT_EQ(ChoosePlay(turn, Level::Easy), hand) << "card " << id << ", " << others;
    }
  }
  EXPECT_GT(holdingBackTurns, 0);
}

}  // namespace
}  // namespace tarvo::strategy
