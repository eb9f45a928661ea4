// Who acts for a seat the table plays itself: the stand-in for a seat out of
// time, and the server player at the hint level.

#include "server/seat_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tarvo::server {
namespace {

using strategy::BotTurn;

// Deck ids of the first suit: 1 is its 3, 2 its 4, 11 its king.
constexpr int kThree = 1, kFour = 2, kFive = 3, kNine = 7, kKing = 11;
constexpr int kFiveOfSecondSuit = 16;

BotTurn TurnOf(const std::vector<int>& hand, const std::vector<int>& toBeat = {},
               bool answerStep = false) {
  BotTurn turn;
  turn.hand = hand;
  turn.toBeat = toBeat;
  turn.kindToBeat = toBeat.empty() ? 0 : 1;
  turn.answerStep = answerStep;
  return turn;
}

TEST(StandIn, PassesWhereAPassIsAllowed) {
  const std::vector<int> hand{kThree, kFour, kKing};
  const std::vector<int> toBeat{kNine + 13};
  EXPECT_TRUE(StandIn().Choose(TurnOf(hand, toBeat)).empty());
  EXPECT_TRUE(StandIn().Choose(TurnOf(hand, {}, true)).empty());
}

TEST(StandIn, LeadsTheLowestCardWhereTheThreeRanksHighest) {
  const std::vector<int> hand{kThree, kKing, kFour};
  EXPECT_EQ(StandIn().Choose(TurnOf(hand)), std::vector<int>{kFour});
}

TEST(HintLevelPlayer, LeadsTheHintsFirstProposal) {
  const std::vector<int> hand{kNine, kFive, kFiveOfSecondSuit};
  std::vector<int> lead = MakeServerPlayer(strategy::Level::Hint)->Choose(TurnOf(hand));
  std::sort(lead.begin(), lead.end());
  EXPECT_EQ(lead, (std::vector<int>{kFive, kFiveOfSecondSuit}));
}

}  // namespace
}  // namespace tarvo::server
