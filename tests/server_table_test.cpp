// The reference server's table logic, driven in process with a recording
// outbox and a stepped clock.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "protocol/login_frame.h"
#include "protocol/messages.h"
#include "rules/play_type.h"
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
  std::vector<Frame> Of(ConnId c, Cmd cmd) {
    std::vector<Frame> out;
    for (const auto& f : sent[c])
      if (CommandOf(f) == cmd) out.push_back(f);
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
  Frame Login(const std::string& name, const std::string& ticket, bool reconnect = false) {
    return LoginMsg{.reconnect = reconnect, .account = name, .ticket = ticket}.Encode();
  }
  void SeatAll() {
    const char* names[] = {"ann", "bob", "cy", "dee"};
    for (int i = 0; i < 4; ++i)
      table.OnFrame(i, Login(names[i], std::string("t-") + names[i]), now);
  }
  void ReadyAll() {
    for (int i = 0; i < 4; ++i) table.OnFrame(i, ReadyMsg{.ready = true}.Encode(), now);
  }
  Frame Play(const std::vector<int>& ids, PlayAnswer answer = PlayAnswer::Play) {
    return PlayMsg{.answer = answer, .cardIds = {ids.begin(), ids.end()}}.Encode();
  }
  Accounts accounts;
  Outbox out;
  TableConfig cfg;
  Table table{0, cfg, accounts, 7, out};
  int64_t now = 0;
};

TEST_F(TableTest, LoginAcceptedAndRefused) {
  auto result = [&](ConnId c) { return LoginReplyMsg::Decode(out.Of(c, Cmd::Login).at(0)).result; };
  table.OnFrame(0, Login("ann", "t-ann"), now);
  ASSERT_FALSE(out.Of(0, Cmd::Login).empty());
  EXPECT_EQ(result(0), kLoginAccepted);
  table.OnFrame(1, Login("bob", "wrong"), now);
  EXPECT_EQ(result(1), kLoginVerifyFailed);
  EXPECT_TRUE(out.closed.count(1));
  table.OnFrame(2, Login("nobody", "x"), now);
  EXPECT_NE(result(2), kLoginAccepted);
  EXPECT_EQ(table.Seated(), 1);
}

TEST_F(TableTest, SeatingFramesGoToEveryone) {
  SeatAll();
  for (int c = 0; c < 4; ++c) {
    std::set<int> described;
    for (const auto& f : out.Of(c, Cmd::PlayerInfo)) {
      const PlayerInfoMsg info = PlayerInfoMsg::Decode(f);
      EXPECT_EQ(info.localSeatMask, 1 << c);  // the recipient's own seat
      described.insert(info.seatMask);
    }
    EXPECT_EQ(described, (std::set<int>{1, 2, 4, 8})) << c;
  }
}

TEST_F(TableTest, ReadyThenDealFourteenFourteenThirteenThirteen) {
  SeatAll();
  ReadyAll();
  EXPECT_EQ(out.Of(0, Cmd::PlayerReady).size(), 4u);
  std::set<int> ids;
  int fourteens = 0;
  for (int c = 0; c < 4; ++c) {
    auto deals = out.Of(c, Cmd::Deal);
    ASSERT_EQ(deals.size(), 1u);
    const DealMsg d = DealMsg::Decode(deals[0]);
    EXPECT_EQ(d.seatCounts[0] + d.seatCounts[1] + d.seatCounts[2] + d.seatCounts[3], 54);
    EXPECT_EQ(d.cards.size(), d.count);
    fourteens += d.count == 14;
    for (CardItem card : d.cards) {
      const int id = CardIdOf(card);
      ids.insert(id);
      EXPECT_EQ(FaceValueOf(card), FaceOfId(id));
      EXPECT_EQ(SuitMaskOf(card), SuitMaskOfId(id));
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
  const size_t turnsBefore = out.Of(seat, Cmd::Turn).size();
  int notHeld = 1;
  while (std::find(hand.begin(), hand.end(), notHeld) != hand.end()) ++notHeld;
  table.OnFrame(seat, Play({notHeld}), now);             // a card it does not hold
  table.OnFrame(seat, Play({hand[0], hand[0]}), now);    // the same card twice
  table.OnFrame(seat, Play({}, PlayAnswer::Pass), now);  // a pass on a free lead
  std::vector<int> tooMany(40, 0);                       // an impossible count
  tooMany[0] = hand[0];
  table.OnFrame(seat, Play(tooMany), now);
  EXPECT_EQ(out.Of(seat, Cmd::Turn).size(), turnsBefore + 4);
  EXPECT_EQ(table.Expected(), seat);
  EXPECT_EQ(table.HandOf(seat).size(), hand.size());
  table.OnFrame((seat + 1) % 4, Play({table.HandOf((seat + 1) % 4)[0]}), now);  // out of turn
  EXPECT_EQ(table.Expected(), seat);
  table.OnFrame(seat, FrameOf(static_cast<Cmd>(99), 0), now);
  EXPECT_TRUE(table.HandInProgress());
}

TEST_F(TableTest, ChatIsRelayedPublicAndPrivate) {
  SeatAll();
  ChatMsg line{.text = "hi 你好"};
  table.OnFrame(0, line.Encode(), now);
  for (int c = 0; c < 4; ++c) {
    ASSERT_EQ(out.Of(c, Cmd::Chat).size(), 1u) << c;
    const ChatMsg relayed = ChatMsg::Decode(out.Of(c, Cmd::Chat)[0]);
    EXPECT_EQ(relayed.sender, 1);
    EXPECT_EQ(relayed.text, line.text);
  }
  line.target = 4;  // to seat 2 only, echoed to the sender
  table.OnFrame(0, line.Encode(), now);
  EXPECT_EQ(out.Of(0, Cmd::Chat).size(), 2u);
  EXPECT_EQ(out.Of(2, Cmd::Chat).size(), 2u);
  EXPECT_EQ(out.Of(1, Cmd::Chat).size(), 1u);
  EXPECT_EQ(out.Of(3, Cmd::Chat).size(), 1u);
}

TEST_F(TableTest, DepartureMidHandEndsTheHand) {
  SeatAll();
  ReadyAll();
  table.OnFrame(2, ReadyMsg{.ready = false}.Encode(), now);
  EXPECT_FALSE(table.HandInProgress());
  auto departures = out.Of(0, Cmd::ReadyOrDeparture);
  ASSERT_EQ(departures.size(), 1u);
  const DepartureMsg departure = DepartureMsg::Decode(departures[0]);
  EXPECT_EQ(departure.kind, static_cast<uint8_t>(DepartureKind::SeatLeft));
  EXPECT_EQ(departure.present, 0x0B);
  ASSERT_EQ(out.Of(0, Cmd::UserLeft).size(), 1u);
  EXPECT_EQ(UserLeftMsg::Decode(out.Of(0, Cmd::UserLeft)[0]).account, "cy");
}

TEST_F(TableTest, ReconnectNeedsTheTicketAndTheLastToken) {
  SeatAll();
  ReadyAll();
  const Frame lastToAnn = out.sent[0].back();
  table.OnDisconnect(0, now);
  EXPECT_TRUE(table.HandInProgress());
  // Wrong token.
  auto reply = [&](ConnId c) {
    return ReconnectReplyMsg::Decode(out.Of(c, Cmd::ReconnectReply).at(0)).result;
  };
  const EchoToken token = EchoOf(lastToAnn);
  const EchoToken other{static_cast<uint8_t>(token.b0 + 1), token.b1};
  table.OnFrame(10, WithEcho(Login("ann", "t-ann", true), other), now);
  EXPECT_EQ(reply(10), 0);
  EXPECT_TRUE(out.closed.count(10));
  // Right token.
  table.OnFrame(11, WithEcho(Login("ann", "t-ann", true), token), now);
  ASSERT_EQ(out.Of(11, Cmd::ReconnectReply).size(), 1u);
  EXPECT_EQ(reply(11), 1);
  auto again = out.Of(11, Cmd::Turn);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_TRUE(TurnMsg::Decode(again[0]).redisplay);  // the current turn shown again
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
  TurnMsg LastTurn(int conn) { return TurnMsg::Decode(out.Of(conn, Cmd::Turn).back()); }
};

TEST_F(DealtTable, ForkOfferedOutOfTurnThenHookOfferedAndTaken) {
  Start({std::vector<int>{Id(7, 0), Id(9, 0)},
         {Id(10, 0), Id(11, 0)},
         {Id(7, 1), Id(7, 2), Id(12, 0)},
         {Id(7, 3), Id(13, 0)}},
        0);
  table.OnFrame(0, Play({Id(7, 0)}), now);
  const TurnMsg offer = LastTurn(2);
  EXPECT_EQ(offer.next, 4);  // seat 2 is asked
  EXPECT_EQ(offer.option, kOptionFork);
  EXPECT_EQ(offer.phase, kPhaseAnswerStep);  // out of turn
  table.OnFrame(2, Play({Id(7, 1), Id(7, 2)}, PlayAnswer::Fork), now);
  const TurnMsg hookOffer = LastTurn(3);
  EXPECT_EQ(hookOffer.actor, 4);  // the fork was played by seat 2
  EXPECT_EQ(hookOffer.kind, kFork);
  EXPECT_EQ(hookOffer.next, 8);    // seat 3 holds the fourth 7
  EXPECT_EQ(hookOffer.option, 2);  // hook
  table.OnFrame(3, Play({Id(7, 3)}, PlayAnswer::Hook), now);
  const TurnMsg after = LastTurn(0);
  EXPECT_EQ(after.kind, kHook);
  EXPECT_TRUE(StartsNewTrick(after.phase));
  EXPECT_EQ(after.next, 8);  // the hooker leads
  EXPECT_EQ(table.Expected(), 3);
}

TEST_F(DealtTable, ForkInsideTheOrdinaryTurnAndDeclines) {
  Start({std::vector<int>{Id(7, 0), Id(9, 0)},
         {Id(7, 1), Id(7, 2), Id(11, 0)},
         {Id(12, 0), Id(12, 1)},
         {Id(13, 0), Id(13, 1)}},
        0);
  table.OnFrame(0, Play({Id(7, 0)}), now);
  const TurnMsg offer = LastTurn(1);
  EXPECT_EQ(offer.next, 2);
  EXPECT_EQ(offer.option, kOptionFork);
  EXPECT_EQ(offer.phase, 2);  // the next seat anyway: inside its turn
  table.OnFrame(1, Play({}, PlayAnswer::DeclineFork), now);
  EXPECT_EQ(table.Expected(), 2);
  EXPECT_EQ(LastTurn(0).count, 0);
}

TEST_F(DealtTable, SettlementBlocksFollowTheScoring) {
  const int64_t coinsBefore = accounts.Find("ann")->coins;
  Start({std::vector<int>{Id(9, 0)},
         {Id(kSmallJoker, 0), Id(kBigJoker, 0), Id(5, 0)},  // both jokers kept, nothing played: x4
         {Id(4, 0), Id(4, 1), Id(14, 0)},                   // a Tarvo kept, nothing played: x4
         {Id(6, 0), Id(8, 1)}},                             // nothing played: x2
        0);
  table.OnFrame(0, Play({Id(9, 0)}), now);
  auto settlements = out.Of(1, Cmd::Settlement);
  ASSERT_EQ(settlements.size(), 1u);
  const SettlementMsg sheet = SettlementMsg::Decode(settlements[0]);
  EXPECT_EQ(sheet.stake, 100u);
  const auto& block = sheet.blocks;
  const int mult[4] = {1, 4, 4, 2};
  const uint64_t paid[4] = {0, 400, 400, 200};
  for (int s = 1; s < 4; ++s) {
    EXPECT_FALSE(block[s].first);
    EXPECT_EQ(block[s].multiplier, mult[s]) << s;
    EXPECT_EQ(block[s].seatMask, 1 << s);
    EXPECT_EQ(block[s].won, 0);
    EXPECT_EQ(block[s].finalAmount, paid[s]) << s;
    EXPECT_EQ(block[s].handScore, paid[s]);
  }
  EXPECT_EQ(block[1].remainingCount, 3);  // the cards still held are shown
  EXPECT_EQ(block[1].remaining.at(0).face, kSmallJoker);
  EXPECT_TRUE(block[0].first);
  EXPECT_EQ(block[0].won, 1);
  EXPECT_EQ(block[0].finalAmount, 970u);  // 1000 less 3 % tax
  EXPECT_EQ(accounts.Find("ann")->coins, coinsBefore + 970);
  EXPECT_EQ(block[0].runningTotal, static_cast<uint64_t>(coinsBefore + 970));
  EXPECT_EQ(block[0].level, LevelOfCoins(coinsBefore + 970));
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
    ASSERT_EQ(out.Of(c, Cmd::TableClosed).size(), 1u) << c;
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
  table.OnFrame(2, Play({}, PlayAnswer::Pass), now);
  table.OnFrame(3, Play({}, PlayAnswer::Pass), now);
  EXPECT_EQ(table.Expected(), 0);
  table.OnFrame(0, Play({}, PlayAnswer::Pass), now);
  const TurnMsg lead = LastTurn(1);
  EXPECT_TRUE(StartsNewTrick(lead.phase));
  EXPECT_EQ(lead.next, 2);  // seat 1 won the trick and leads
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
    table.OnFrame(c, ReadyMsg{.ready = true}.Encode(), 0);
  }
  std::mt19937 rng(5);
  int64_t now = 0;
  for (int i = 0; i < 200'000; ++i) {
    Frame f{};
    const int shape = static_cast<int>(rng() % 4);
    for (auto& b : f) b = static_cast<uint8_t>(shape == 0 ? rng() : (rng() % 8 == 0 ? rng() : 0));
    if (shape > 0) {
      const Cmd cmd = std::array{Cmd::Play,      Cmd::ReadyOrDeparture, Cmd::Chat,
                                 Cmd::KeepAlive, Cmd::ReconnectLogin,   Cmd::Login}[rng() % 6];
      f[kCommandOffset] = static_cast<uint8_t>(cmd);
    }
    // Stay at the table: ready, not leave.
    if (CommandOf(f) == Cmd::ReadyOrDeparture) f = ReadyMsg{.ready = true}.Encode();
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

namespace tarvo::server {
namespace {

// Connections the server lets go, and connections that hold on without playing
// by the rules.
class HostileTest : public TableTest {
 protected:
  EchoToken TokenOf(ConnId c) { return EchoOf(out.sent[c].back()); }
  uint8_t LoginResult(ConnId c) {
    return LoginReplyMsg::Decode(out.Of(c, Cmd::Login).at(0)).result;
  }
  uint8_t ReconnectResult(ConnId c) {
    return ReconnectReplyMsg::Decode(out.Of(c, Cmd::ReconnectReply).at(0)).result;
  }
  Frame Reconnect(EchoToken token) { return WithEcho(Login("ann", "t-ann", true), token); }
  size_t LinesAbout(ConnId c) {
    const std::string tag = "connection " + std::to_string(c) + " ";
    return std::count_if(out.log.begin(), out.log.end(),
                         [&](const std::string& l) { return l.rfind(tag, 0) == 0; });
  }
};

TEST_F(HostileTest, ACutDuringAHandHoldsTheSeatForItsReconnect) {
  SeatAll();
  ReadyAll();
  const EchoToken token = TokenOf(0);
  table.Cut(0, "sent too much", now);
  EXPECT_TRUE(out.closed.count(0));
  EXPECT_TRUE(table.HandInProgress());
  EXPECT_EQ(table.Seated(), 4);
  EXPECT_EQ(table.SeatOfConn(0), -1);
  table.OnFrame(10, Reconnect(token), now);
  EXPECT_EQ(ReconnectResult(10), 1);
  EXPECT_EQ(table.SeatOfConn(10), 0);
}

TEST_F(HostileTest, ACutBetweenHandsFreesTheSeatAndTheAccountMayComeBack) {
  SeatAll();
  table.Cut(0, "sent too much", now);
  EXPECT_TRUE(out.closed.count(0));
  EXPECT_EQ(table.Seated(), 3);
  ASSERT_EQ(out.Of(1, Cmd::UserLeft).size(), 1u);
  table.OnFrame(10, Login("ann", "t-ann"), now);
  EXPECT_EQ(LoginResult(10), kLoginAccepted);
  // And the table deals again.
  table.OnFrame(10, ReadyMsg{.ready = true}.Encode(), now);
  for (int i = 1; i < 4; ++i) table.OnFrame(i, ReadyMsg{.ready = true}.Encode(), now);
  EXPECT_TRUE(table.HandInProgress());
}

TEST_F(HostileTest, AHeldSeatTakesOnlyAHandfulOfWrongTokens) {
  SeatAll();
  ReadyAll();
  const EchoToken token = TokenOf(0);
  table.OnDisconnect(0, now);
  ConnId conn = 100;
  for (int miss = 1; miss < cfg.reconnectAttempts; ++miss, ++conn) {
    table.OnFrame(conn, Reconnect({static_cast<uint8_t>(token.b0 ^ 0xFF), token.b1}), now);
    EXPECT_EQ(ReconnectResult(conn), 0);
    EXPECT_TRUE(out.closed.count(conn));  // a refused reconnect is let go
    EXPECT_EQ(table.Seated(), 4) << "still held after " << miss;
  }
  table.OnFrame(conn, Reconnect({token.b0, static_cast<uint8_t>(token.b1 ^ 0xFF)}), now);
  EXPECT_TRUE(out.closed.count(conn));
  EXPECT_EQ(table.Seated(), 3);  // the hold ended
  EXPECT_FALSE(table.HandInProgress());
  table.OnFrame(++conn, Reconnect(token), now);
  EXPECT_EQ(ReconnectResult(conn), 0);  // even the right token comes too late
  EXPECT_EQ(table.SeatOfConn(conn), -1);
}

TEST_F(HostileTest, WrongGuessesBelowTheLimitLeaveTheRightTokenWorking) {
  SeatAll();
  ReadyAll();
  const EchoToken token = TokenOf(0);
  table.OnDisconnect(0, now);
  for (ConnId c = 100; c < 100 + cfg.reconnectAttempts - 1; ++c)
    table.OnFrame(c, Reconnect({static_cast<uint8_t>(token.b0 ^ 0xFF), token.b1}), now);
  table.OnFrame(200, Reconnect(token), now);
  EXPECT_EQ(ReconnectResult(200), 1);
  EXPECT_EQ(table.SeatOfConn(200), 0);
}

TEST_F(HostileTest, AConnectionThatDoesNotLogInIsClosed) {
  table.OnConnect(50, now);
  table.Tick(now + cfg.loginWithinMs);
  EXPECT_FALSE(out.closed.count(50));
  table.Tick(now + cfg.loginWithinMs + 100);
  EXPECT_TRUE(out.closed.count(50));
  EXPECT_EQ(LinesAbout(50), 1u);
}

TEST_F(HostileTest, ASlowSenderIsClosedBeforeOrAfterItsLogin) {
  table.OnConnect(50, now);  // trickles its login
  SeatAll();
  ReadyAll();  // dealt: no keep-alive is due, only the frame it trickles
  const int64_t end = now + std::max(cfg.frameWithinMs, cfg.loginWithinMs) + 1000;
  for (int64_t t = now; t <= end; t += 500) {
    table.OnFrameBegun(0, t);
    table.OnFrameBegun(50, t);
    for (ConnId c = 1; c < 4; ++c) table.OnFrame(c, KeepAliveMsg{}.Encode(), t);
    table.Tick(t);
  }
  EXPECT_TRUE(out.closed.count(50));
  EXPECT_TRUE(out.closed.count(0));
  EXPECT_EQ(table.SeatOfConn(0), -1);
  EXPECT_EQ(table.Seated(), 4);  // dropped during a hand: held
  for (ConnId c = 1; c < 4; ++c) EXPECT_FALSE(out.closed.count(c)) << c;
}

TEST_F(HostileTest, ASilentSeatIsDroppedWhileItsKeepAliveShouldRun) {
  SeatAll();
  // Seats 1 to 3 send their keep-alive; seat 0 sends nothing.
  for (int64_t t = now; t <= now + cfg.silentDropMs + kClientKeepAliveMs; t += kClientKeepAliveMs) {
    for (ConnId c = 1; c < 4; ++c) table.OnFrame(c, KeepAliveMsg{}.Encode(), t);
    table.Tick(t);
  }
  EXPECT_TRUE(out.closed.count(0));
  EXPECT_EQ(table.Seated(), 3);
  for (ConnId c = 1; c < 4; ++c) EXPECT_FALSE(out.closed.count(c)) << c;
}

TEST_F(HostileTest, AfterTheDealTheClientsQuietIsNotSilence) {
  // The client stops its keep-alive at the deal: a quiet hand drops no one.
  SeatAll();
  ReadyAll();
  table.Tick(now + cfg.silentDropMs * 2);
  EXPECT_TRUE(out.closed.empty());
  EXPECT_EQ(table.Seated(), 4);
}

TEST_F(HostileTest, OneAddressKeepsOnlyAFewConnectionsWaitingToLogIn) {
  for (ConnId c = 0; c < cfg.maxWaitingLogins; ++c) table.OnConnect(100 + c, now, "10.0.0.9");
  EXPECT_TRUE(out.closed.empty());
  table.OnConnect(500, now, "10.0.0.9");
  EXPECT_TRUE(out.closed.count(500));
  table.OnConnect(501, now, "10.0.0.7");  // a friend elsewhere still gets in
  table.OnFrame(501, Login("ann", "t-ann"), now);
  EXPECT_EQ(LoginResult(501), kLoginAccepted);
  // A login makes room for the next from the same address.
  table.OnFrame(100, Login("bob", "t-bob"), now);
  table.OnConnect(502, now, "10.0.0.9");
  EXPECT_FALSE(out.closed.count(502));
}

TEST_F(HostileTest, JunkCostsOneLogLinePerConnectionWithItsCounts) {
  SeatAll();
  const size_t linesBefore = out.log.size();
  table.OnConnect(50, now);
  for (int i = 0; i < 200; ++i) {
    table.OnFrame(50, FrameOf(Cmd::Chat, 0), now);                // before login
    table.OnFrame(1, FrameOf(static_cast<Cmd>(99), 0), now);      // unknown command
    table.OnFrame(1, Play({1}), now);                             // no hand: out of turn
  }
  EXPECT_EQ(out.log.size(), linesBefore);  // nothing yet
  table.OnDisconnect(50, now);
  table.OnDisconnect(1, now);
  ASSERT_EQ(out.log.size(), linesBefore + 3);  // two connections, and bob's seat freed
  EXPECT_EQ(LinesAbout(50), 1u);
  EXPECT_EQ(LinesAbout(1), 1u);
  const auto line = [&](ConnId c) {
    return *std::find_if(out.log.begin(), out.log.end(), [&](const std::string& l) {
      return l.rfind("connection " + std::to_string(c) + " ", 0) == 0;
    });
  };
  EXPECT_NE(line(50).find("x200"), std::string::npos) << line(50);
  EXPECT_NE(line(1).find("unknown command 99 x200"), std::string::npos) << line(1);
  EXPECT_NE(line(1).find("play out of turn x200"), std::string::npos) << line(1);
}

}  // namespace
}  // namespace tarvo::server
