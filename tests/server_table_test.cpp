// The reference server's table logic, driven in process with a recording
// outbox and a stepped clock.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "protocol/login_frame.h"
#include "server/cards.h"
#include "server/table.h"

namespace tarvo::server {
namespace {

struct Outbox : TableOutbox {
  std::map<ConnId, std::vector<Frame>> sent;
  std::set<ConnId> closed;
  std::vector<std::string> log;
  void Send(ConnId c, const Frame& f) override { sent[c].push_back(f); }
  void Close(ConnId c) override { closed.insert(c); }
  void Log(const std::string& line) override { log.push_back(line); }
  std::vector<Frame> Of(ConnId c, uint8_t cmd) {
    std::vector<Frame> out;
    for (const auto& f : sent[c])
      if (f[3] == cmd) out.push_back(f);
    return out;
  }
};

int64_t TotalCoins(Accounts& a) {
  int64_t sum = 0;
  for (auto& acc : a.All()) sum += acc.coins;
  return sum;
}

TEST(ServerSoak, ThousandBotHandsEndInSettlementAndConserveCoins) {
  Accounts accounts;
  Outbox out;
  TableConfig cfg;
  cfg.botDelayMs = 0;
  Table table(0, cfg, accounts, 20261213, out);
  table.AddBots(4);
  const int64_t before = TotalCoins(accounts);
  int64_t now = 0;
  int steps = 0;
  while (table.HandsSettled() < 1000 && steps < 2'000'000) {
    table.Tick(now);
    now += 10;
    ++steps;
  }
  EXPECT_EQ(table.HandsSettled(), 1000) << table.ShortState();
  EXPECT_EQ(TotalCoins(accounts) + table.TaxCollected(), before);
  EXPECT_GT(table.TaxCollected(), 0);
  // No hand waits for a timer: every bot step makes progress.
  EXPECT_LT(steps, 1000 * 200);
}

class TableTest : public ::testing::Test {
 protected:
  TableTest() {
    for (const char* name : {"ann", "bob", "cy", "dee"}) {
      Account a;
      a.account = name;
      a.ticket = std::string("t-") + name;
      a.nickname = name;
      a.coins = 10000;
      accounts.Add(a);
    }
  }
  Frame Login(const std::string& name, const std::string& ticket, uint8_t cmd = 18) {
    Frame f = *BuildLoginFrame(name, ticket);
    f[3] = cmd;
    return f;
  }
  void SeatAll() {
    const char* names[] = {"ann", "bob", "cy", "dee"};
    for (int i = 0; i < 4; ++i)
      table.OnFrame(i, Login(names[i], std::string("t-") + names[i]), now);
  }
  void ReadyAll() {
    for (int i = 0; i < 4; ++i) {
      Frame r = MakeFrame(16, 0);
      r[15] = 1;
      table.OnFrame(i, r, now);
    }
  }
  Frame Play(const std::vector<int>& ids, uint8_t kind = 2) {
    Frame f = MakeFrame(7, 0);
    f[15] = kind;
    f[17] = static_cast<uint8_t>(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) f[20 + i] = static_cast<uint8_t>(ids[i]);
    return f;
  }
  Accounts accounts;
  Outbox out;
  TableConfig cfg;
  Table table{0, cfg, accounts, 7, out};
  int64_t now = 0;
};

TEST_F(TableTest, LoginAcceptedAndRefused) {
  table.OnFrame(0, Login("ann", "t-ann"), now);
  ASSERT_FALSE(out.Of(0, 18).empty());
  EXPECT_EQ(out.Of(0, 18)[0][15], 1);
  table.OnFrame(1, Login("bob", "wrong"), now);
  EXPECT_EQ(out.Of(1, 18)[0][15], 3);
  EXPECT_TRUE(out.closed.count(1));
  table.OnFrame(2, Login("nobody", "x"), now);
  EXPECT_NE(out.Of(2, 18)[0][15], 1);
  EXPECT_EQ(table.Seated(), 1);
}

TEST_F(TableTest, SeatingFramesGoToEveryone) {
  SeatAll();
  for (int c = 0; c < 4; ++c) {
    auto infos = out.Of(c, 20);
    std::set<int> described;
    for (const auto& f : infos) {
      EXPECT_EQ(f[6], 1 << c);  // the recipient's own seat
      described.insert(f[226]);
    }
    EXPECT_EQ(described, (std::set<int>{1, 2, 4, 8})) << c;
  }
}

TEST_F(TableTest, ReadyThenDealFourteenFourteenThirteenThirteen) {
  SeatAll();
  ReadyAll();
  EXPECT_EQ(out.Of(0, 23).size(), 4u);
  std::set<int> ids;
  int fourteens = 0;
  for (int c = 0; c < 4; ++c) {
    auto deals = out.Of(c, 1);
    ASSERT_EQ(deals.size(), 1u);
    const Frame& d = deals[0];
    const int n = d[8];
    EXPECT_EQ(d[12] + d[13] + d[14] + d[15], 54);
    fourteens += n == 14;
    for (int k = 0; k < n; ++k) {
      const int id = d[19 + 4 * k];
      ids.insert(id);
      EXPECT_EQ(d[17 + 4 * k], FaceOfId(id));
      EXPECT_EQ(d[16 + 4 * k], SuitMaskOfId(id));
    }
  }
  EXPECT_EQ(ids.size(), 54u);
  EXPECT_EQ(fourteens, 2);
  EXPECT_TRUE(table.HandInProgress());
}

TEST_F(TableTest, IllegalPlaysAreRefusedAndTheTurnAskedAgain) {
  SeatAll();
  ReadyAll();
  const int seat = table.Expected();
  ASSERT_GE(seat, 0);
  const auto& hand = table.HandOf(seat);
  const size_t turnsBefore = out.Of(seat, 6).size();
  int notHeld = 1;
  while (std::find(hand.begin(), hand.end(), notHeld) != hand.end()) ++notHeld;
  table.OnFrame(seat, Play({notHeld}), now);           // a card it does not hold
  table.OnFrame(seat, Play({hand[0], hand[0]}), now);  // the same card twice
  table.OnFrame(seat, Play({}, 1), now);               // a pass on a free lead
  Frame bad = Play({hand[0]});
  bad[17] = 40;  // an impossible count
  table.OnFrame(seat, bad, now);
  EXPECT_EQ(out.Of(seat, 6).size(), turnsBefore + 4);
  EXPECT_EQ(table.Expected(), seat);
  EXPECT_EQ(table.HandOf(seat).size(), hand.size());
  table.OnFrame((seat + 1) % 4, Play({table.HandOf((seat + 1) % 4)[0]}), now);  // out of turn
  EXPECT_EQ(table.Expected(), seat);
  Frame unknown = MakeFrame(99, 0);
  table.OnFrame(seat, unknown, now);
  EXPECT_TRUE(table.HandInProgress());
}

TEST_F(TableTest, ChatIsRelayedPublicAndPrivate) {
  SeatAll();
  Frame line = MakeFrame(19, 0);
  line[16] = 'h';
  line[17] = 'i';
  table.OnFrame(0, line, now);
  for (int c = 0; c < 4; ++c) {
    ASSERT_EQ(out.Of(c, 19).size(), 1u) << c;
    EXPECT_EQ(out.Of(c, 19)[0][6], 1);
    EXPECT_EQ(out.Of(c, 19)[0][16], 'h');
  }
  line[11] = 4;  // to seat 2 only, echoed to the sender
  table.OnFrame(0, line, now);
  EXPECT_EQ(out.Of(0, 19).size(), 2u);
  EXPECT_EQ(out.Of(2, 19).size(), 2u);
  EXPECT_EQ(out.Of(1, 19).size(), 1u);
  EXPECT_EQ(out.Of(3, 19).size(), 1u);
}

TEST_F(TableTest, DepartureMidHandEndsTheHand) {
  SeatAll();
  ReadyAll();
  Frame leave = MakeFrame(16, 0);
  leave[15] = 0;
  table.OnFrame(2, leave, now);
  EXPECT_FALSE(table.HandInProgress());
  auto departures = out.Of(0, 16);
  ASSERT_EQ(departures.size(), 1u);
  EXPECT_EQ(departures[0][15], 1);
  EXPECT_EQ(departures[0][6], 0x0B);
  ASSERT_EQ(out.Of(0, 21).size(), 1u);
  EXPECT_EQ(out.Of(0, 21)[0][16], 'c');
}

TEST_F(TableTest, ReconnectNeedsTheTicketAndTheLastToken) {
  SeatAll();
  ReadyAll();
  const Frame lastToAnn = out.sent[0].back();
  table.OnDisconnect(0, now);
  EXPECT_TRUE(table.HandInProgress());
  // Wrong token.
  Frame wrong = Login("ann", "t-ann", 28);
  wrong[260] = static_cast<uint8_t>(lastToAnn[260] + 1);
  wrong[261] = lastToAnn[261];
  table.OnFrame(10, wrong, now);
  EXPECT_EQ(out.Of(10, 29)[0][15], 0);
  EXPECT_TRUE(out.closed.count(10));
  // Right token.
  Frame right = Login("ann", "t-ann", 28);
  right[260] = lastToAnn[260];
  right[261] = lastToAnn[261];
  table.OnFrame(11, right, now);
  ASSERT_EQ(out.Of(11, 29).size(), 1u);
  EXPECT_EQ(out.Of(11, 29)[0][15], 1);
  auto again = out.Of(11, 6);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0][48], 1);  // the current turn shown again
  EXPECT_EQ(table.SeatOfConn(11), 0);
}

TEST_F(TableTest, DroppedSeatIsPlayedForByTheTimerAndHeldSeventySeconds) {
  SeatAll();
  ReadyAll();
  const int seat = table.Expected();
  const int64_t dropped = now;
  table.OnDisconnect(seat, now);
  now += (cfg.turnSeconds + cfg.graceSeconds) * 1000 + 10;
  table.Tick(now);
  EXPECT_NE(table.Expected(), seat);  // it led its lowest card
  table.Tick(dropped + 70'000);
  EXPECT_EQ(table.Seated(), 4);
  table.Tick(dropped + 80'000);
  EXPECT_EQ(table.Seated(), 3);
}

}  // namespace
}  // namespace tarvo::server

namespace tarvo::server {
namespace {

constexpr int Id(int face, int suitIndex) {
  return face == kSmallJoker ? 53 : face == kBigJoker ? 54 : 1 + suitIndex * 13 + (face - 3);
}

class DealtTable : public TableTest {
 protected:
  void Start(std::array<std::vector<int>, 4> hands, int leader) {
    SeatAll();
    table.StartHand(std::move(hands), leader, now);
  }
  Frame LastTurn(int conn) { return out.Of(conn, 6).back(); }
};

TEST_F(DealtTable, ForkOfferedOutOfTurnThenHookOfferedAndTaken) {
  Start({std::vector<int>{Id(7, 0), Id(9, 0)},
         {Id(10, 0), Id(11, 0)},
         {Id(7, 1), Id(7, 2), Id(12, 0)},
         {Id(7, 3), Id(13, 0)}},
        0);
  table.OnFrame(0, Play({Id(7, 0)}), now);
  Frame offer = LastTurn(2);
  EXPECT_EQ(offer[11], 4);  // seat 2 is asked
  EXPECT_EQ(offer[14], 1);  // fork
  EXPECT_EQ(offer[15], 0);  // out of turn: an answer step
  table.OnFrame(2, Play({Id(7, 1), Id(7, 2)}, 8), now);
  Frame hookOffer = LastTurn(3);
  EXPECT_EQ(hookOffer[6], 4);   // the fork was played by seat 2
  EXPECT_EQ(hookOffer[18], 9);  // as a fork
  EXPECT_EQ(hookOffer[11], 8);  // seat 3 holds the fourth 7
  EXPECT_EQ(hookOffer[14], 2);  // hook
  table.OnFrame(3, Play({Id(7, 3)}, 16), now);
  Frame after = LastTurn(0);
  EXPECT_EQ(after[18], 10);  // a hook
  EXPECT_EQ(after[15], 1);   // it ends the trick
  EXPECT_EQ(after[11], 8);   // the hooker leads
  EXPECT_EQ(table.Expected(), 3);
}

TEST_F(DealtTable, ForkInsideTheOrdinaryTurnAndDeclines) {
  Start({std::vector<int>{Id(7, 0), Id(9, 0)},
         {Id(7, 1), Id(7, 2), Id(11, 0)},
         {Id(12, 0), Id(12, 1)},
         {Id(13, 0), Id(13, 1)}},
        0);
  table.OnFrame(0, Play({Id(7, 0)}), now);
  Frame offer = LastTurn(1);
  EXPECT_EQ(offer[11], 2);
  EXPECT_EQ(offer[14], 1);
  EXPECT_EQ(offer[15], 2);             // the next seat anyway: inside its turn
  table.OnFrame(1, Play({}, 4), now);  // declined
  EXPECT_EQ(table.Expected(), 2);
  EXPECT_EQ(LastTurn(0)[17], 0);
}

TEST_F(DealtTable, SettlementBlocksFollowTheScoring) {
  const int64_t coinsBefore = accounts.Find("ann")->coins;
  Start({std::vector<int>{Id(9, 0)},
         {Id(kSmallJoker, 0), Id(kBigJoker, 0), Id(5, 0)},  // both jokers kept, nothing played: x4
         {Id(4, 0), Id(4, 1), Id(14, 0)},                   // a Tarvo kept, nothing played: x4
         {Id(6, 0), Id(8, 1)}},                             // nothing played: x2
        0);
  table.OnFrame(0, Play({Id(9, 0)}), now);
  auto settlements = out.Of(1, 9);
  ASSERT_EQ(settlements.size(), 1u);
  const Frame& f = settlements[0];
  EXPECT_EQ((f[8] << 24) | (f[9] << 16) | (f[10] << 8) | f[11], 100);
  auto block = [&](int s) { return f.begin() + 16 + 52 * s; };
  auto le8 = [&](int s, int off) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v * 256 + block(s)[off + i];
    return v;
  };
  const int mult[4] = {1, 4, 4, 2};
  const uint64_t paid[4] = {0, 400, 400, 200};
  for (int s = 1; s < 4; ++s) {
    EXPECT_EQ(block(s)[0], 0);
    EXPECT_EQ(block(s)[2], mult[s]) << s;
    EXPECT_EQ(block(s)[3], 1 << s);
    EXPECT_EQ(block(s)[32], 0);
    EXPECT_EQ(le8(s, 41), paid[s]) << s;
    EXPECT_EQ((block(s)[50] << 8) | block(s)[51], static_cast<int>(paid[s]));
  }
  EXPECT_EQ(block(1)[1], 3);  // the cards still held are shown
  EXPECT_EQ(block(1)[5], kSmallJoker);
  EXPECT_EQ(block(0)[0], 1);
  EXPECT_EQ(block(0)[32], 1);
  EXPECT_EQ(le8(0, 41), 970u);  // 1000 less 3 % tax
  EXPECT_EQ(accounts.Find("ann")->coins, coinsBefore + 970);
  EXPECT_EQ(le8(0, 33), static_cast<uint64_t>(coinsBefore + 970));
  EXPECT_EQ(block(0)[49], LevelOfCoins(coinsBefore + 970));
  EXPECT_EQ(table.TaxCollected(), 30);
  EXPECT_FALSE(table.HandInProgress());
}

TEST_F(DealtTable, ATableThatClosesSaysSoToEveryone) {
  TableConfig closing;
  closing.closeAfterHands = 1;
  Table t(1, closing, accounts, 3, out);
  const char* names[] = {"ann", "bob", "cy", "dee"};
  for (int i = 0; i < 4; ++i) t.OnFrame(20 + i, Login(names[i], std::string("t-") + names[i]), now);
  t.StartHand({std::vector<int>{Id(9, 0)}, {Id(5, 0)}, {Id(6, 0)}, {Id(8, 0)}}, 0, now);
  t.OnFrame(20, Play({Id(9, 0)}), now);
  for (int c = 20; c < 24; ++c) {
    ASSERT_EQ(out.Of(c, 22).size(), 1u) << c;
    EXPECT_TRUE(out.closed.count(c));
  }
  EXPECT_EQ(t.Seated(), 0);
}

TEST_F(DealtTable, TrickEndsWhenTheOthersPassAndItsWinnerLeads) {
  Start({std::vector<int>{Id(9, 0), Id(5, 0)},
         {Id(10, 0), Id(6, 0)},
         {Id(12, 0), Id(6, 1)},
         {Id(13, 0), Id(6, 2)}},
        0);
  table.OnFrame(0, Play({Id(9, 0)}), now);
  table.OnFrame(1, Play({Id(10, 0)}), now);
  table.OnFrame(2, Play({}, 1), now);
  table.OnFrame(3, Play({}, 1), now);
  EXPECT_EQ(table.Expected(), 0);
  table.OnFrame(0, Play({}, 1), now);
  Frame lead = LastTurn(1);
  EXPECT_EQ(lead[15], 1);
  EXPECT_EQ(lead[11], 2);  // seat 1 won the trick and leads
  EXPECT_EQ(table.Expected(), 1);
}

}  // namespace
}  // namespace tarvo::server

namespace tarvo::server {
namespace {

// Random frames from seated players, in and out of a hand, never break the
// table: it keeps its cards, keeps answering and finishes hands.
TEST(ServerRobustness, RandomFramesFromClientsAreRefusedWithoutHarm) {
  Accounts accounts;
  for (const char* name : {"ann", "bob"}) {
    Account a;
    a.account = name;
    a.ticket = "t";
    a.coins = 1'000'000;
    accounts.Add(a);
  }
  struct Quiet : TableOutbox {
    void Send(ConnId, const Frame&) override {}
    void Close(ConnId) override {}
    void Log(const std::string&) override {}
  } out;
  TableConfig cfg;
  cfg.botDelayMs = 0;
  Table table(0, cfg, accounts, 99, out);
  table.AddBots(2);
  for (int c = 0; c < 2; ++c) {
    Frame login = *BuildLoginFrame(c == 0 ? "ann" : "bob", "t");
    table.OnFrame(c, login, 0);
    Frame ready = MakeFrame(16, 0);
    ready[15] = 1;
    table.OnFrame(c, ready, 0);
  }
  std::mt19937 rng(5);
  int64_t now = 0;
  for (int i = 0; i < 200'000; ++i) {
    Frame f{};
    const int shape = static_cast<int>(rng() % 4);
    for (auto& b : f) b = static_cast<uint8_t>(shape == 0 ? rng() : (rng() % 8 == 0 ? rng() : 0));
    if (shape > 0) f[3] = static_cast<uint8_t>(std::array{7, 16, 19, 24, 28, 18}[rng() % 6]);
    if (f[3] == 16) f[15] = 1;  // stay at the table: ready, not leave
    const ConnId from = static_cast<ConnId>(rng() % 2);
    table.OnFrame(from, f, now);
    table.Tick(now += 50);
    std::set<int> held;
    size_t total = 0;
    for (int s = 0; s < 4; ++s) {
      total += table.HandOf(s).size();
      held.insert(table.HandOf(s).begin(), table.HandOf(s).end());
      for (int id : table.HandOf(s)) ASSERT_TRUE(ValidId(id));
    }
    if (table.HandInProgress()) {
      ASSERT_EQ(held.size(), total) << "a card in two hands";
    }
  }
  EXPECT_GT(table.HandsSettled(), 0);  // the timers and bots carried hands through the noise
}

}  // namespace
}  // namespace tarvo::server
