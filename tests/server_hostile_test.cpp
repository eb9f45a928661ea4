// The reference server's table against hostile peers: connections the
// server lets go, connections that hold on without playing by the rules, chat
// floods, guessed reconnect tokens and crowds of idle connections.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <set>

#include "protocol/messages.h"
#include "server/chat_limit.h"
#include "server/table.h"
#include "server_table_fixture.h"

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
    table.OnFrame(50, FrameOf(Cmd::Chat, 0), now);            // before login
    table.OnFrame(1, FrameOf(static_cast<Cmd>(99), 0), now);  // unknown command
    table.OnFrame(1, Play({1}), now);                         // no hand: out of turn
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

// A crowd of idle connections from many addresses, each under the limit per
// address: the oldest waiting ones go, seated players stay, a login gets in.
TEST_F(HostileTest, ACrowdWaitingToLogInLosesItsOldestNeverASeat) {
  TableConfig small = cfg;
  small.maxWaitingConnections = 20;
  Table t(0, small, accounts, 7, out);
  t.OnConnect(0, now, "127.0.0.1");
  t.OnFrame(0, Login("ann", "t-ann"), now);
  ASSERT_EQ(t.SeatOfConn(0), 0);
  const int crowd = small.maxWaitingConnections * 5;
  for (ConnId c = 100; c < 100 + crowd; ++c)
    t.OnConnect(c, now += 10, "127.0.1." + std::to_string(c % 50));
  EXPECT_EQ(t.WaitingToLogIn(), small.maxWaitingConnections);
  for (ConnId c = 100; c < 100 + crowd; ++c)  // the oldest went, the newest wait
    EXPECT_EQ(out.closed.count(c) == 1, c < 100 + crowd - small.maxWaitingConnections) << c;
  EXPECT_FALSE(out.closed.count(0));
  EXPECT_EQ(t.SeatOfConn(0), 0);
  t.OnConnect(1, now += 10, "127.0.0.2");  // a real client: its login comes at once
  t.OnFrame(1, Login("bob", "t-bob"), now);
  EXPECT_EQ(LoginReplyMsg::Decode(out.Of(1, Cmd::Login).at(0)).result, kLoginAccepted);
  EXPECT_EQ(t.Seated(), 2);
  // Its arrival pushed out the oldest of the crowd; seated, it waits no more.
  EXPECT_TRUE(out.closed.count(100 + crowd - small.maxWaitingConnections));
  EXPECT_EQ(t.WaitingToLogIn(), small.maxWaitingConnections - 1);
}

// Chat lines a seat receives from players (sender set) and from the server
// (sender 0).
struct ChatCount {
  int fromPlayers = 0;
  int notices = 0;
};

class ChatFlood : public HostileTest {
 protected:
  void SetUp() override { SeatAll(); }
  ChatCount Received(ConnId c) {
    ChatCount n;
    for (const Frame& f : out.Of(c, Cmd::Chat))
      ++(ChatMsg::Decode(f).sender ? n.fromPlayers : n.notices);
    return n;
  }
  // Seat 0 sends `lines` lines to `target` (0: the table), one every `everyMs`.
  void Chatter(int lines, int64_t everyMs, uint8_t target = 0) {
    for (int i = 0; i < lines; ++i, now += everyMs)
      table.OnFrame(0, ChatMsg{.target = target, .text = "刷屏 " + std::to_string(i)}.Encode(),
                    now);
  }
  // What the limit lets through in `ms`: the burst, then the steady rate.
  static int Allowed(int64_t ms) {
    return kChatBurstLines + static_cast<int>(ms / kChatLineEveryMs);
  }
};

struct FloodCase {
  const char* what;
  int lines;
  int64_t everyMs;
  uint8_t target;  // 0: the table; else the seat mask of the one victim
};

TEST_F(ChatFlood, AFloodIsHeldToTheBurstThenTheSteadyRateAndTheSenderToldOnce) {
  const FloodCase cases[] = {
      {"40 lines a second for 10 s", 400, 25, 0},
      {"one burst of 180 lines", 180, 0, 0},
      {"40 private lines a second to one victim", 400, 25, 4},
  };
  for (const FloodCase& c : cases) {
    SCOPED_TRACE(c.what);
    out.sent.clear();
    now += 60'000;  // a fresh flood
    const int64_t start = now;
    Chatter(c.lines, c.everyMs, c.target);
    const int64_t spanMs = now - start;
    for (ConnId victim = 1; victim < 4; ++victim) {
      const ChatCount got = Received(victim);
      if (c.target && c.target != 1 << victim) {
        EXPECT_EQ(got.fromPlayers, 0) << victim;  // not addressed, not relayed
      } else {
        EXPECT_GE(got.fromPlayers, kChatBurstLines) << victim;
        EXPECT_LE(got.fromPlayers, Allowed(spanMs)) << victim;
        EXPECT_LT(got.fromPlayers, c.lines / 4) << victim;  // nowhere near the flood
      }
      EXPECT_EQ(got.notices, 0) << victim;  // the notice is the sender's alone
    }
    EXPECT_EQ(Received(0).notices, 1);
    const ConnId addressee = c.target ? std::countr_zero(c.target) : 1;
    EXPECT_EQ(Received(0).fromPlayers, Received(addressee).fromPlayers);  // its own echo
    EXPECT_FALSE(ChatMsg::Decode(out.Of(0, Cmd::Chat).back()).text.empty());
  }
  EXPECT_TRUE(out.closed.empty());  // chatting too fast costs lines, not the seat
}

TEST_F(ChatFlood, APersonChattingIsNeverHeldBack) {
  // Quick replies clicked in a row, then typing a line every 2 s for two
  // minutes, then another quick burst after a pause.
  Chatter(kChatBurstLines, 150);
  Chatter(60, 2000);
  now += 10'000;
  Chatter(kChatBurstLines, 150);
  const int sent = 2 * kChatBurstLines + 60;
  for (ConnId c = 0; c < 4; ++c) {
    EXPECT_EQ(Received(c).fromPlayers, sent) << c;
    EXPECT_EQ(Received(c).notices, 0) << c;
  }
}

TEST_F(ChatFlood, EachFloodAfterAQuietSpellIsToldAgain) {
  Chatter(100, 25);
  Chatter(100, 25);  // the same flood goes on: no second notice
  EXPECT_EQ(Received(0).notices, 1);
  now += kChatBurstLines * kChatLineEveryMs;  // quiet until the burst is whole again
  Chatter(kChatBurstLines, 0);
  EXPECT_EQ(Received(0).notices, 1);  // a whole burst again, still nothing to say
  Chatter(100, 25);
  EXPECT_EQ(Received(0).notices, 2);
}

TEST_F(ChatFlood, DroppedLinesAreCountedInTheConnectionsOneLine) {
  Chatter(100, 0);
  table.OnDisconnect(0, now);
  const auto line = std::find_if(out.log.begin(), out.log.end(), [](const std::string& l) {
    return l.rfind("connection 0 ", 0) == 0;
  });
  ASSERT_NE(line, out.log.end());
  EXPECT_NE(line->find("chat over the limit x" + std::to_string(100 - kChatBurstLines)),
            std::string::npos)
      << *line;
}

// The tokens four logins get, and the hands they are dealt after.
struct SeededTable {
  std::array<EchoToken, 4> tokens;
  std::array<std::vector<int>, 4> hands;
};

SeededTable SeatAndDeal(uint32_t seed) {
  Accounts accounts;
  Outbox out;
  Table table(0, TableConfig{}, accounts, seed, out);
  SeededTable seen;
  for (int i = 0; i < 4; ++i) {
    Account a;
    a.account = "p" + std::to_string(i);
    a.ticket = "t";
    a.coins = 10000;
    accounts.Add(a);
    table.OnFrame(i, LoginMsg{.account = a.account, .ticket = a.ticket}.Encode(), 0);
    seen.tokens[i] = EchoOf(out.Of(i, Cmd::Login).at(0));
  }
  for (int i = 0; i < 4; ++i) table.OnFrame(i, ReadyMsg{.ready = true}.Encode(), 0);
  EXPECT_TRUE(table.HandInProgress());
  for (int i = 0; i < 4; ++i) seen.hands[i] = table.HandOf(i);
  return seen;
}

TEST(ServerTokens, TheSameSeedDealsTheSameHandsButNeverTheSameTokens) {
  constexpr uint32_t kSeed = 12345;
  const SeededTable first = SeatAndDeal(kSeed);
  std::set<std::pair<int, int>> tokens;
  for (int table = 0; table < 64; ++table) {
    const SeededTable again = SeatAndDeal(kSeed);
    EXPECT_EQ(again.hands, first.hands) << table;
    for (EchoToken t : again.tokens) {
      EXPECT_NE(t.b0, 0);  // a client that heard nothing yet echoes 0
      EXPECT_NE(t.b1, 0);
      tokens.insert({t.b0, t.b1});
    }
  }
  // 256 tokens of 65,025: all alike would be a seeded source; a handful of
  // repeats is chance.
  EXPECT_GE(tokens.size(), 240u);
}

}  // namespace
}  // namespace tarvo::server
