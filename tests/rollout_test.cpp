// The look-ahead's play-out against the reference server's table: from the
// same deal, four normal players play the same hand to the same end, forks,
// hooks and passes included.

#include "strategy/rollout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "model/deck.h"
#include "server/table.h"
#include "strategy/bot_strategy.h"

namespace tarvo::server {
namespace {

struct QuietOutbox : TableOutbox {
  void Send(ConnId, const Frame&) override {}
  void Close(ConnId) override {}
  void Log(const std::string&) override {}
};

std::array<std::vector<int>, 4> Dealt(std::mt19937& rng) {
  std::vector<int> deck(kDeckSize);
  std::iota(deck.begin(), deck.end(), 1);
  std::shuffle(deck.begin(), deck.end(), rng);
  std::array<std::vector<int>, 4> hands;
  for (int s = 0, at = 0; s < 4; ++s) {
    const int n = s < 2 ? 14 : 13;
    hands[s].assign(deck.begin() + at, deck.begin() + at + n);
    at += n;
  }
  return hands;
}

// The leader's first play as a normal player at the table chooses it.
std::vector<int> FirstLead(const std::array<std::vector<int>, 4>& hands, int leader) {
  strategy::BotTurn t;
  t.hand = hands[leader];
  t.seat = leader;
  for (int s = 0; s < 4; ++s) {
    t.cardsLeft[s] = static_cast<int>(hands[s].size());
    if (s != leader)
      for (int id : hands[s]) ++t.unseen.n[strategy::RankOfId(id)];
  }
  return strategy::ChooseBotPlay(t);
}

TEST(PlayOut, EndsWhereTheTableEndsTheSameHand) {
  std::mt19937 rng(4242);
  for (int hand = 0; hand < 60; ++hand) {
    const auto hands = Dealt(rng);
    const int leader = hand % 4;
    Accounts accounts;
    QuietOutbox out;
    TableConfig cfg;
    cfg.botDelayMs = 0;
    cfg.botReadySeconds = 1000;  // no second deal before the first hand is read
    Table table(0, cfg, accounts, 1, out);
    table.AddBots(4, strategy::Level::Normal);
    table.StartHand(hands, leader, 0);
    for (int64_t now = 0; table.HandsSettled() == 0 && now < 100000; now += 10) table.Tick(now);
    ASSERT_EQ(table.HandsSettled(), 1) << "hand " << hand;
    int tableWinner = -1;
    for (int s = 0; s < 4; ++s)
      if (table.HandOf(s).empty()) tableWinner = s;

    strategy::Position p;
    p.hands = hands;
    p.expect = leader;
    EXPECT_EQ(strategy::PlayOut(p, FirstLead(hands, leader)), tableWinner) << "hand " << hand;
  }
}

TEST(PlayOut, AFirstPlayTheTableWouldRefuseHasNoWinner) {
  std::mt19937 rng(7);
  strategy::Position p;
  p.hands = Dealt(rng);
  const int notHeld = p.hands[1].front();
  EXPECT_EQ(strategy::PlayOut(p, {}), -1) << "a pass on a free lead";
  EXPECT_EQ(strategy::PlayOut(p, {notHeld}), -1) << "a card of another seat";
  EXPECT_GE(strategy::PlayOut(p, {p.hands[0].front()}), 0) << "a single from the hand";
}

}  // namespace
}  // namespace tarvo::server
