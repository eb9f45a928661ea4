/*
 * Tests the client's link layer against fakes: the SOCKS5 opening byte by byte, how the dispatcher
 * routes frames by command, how the lobby link answers lobby messages, and the reconnector.
 * LinkTest drives Connection, LobbyLink and Reconnector through the ConnectionRig fakes and calls
 * OnCountTick by hand. ReconnectRun instead puts the tick loop, the real Dispatcher and a scripted
 * PeerSocket on one simulated clock of 20 ticks a second. It fires OnCountTick every 60 ticks
 * while the reconnect timer stays on, so the spacing of attempts and the give-up after
 * kMaxReconnectAttempts are checked in simulated seconds. In the client, loading the reconnect
 * window calls Reconnector::Begin, and ReconnectingTable does the same here.
 */
#include "protocol/connection.h"

#include <gtest/gtest.h>

#include "protocol/dispatcher.h"
#include "protocol/lobby_link.h"
#include "protocol/login_frame.h"
#include "protocol/messages.h"
#include "protocol/reconnector.h"
#include "protocol/socks5.h"
#include "session_flow.h"
#include "tests/link_rig.h"

namespace tarvo {
namespace {

using Bytes = std::vector<uint8_t>;

// Fills a handshake buffer as if b had just arrived: the bytes are copied to the front and
// writePos is set to their count. std::copy does no bounds check, so b must fit the buffer's
// array.
HandshakeBuffer Reply(const Bytes& b) {
  HandshakeBuffer h;
  std::copy(b.begin(), b.end(), h.bytes.begin());
  h.writePos = b.size();
  return h;
}

// The greeting offers two methods, 0 and 2. Authentication is version 1, then the user name and
// the password, each with a length byte in front. The connect request carries the IPv4 type 1, the
// four address bytes and the port in big-endian order: 5000 = 19 * 256 + 136.
TEST(Socks5, Requests) {
  Socks5Opening s("ab", "xyz", "10.0.0.7", 5000);
  EXPECT_EQ(s.Start(), (Bytes{5, 2, 0, 2}));
  EXPECT_EQ(s.Authentication(), (Bytes{1, 2, 'a', 'b', 3, 'x', 'y', 'z'}));
  EXPECT_EQ(s.ConnectRequest(), (Bytes{5, 1, 0, 1, 10, 0, 0, 7, 19, 136}));
  // A host that is not four numbers leaves the failing bytes 0.
  EXPECT_EQ(Socks5Opening("", "", "10.x.300", 1).ConnectRequest(),
            (Bytes{5, 1, 0, 1, 10, 0, 0, 0, 0, 1}));
}

// Port 258 = 1 * 256 + 2 gives port bytes 1, 2. When the proxy picks method 2, the credentials are
// sent next. A connect reply with an IPv4 bound address is 10 bytes long, and any bytes after them
// come back as Open's bytes.
TEST(Socks5, WithAndWithoutAuthentication) {
  Socks5Opening s("u", "p", "127.0.0.1", 258);
  s.Start();
  ProxyOutcome o = s.OnReply(Reply({5, 2}));
  ASSERT_EQ(o.kind, ProxyOutcome::Send);
  EXPECT_EQ(o.bytes, (Bytes{1, 1, 'u', 1, 'p'}));
  o = s.OnReply(Reply({1, 0}));
  ASSERT_EQ(o.kind, ProxyOutcome::Send);
  EXPECT_EQ(o.bytes, (Bytes{5, 1, 0, 1, 127, 0, 0, 1, 1, 2}));
  o = s.OnReply(Reply({5, 0, 0, 1, 127, 0, 0, 1, 4, 4, 99, 98}));
  ASSERT_EQ(o.kind, ProxyOutcome::Open);
  EXPECT_EQ(o.bytes, (Bytes{99, 98}));  // game bytes behind the reply are kept

  // When the proxy picks method 0, the authentication step is skipped.
  Socks5Opening open("", "", "1.2.3.4", 80);
  open.Start();
  o = open.OnReply(Reply({5, 0}));
  ASSERT_EQ(o.kind, ProxyOutcome::Send);
  EXPECT_EQ(o.bytes[1], 1);  // straight to the connect request
}

// A reply is judged only once it is complete. A 6-byte connect reply is still missing the rest of
// the 4-byte address and the 2-byte port.
TEST(Socks5, RepliesAreJudgedOnlyWhenComplete) {
  Socks5Opening s("", "", "1.2.3.4", 80);
  s.Start();
  EXPECT_EQ(s.OnReply(Reply({5})).kind, ProxyOutcome::Wait);
  EXPECT_EQ(s.OnReply(Reply({5, 0})).kind, ProxyOutcome::Send);
  EXPECT_EQ(s.OnReply(Reply({5, 0, 0, 1, 1, 2})).kind,
            ProxyOutcome::Wait);  // bound address pending
  EXPECT_EQ(s.OnReply(Reply({5, 0, 0, 1, 1, 2, 3, 4, 0, 80})).kind, ProxyOutcome::Open);
}

// The failures are: no acceptable method (255), a wrong version in the greeting, a non-zero
// authentication status, and a non-zero connect reply code. Empty stages are not sent, so each
// case stops at the reply it tests.
TEST(Socks5, Failures) {
  struct Case {
    Bytes greeting, auth, connect;
    const char* message;
  } cases[] = {
      {{5, 255}, {}, {}, kProxyRequestFailed},
      {{4, 0}, {}, {}, kProxyRequestFailed},
      {{5, 2}, {1, 1}, {}, kProxyAuthFailed},
      {{5, 0}, {}, {5, 1, 0, 1, 0, 0, 0, 0, 0, 0}, kProxyConnectFailed},
  };
  for (const auto& c : cases) {
    Socks5Opening s("u", "p", "1.2.3.4", 80);
    s.Start();
    ProxyOutcome o = s.OnReply(Reply(c.greeting));
    if (!c.auth.empty()) o = s.OnReply(Reply(c.auth));
    if (!c.connect.empty()) o = s.OnReply(Reply(c.connect));
    EXPECT_EQ(o.kind, ProxyOutcome::Failed);
    EXPECT_STREQ(o.message, c.message);
  }
}

// SessionOnlyFlow records in `seen` what reached its handlers, in order.
class DispatcherTest : public ::testing::Test, public testing::LinkRig<> {
 protected:
  testing::FakeAdvert advert;
  testing::SessionOnlyFlow game{state,
                                SessionPorts{lobby, process, timers, table, advert, notifier}};
  Dispatcher d{game};
};

// The out-of-range command values 30 and 255 add nothing to `seen`. None of these frames logs the
// session in.
TEST_F(DispatcherTest, GameCommandsGoToTheirHandlersAndUnknownOnesAreIgnored) {
  for (Cmd c : {Cmd::Deal, Cmd::Idle, Cmd::Turn, Cmd::Settlement, Cmd::ReadyOrDeparture, Cmd::Chat,
                Cmd::PlayerInfo, Cmd::UserLeft, Cmd::TableClosed, Cmd::PlayerReady,
                static_cast<Cmd>(30), static_cast<Cmd>(255)})
    d.Dispatch(FrameOf(c, 0));
  EXPECT_EQ(game.seen, (std::vector<int>{1, 6, 9, 16, 19, 20, 21, 22, 23}));
  EXPECT_FALSE(state.LoggedIn);
}

TEST_F(DispatcherTest, TheLoginAndReconnectRepliesGoToTheirHandlers) {
  d.Dispatch(FrameOf(Cmd::Login, 0));
  d.Dispatch(FrameOf(Cmd::ReconnectReply, 0));
  EXPECT_EQ(game.seen, (std::vector<int>{18, 29}));
}

// The notifier that also stands for the other-player-left window.
// The connection, lobby link and reconnect against fakes.
class LinkTest : public ::testing::Test, public testing::ConnectionRig<> {
 protected:
  // Seat 0 gets seat mask 2, which the leave frame in LobbyMessagesAreAnswered must carry. The
  // proxy address is set here, but the connection uses it only once a test sets proxyType.
  LinkTest() {
    params.serverHost = "10.0.0.7";
    params.serverPort = 5000;
    params.proxyHost = "127.0.0.1";
    params.proxyPort = 1080;
    state.Seats[0].seatMask = 2;
    connection.SetLoginFrame(*BuildLoginFrame("alicia", "abc"));
  }
  LobbyLink lobbyLink{state, tasks, link, connection, socket, lobby, table};
  Reconnector reconnector{state, connection, socket, timers, table, notifier};
};

// The greeting, the authentication and the connect request go out as raw bytes while DirectData is
// false, three in all. Only after the grant does the login frame go out as a game frame. Then the
// lobby is posted 771 and the table shows the proxy line.
TEST_F(LinkTest, ProxyOpeningSendsTheLoginFrameWhenTheGameStreamIsOpen) {
  params.proxyType = kProxySocks5;
  params.proxyUser = "u";
  params.proxyPassword = "p";
  Connection c = ConnectionWith(loop, table);
  c.SetLoginFrame(*BuildLoginFrame("alicia", "abc"));
  c.Open();
  EXPECT_EQ(socket.connects.back(), "127.0.0.1:1080");
  EXPECT_FALSE(link.DirectData);
  ASSERT_EQ(socket.raw.size(), 1u);
  const uint8_t methods[] = {5, 2};
  link.OnDataArrival(methods);
  const uint8_t authOk[] = {1, 0};
  link.OnDataArrival(authOk);
  const uint8_t granted[] = {5, 0, 0, 1, 0, 0, 0, 0, 0, 0};
  link.OnDataArrival(granted);
  EXPECT_EQ(socket.raw.size(), 3u);
  EXPECT_TRUE(link.DirectData);
  ASSERT_EQ(socket.sent.size(), 1u);
  EXPECT_EQ(socket.sent[0], *BuildLoginFrame("alicia", "abc"));
  EXPECT_EQ(lobby.posted, std::vector<uint32_t>{771});
  EXPECT_EQ(table.sysmsg[0], std::vector<std::string>{kProxyConnectedLine});
}

TEST_F(LinkTest, ProxyFailureIsShownAndClosesTheSocket) {
  params.proxyType = kProxySocks5;
  Connection c = ConnectionWith(loop, table);
  c.Open();
  const int closesBefore = socket.closes;
  const uint8_t none[] = {5, 255};
  link.OnDataArrival(none);
  EXPECT_EQ(notifier.notices, std::vector<std::string>{kProxyRequestFailed});
  EXPECT_EQ(socket.closes, closesBefore + 1);
}

// A proxy that takes the connection and stays silent: the table does not wait
// at "connecting" for ever, and goes back to the lobby like any failed request.
TEST_F(LinkTest, AProxyThatNeverAnswersIsAFailedRequestAfterTheLimit) {
  // For kProxyAnswerWatches - 1 watch periods a silent proxy is tolerated. The next period fails
  // the request and closes the socket, and the period after that leaves to the lobby.
  params.proxyType = kProxySocks5;
  Connection c = ConnectionWith(loop, table);
  c.Open();
  ASSERT_TRUE(socket.connected);
  const int closesBefore = socket.closes;
  const int watchTicks = kTaskPeriods[static_cast<size_t>(Task::LinkWatch)];
  for (int i = 0; i < watchTicks * (kProxyAnswerWatches - 1); ++i) loop.Tick();
  EXPECT_TRUE(notifier.notices.empty());
  EXPECT_EQ(socket.closes, closesBefore);
  for (int i = 0; i < watchTicks; ++i) loop.Tick();
  EXPECT_EQ(notifier.notices, std::vector<std::string>{kProxyRequestFailed});
  EXPECT_EQ(socket.closes, closesBefore + 1);
  for (int i = 0; i < watchTicks; ++i) loop.Tick();
  EXPECT_EQ(table.calls, std::vector<std::string>{"LeaveToLobby"});
}

// Each case is a lobby message, login pending, hand in progress, the answers posted, and whether
// the table leaves. For example, 771 with a login pending is answered with 1126. 771 with no hand
// is answered with 1024 and leaves. 1024 during a hand leaves and posts nothing. 4242 does
// nothing.
TEST_F(LinkTest, LobbyMessagesAreAnswered) {
  struct Case {
    uint32_t message;
    bool pending, hand;
    std::vector<uint32_t> answers;
    bool leaves;
  } cases[] = {
      {1125, false, true, {1125}, false}, {1125, false, false, {1024}, false},
      {771, true, false, {1126}, false},  {771, false, true, {1125}, false},
      {771, false, false, {1024}, true},  {1024, false, true, {}, true},
      {4242, false, false, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The fakes and the state are reset for each case, so the cases don't see each other's posts,
    // calls or frames.
    lobby.posted.clear();
    table.calls.clear();
    socket.sent.clear();
    socket.connected = true;
    state.LoginPending = c.pending;
    state.HandInProgress = c.hand;
    lobbyLink.OnLobbyMessage(c.message);
    EXPECT_EQ(lobby.posted, c.answers);
    EXPECT_EQ(table.Count("LeaveToLobby"), c.leaves ? 1 : 0);
    if (c.leaves) {
      ASSERT_EQ(socket.sent.size(), 1u);  // the leave frame, straight to the socket
      EXPECT_EQ(CommandOf(socket.sent[0]), Cmd::ReadyOrDeparture);
      const ReadyMsg leave = ReadyMsg::Decode(socket.sent[0]);
      EXPECT_FALSE(leave.ready);
      EXPECT_EQ(leave.seatMask, 2);
    }
  }
}

// Lobby message 22 connects to the game server itself, since no proxyType is set here, switches on
// the login task, and tells the table once.
TEST_F(LinkTest, LobbyReconnectRequestOpensAFreshConnection) {
  lobbyLink.OnLobbyMessage(22);
  EXPECT_EQ(socket.connects.back(), "10.0.0.7:5000");
  EXPECT_TRUE(tasks.On(Task::Login));
  EXPECT_EQ(table.Count("FreshConnection"), 1);  // start shown, clock gone
}

// Begin starts the timer, and the first count tick makes attempt 1. It turns the login frame into
// a ReconnectLogin that keeps the account, the ticket and the echo token {7, 9}, and it connects
// to the server.
TEST_F(LinkTest, ReconnectLoginCarriesCommand28AndTheToken) {
  link.Echo = {7, 9};
  state.HandInProgress = true;
  socket.connected = false;
  reconnector.Begin();
  EXPECT_TRUE(timers.reconnect);
  reconnector.OnCountTick();
  EXPECT_EQ(state.ReconnectCount, 1);
  const LoginMsg again = LoginMsg::Decode(connection.LoginFrame());
  EXPECT_EQ(CommandOf(connection.LoginFrame()), Cmd::ReconnectLogin);
  EXPECT_EQ(again.account, "alicia");
  EXPECT_EQ(again.ticket, "abc");
  EXPECT_EQ(EchoOf(connection.LoginFrame()), (EchoToken{7, 9}));
  EXPECT_EQ(socket.connects.back(), "10.0.0.7:5000");
  EXPECT_EQ(table.sysmsg[0], std::vector<std::string>{kReconnectAttemptLine});
  // The login turn sends it once connected.

  for (int i = 0; i < 4; ++i) loop.Tick();
  ASSERT_FALSE(socket.sent.empty());
  EXPECT_EQ(CommandOf(socket.sent.back()), Cmd::ReconnectLogin);
  EXPECT_EQ(EchoOf(socket.sent.back()), (EchoToken{7, 9}));
  // Connected but not answered: the next tick is the next attempt.
  reconnector.OnCountTick();
  EXPECT_EQ(state.ReconnectCount, 2);
  EXPECT_EQ(socket.connects.size(), 2u);
  EXPECT_TRUE(timers.reconnect);
}

// connectsDuringWait is false and the socket is marked down before every tick, so each of the 21
// ticks is one failed attempt. The 22nd tick shows the notice, leaves to the lobby and stops the
// timer without connecting again.
TEST_F(LinkTest, TwentyOneAttemptsThenGiveUp) {
  state.HandInProgress = true;
  socket.connectsDuringWait = false;
  reconnector.Begin();
  for (int tick = 1; tick <= 21; ++tick) {
    socket.connected = false;
    reconnector.OnCountTick();
  }
  EXPECT_EQ(state.ReconnectCount, 21);
  EXPECT_TRUE(notifier.notices.empty());
  reconnector.OnCountTick();  // the 22nd tick gives up
  EXPECT_EQ(notifier.notices, std::vector<std::string>{kNetworkLostText});
  EXPECT_EQ(table.Count("LeaveToLobby"), 1);
  EXPECT_FALSE(timers.reconnect);
  EXPECT_EQ(socket.connects.size(), 21u);
}

// With no hand in progress, the first count tick stops the timer without connecting.
TEST_F(LinkTest, AttemptsStopWhenTheHandEnds) {
  state.HandInProgress = false;
  socket.connected = false;
  reconnector.Begin();
  reconnector.OnCountTick();
  EXPECT_FALSE(timers.reconnect);
  EXPECT_TRUE(socket.connects.empty());
}

// How a server treats each reconnect attempt, as the socket sees it.
enum class Peer { Refuses, Silent, ClosesAfterLogin, Answers };

// Refuses fails WaitUntilConnected. Silent connects and never replies. ClosesAfterLogin drops the
// link on a ReconnectLogin. Answers feeds a ReconnectReply with result 1 into the link from inside
// Send. Connect records the tick of each attempt.
struct PeerSocket : testing::FakeSocket {
  Peer peer = Peer::Refuses;
  FrameLink* link = nullptr;
  const int* clock = nullptr;  // ticks since the start
  std::vector<int> connectTicks;
  void Connect(const std::string& host, uint16_t port) override {
    FakeSocket::Connect(host, port);
    connectTicks.push_back(*clock);
  }
  bool WaitUntilConnected() override {
    connected = peer != Peer::Refuses;
    return connected;
  }
  void Send(const Frame& f) override {
    FakeSocket::Send(f);
    if (CommandOf(f) != Cmd::ReconnectLogin) return;
    if (peer == Peer::ClosesAfterLogin) connected = false;
    if (peer == Peer::Answers) link->OnDataArrival(ReconnectReplyMsg{.result = 1}.Encode());
  }
  int ReconnectLogins() const {
    int n = 0;
    for (const Frame& f : sent) n += CommandOf(f) == Cmd::ReconnectLogin;
    return n;
  }
};

// The table side that loads the reconnect window, as the client wires it.
struct ReconnectingTable : testing::FakeTable {
  Reconnector* reconnector = nullptr;
  void LoadReconnectWindow() override {
    FakeTable::LoadReconnectWindow();
    reconnector->Begin();
  }
};

// A hand in progress, logged in, the link drops: the tick loop, the real
// dispatcher and the 3-second attempts run on one simulated clock.
struct ReconnectRun : testing::LinkWorld<PeerSocket> {
  static constexpr int kTicksPerSecond = 20;
  static constexpr int kCountTicks = 3 * kTicksPerSecond;

  // The state is that of a hand in progress while logged in. The LinkWatch task is switched on so
  // that the tick loop notices the drop.
  ReconnectRun() {
    params.serverHost = "10.0.0.7";
    params.serverPort = 5000;
    socket.link = &link;
    socket.clock = &clock;
    table.reconnector = &reconnector;
    connection.SetLoginFrame(*BuildLoginFrame("alicia", "abc"));
    state.Seats[0].seatMask = 2;
    state.HandInProgress = true;
    state.LoggedIn = true;
    tasks.SwitchOn(Task::LinkWatch);
  }

  // Runs the 50 ms tick and the 3 s attempt timer for a while.
  void RunSeconds(double seconds) {
    const int end = clock + static_cast<int>(seconds * kTicksPerSecond);
    while (clock < end) {
      const bool wasOn = timers.reconnect;
      loop.Tick();
      ++clock;
      if (!timers.reconnect || !wasOn) {
        sinceCount = 0;
        continue;
      }
      if (++sinceCount == kCountTicks) {
        sinceCount = 0;
        reconnector.OnCountTick();
      }
    }
  }
  void DropWith(Peer peer) {
    socket.peer = peer;
    socket.connected = false;
  }

  // Members are built in order of declaration: the loop needs the dispatcher and the table, the
  // connection needs the loop, and the reconnector needs the connection. Reordering them would
  // hand references to members not yet built.
  int clock = 0;
  int sinceCount = 0;
  ReconnectingTable table;
  testing::FakeAdvert advert;
  testing::SessionOnlyFlow game{state,
                                SessionPorts{lobby, process, timers, table, advert, notifier}};
  Dispatcher dispatcher{game};
  TickLoop loop = LoopTo({dispatcher, table, table});
  Connection connection = ConnectionWith(loop, table);
  Reconnector reconnector{state, connection, socket, timers, table, notifier};
};

// In every case 65 s pass with no notice, and the notice and the leave come within the next 2 s.
// Attempts are exactly 60 ticks apart. A ReconnectLogin is sent only when the socket connected, so
// the refusing peer counts 0. Another 30 s adds no attempt and no notice.
TEST(Reconnect, EveryAttemptFailsUnlessItsReconnectLoginIsAnswered) {
  struct Case {
    const char* name;
    Peer peer;
    int logins;  // reconnect logins that reached a server
  } cases[] = {
      {"nobody listens", Peer::Refuses, 0},
      {"connects, then never answers", Peer::Silent, kMaxReconnectAttempts},
      {"connects, then closes without answering", Peer::ClosesAfterLogin, kMaxReconnectAttempts},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReconnectRun run;
    run.DropWith(c.peer);
    run.RunSeconds(65);
    EXPECT_TRUE(run.notifier.notices.empty());
    run.RunSeconds(2);  // the tick after the 21st attempt, about 66 s after the drop
    EXPECT_EQ(run.notifier.notices, std::vector<std::string>{kNetworkLostText});
    EXPECT_EQ(run.table.Count("LeaveToLobby"), 1);
    EXPECT_FALSE(run.timers.reconnect);
    const std::vector<int>& at = run.socket.connectTicks;
    ASSERT_EQ(at.size(), static_cast<size_t>(kMaxReconnectAttempts));
    for (size_t i = 1; i < at.size(); ++i)
      EXPECT_EQ(at[i] - at[i - 1], ReconnectRun::kCountTicks) << i;
    EXPECT_EQ(run.socket.ReconnectLogins(), c.logins);
    run.RunSeconds(30);  // given up for good
    EXPECT_EQ(at.size(), static_cast<size_t>(kMaxReconnectAttempts));
    EXPECT_EQ(run.notifier.notices.size(), 1u);
  }
}

// After two silent attempts the peer starts to answer. The third attempt logs in again, the timer
// goes off within 3 s, and 120 s more brings no further connect.
TEST(Reconnect, AnsweredReconnectLoginEndsTheAttempts) {
  ReconnectRun r;
  r.DropWith(Peer::Silent);
  r.RunSeconds(7);  // two silent attempts
  ASSERT_EQ(r.socket.connects.size(), 2u);
  r.socket.peer = Peer::Answers;
  r.RunSeconds(3);
  EXPECT_EQ(r.socket.connects.size(), 3u);
  EXPECT_TRUE(r.state.LoggedIn);
  EXPECT_TRUE(r.state.Reconnected);
  EXPECT_EQ(r.table.sysmsg[0], std::vector<std::string>{kReconnectingLine});
  r.RunSeconds(3);
  EXPECT_FALSE(r.timers.reconnect);
  r.RunSeconds(120);
  EXPECT_EQ(r.socket.connects.size(), 3u);
  EXPECT_TRUE(r.notifier.notices.empty());
  EXPECT_TRUE(r.socket.connected);
}

// The first drop is answered on its first attempt. The second, silent drop then gets the full
// kMaxReconnectAttempts again, so the count does not carry over.
TEST(Reconnect, ALaterDropCountsItsAttemptsAfresh) {
  ReconnectRun r;
  r.DropWith(Peer::Answers);
  r.RunSeconds(4);
  ASSERT_TRUE(r.state.LoggedIn);
  r.RunSeconds(3);
  ASSERT_FALSE(r.timers.reconnect);
  r.DropWith(Peer::Silent);
  r.RunSeconds(70);
  EXPECT_EQ(r.socket.connects.size(), 1u + kMaxReconnectAttempts);
  EXPECT_EQ(r.notifier.notices, std::vector<std::string>{kNetworkLostText});
}

}  // namespace
}  // namespace tarvo
