// The real client binary against a scripted game server, a test lobby and
// SOCKS5 proxies on 127.0.0.1.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QTcpServer>
#include <cerrno>
#include <csignal>

#include "client/startup_endings.h"
#include "common/gbk.h"
#include "e2e_peers.h"
#include "flow/session_replies.h"
#include "http_fixture.h"
#include "protocol/frame_log.h"
#include "protocol/login_frame.h"

namespace tarvo {
namespace {

using testing::ClientRun;
using testing::LoginReplyFrame;
using testing::ScriptedServer;
using testing::SeatAndDealFrames;
using testing::TestLobby;

QString Line(quint16 port, int proxyType = 0, quint16 proxyPort = 0, const QString& user = "",
             const QString& pass = "") {
  return QStringLiteral("alicia$abc$127.0.0.1$%1$Room 1$%2$127.0.0.1$%3$%4$%5$0$$$")
      .arg(port)
      .arg(proxyType)
      .arg(proxyPort)
      .arg(user, pass);
}

quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

class ClientE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Listen());
    ASSERT_TRUE(lobby.Listen("Quarrowe"));
  }
  // Starts the client and lets the server accept the login.
  void LogIn(EchoToken echo = {7, 9}) {
    client.Start(Line(server.Port()));
    ASSERT_TRUE(server.WaitFrames(1));
    server.Send(LoginReplyFrame(kLoginAccepted, echo));
    ASSERT_TRUE(lobby.WaitUntilPosted(771, 2));
  }
  ScriptedServer server;
  TestLobby lobby;
  ClientRun client;
};

TEST_F(ClientE2E, DirectLoginSendsTheLoginFrameAndTellsTheLobby) {
  client.Start(Line(server.Port()));
  ASSERT_TRUE(server.WaitFrames(1));
  EXPECT_EQ(server.frames[0], *BuildLoginFrame("alicia", "abc"));
  ASSERT_TRUE(lobby.WaitUntilPosted(771, 1));
  EXPECT_EQ(lobby.Posted(), (std::vector<uint32_t>{22, 771}));
  server.Send(LoginReplyFrame(kLoginAccepted));
  EXPECT_TRUE(lobby.WaitUntilPosted(771, 2));
  EXPECT_TRUE(client.Running());
}

// Whether a process has a library mapped, by part of its file name.
bool Maps(qint64 pid, const char* library) {
  QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// The web library (HTTP, with its Kerberos and proxy libraries) is loaded only
// when a page is asked for: a table without an advertisement never loads it,
// through a whole deal.
TEST_F(ClientE2E, ATableWithoutAnAdvertisementNeverLoadsTheWebLibrary) {
  LogIn();
  for (const Frame& f : SeatAndDealFrames("alicia", {7, 9})) server.Send(f);
  QTest::qWait(1500);
  ASSERT_TRUE(Maps(client.Pid(), "libQt6Widgets")) << "the map is readable";
  EXPECT_FALSE(Maps(client.Pid(), "libQt6Network"));
}

TEST_F(ClientE2E, AnAdvertisementLoadsTheWebLibraryAndFetchesItsPage) {
  testing::TinyHttpServer http;
  http.pages.insert("/ad.html", {"text/html", "<p>Tarvo</p>"});
  client.Start(Line(server.Port()));
  ASSERT_TRUE(server.WaitFrames(1));
  LoginReplyMsg reply;
  reply.result = kLoginAccepted;
  reply.advertUrl = http.Url(QStringLiteral("/ad.html")).toStdString();
  server.Send(WithEcho(reply.Encode(), {}));
  EXPECT_TRUE(testing::WaitUntil([&] { return http.requests > 0; }, 10000));
  EXPECT_TRUE(Maps(client.Pid(), "libQt6Network"));
}

// Start-up, login, seating and a deal speak of no element the table lacks
// (the settings are applied before the table is laid out).
TEST_F(ClientE2E, StartingAndDealingAddressOnlyElementsTheTableHas) {
  LogIn();
  for (const Frame& f : SeatAndDealFrames("alicia", {3, 4})) server.Send(f);
  QTest::qWait(4000);  // the deal slides into the hand
  ASSERT_TRUE(client.Running());
  for (const QString& line : client.Errors().split('\n'))
    EXPECT_FALSE(line.contains("no element")) << line.toStdString();
}

TEST_F(ClientE2E, KeepAliveEveryFiveSecondsCarriesSeatMaskAndToken) {
  const EchoToken echo{7, 9};
  LogIn(echo);
  PlayerInfoMsg info;
  info.localSeatMask = 4;  // the first player information names the local seat: seat 2
  server.Send(WithEcho(info.Encode(), echo));
  ASSERT_TRUE(testing::WaitUntil([&] { return server.Count(Cmd::KeepAlive) >= 2; }, 12000));
  std::vector<qint64> at;
  for (size_t i = 0; i < server.frames.size(); ++i) {
    const Frame& f = server.frames[i];
    if (CommandOf(f) != Cmd::KeepAlive) continue;
    at.push_back(server.arrivals[i]);
    EXPECT_EQ(f, WithEcho(KeepAliveMsg{.seatMask = 4}.Encode(), echo));
  }
  EXPECT_NEAR(static_cast<double>(at[1] - at[0]), 5000.0, 400.0);
}

TEST_F(ClientE2E, RefusedLoginTellsTheLobbyRestoresItAndEnds) {
  for (uint8_t result : {2, 5}) {
    SCOPED_TRACE(result);
    lobby.messages.clear();
    ClientRun run;
    const size_t before = server.frames.size();
    run.Start(Line(server.Port()));
    ASSERT_TRUE(server.WaitFrames(before + 1));
    server.Send(LoginReplyFrame(result));
    ASSERT_TRUE(run.WaitExit());
    EXPECT_EQ(lobby.Posted(), (std::vector<uint32_t>{22, 771, 22}));
    EXPECT_TRUE(lobby.WaitFor(TestLobby::kRestore, 2000));
  }
}

TEST_F(ClientE2E, SpectatorLineConnectsToo) {
  client.Start(QStringLiteral("alicia$abc$127.0.0.1$%1$Room 1$0$$0").arg(server.Port()));
  ASSERT_TRUE(server.WaitFrames(1));
  EXPECT_EQ(CommandOf(server.frames[0]), Cmd::Login);
}

TEST_F(ClientE2E, RobotModeUsesItsOwnLobbyTitle) {
  TestLobby robots;
  ASSERT_TRUE(robots.Listen("Robot lobby e2e"));
  client.Start(QStringLiteral("bot7$t$127.0.0.1$%1$R$0$$0$$$1$Robot lobby e2e$Bot table$")
                   .arg(server.Port()));
  ASSERT_TRUE(server.WaitFrames(1));
  EXPECT_TRUE(robots.WaitUntilPosted(771, 1));
  EXPECT_TRUE(lobby.Posted().empty());
}

TEST_F(ClientE2E, EmptyPortRestoresTheLobbyAndEnds) {
  client.Start(QStringLiteral("alicia$abc$127.0.0.1$$Room 1$0$$0$$$0$$$"));
  ASSERT_TRUE(client.WaitExit());
  EXPECT_TRUE(lobby.WaitFor(TestLobby::kRestore, 2000));
  EXPECT_EQ(server.connections, 0);
}

TEST_F(ClientE2E, NoCommandLineIsRefusedWithoutTouchingTheLobby) {
  client.Start(QStringList{});
  ASSERT_TRUE(client.WaitExit());
  EXPECT_TRUE(client.Errors().contains(QStringLiteral("本游戏需从游戏大厅中启动！")));
  EXPECT_TRUE(lobby.messages.empty());
}

TEST_F(ClientE2E, SecondInstanceIsRefused) {
  LogIn();
  ClientRun second;
  second.SetHome(client.Home());
  second.Start(Line(server.Port()));
  ASSERT_TRUE(second.WaitExit());
  EXPECT_TRUE(second.Errors().contains(QStringLiteral("Tarvo已经运行！")));
  EXPECT_TRUE(client.Running());
  EXPECT_EQ(server.connections, 1);
}

// Non-blocking connections to a local socket, held open; how many reached it.
int Flood(const QString& path, int count, std::vector<int>& fds) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const QByteArray p = QFile::encodeName(path);
  std::copy_n(p.constData(), std::min<size_t>(p.size(), sizeof addr.sun_path - 1), addr.sun_path);
  int reached = 0;
  for (int k = 0; k < count; ++k) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    const int r = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    reached += r == 0 || errno == EAGAIN || errno == EINPROGRESS;
    fds.push_back(fd);
  }
  return reached;
}

// A running client answers every probe, so a flood of connections that nobody
// reads does not make a later start take the live name for a stale one.
TEST_F(ClientE2E, AFloodOfConnectionsDoesNotLetASecondInstanceIn) {
  LogIn();
  std::vector<int> fds;
  ASSERT_EQ(Flood(client.InstanceSocket(), 300, fds), 300);
  ClientRun second;
  second.SetHome(client.Home());
  second.Start(Line(server.Port()));
  ASSERT_TRUE(second.WaitExit(8000));
  for (int fd : fds) ::close(fd);
  EXPECT_TRUE(second.Errors().contains(QString::fromUtf8(kAlreadyRunning)));
  EXPECT_TRUE(client.Running());
  EXPECT_EQ(server.connections, 1);
  EXPECT_TRUE(QFile::exists(client.InstanceSocket()));
}

TEST_F(ClientE2E, AKilledClientsSocketIsRemovedAndTheNextStartRuns) {
  LogIn();
  client.Signal(SIGKILL);
  ASSERT_TRUE(client.WaitExit());
  ASSERT_TRUE(QFile::exists(client.InstanceSocket()));  // left behind
  ClientRun next;
  next.SetHome(client.Home());
  next.Start(Line(server.Port()));
  ASSERT_TRUE(server.WaitFrames(2));
  EXPECT_EQ(server.connections, 2);
  EXPECT_TRUE(next.Running());
  EXPECT_FALSE(next.Errors().contains(QString::fromUtf8(kAlreadyRunning)));
}

// A stop signal ends the client through its ending path: the instance socket
// goes, the log keeps its last line and the status says which signal.
TEST_F(ClientE2E, StopSignalsEndTheClientAndRemoveItsSocket) {
  for (int signo : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signo);
    ClientRun run;
    run.SetEnv("TARVO_LOG", "1");
    lobby.messages.clear();
    const size_t before = server.frames.size();
    run.Start(Line(server.Port()));
    ASSERT_TRUE(server.WaitFrames(before + 1));
    const Frame reply = LoginReplyFrame(kLoginAccepted, {5, 6});
    server.Send(reply);
    ASSERT_TRUE(lobby.WaitUntilPosted(771, 2));
    ASSERT_TRUE(QFile::exists(run.InstanceSocket()));
    run.Signal(signo);
    ASSERT_TRUE(run.WaitExit());
    EXPECT_EQ(run.ExitCode(), kExitSignalBase + signo);
    EXPECT_FALSE(QFile::exists(run.InstanceSocket()));
    QFile log(run.Home() + "/log.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const std::string line = GbkOfUtf8(FrameLog::FrameLine(FrameLog::kReceivedPrefix, reply));
    EXPECT_TRUE(log.readAll().contains(QByteArray::fromStdString(line)));
  }
}

// log.txt holds chat lines: the user's alone, even when an older one was not.
TEST_F(ClientE2E, TheLogIsReadableByTheUserOnly) {
  client.SetEnv("TARVO_LOG", "1");
  const QString path = client.Home() + "/log.txt";
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.close();
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
  LogIn();
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_GT(st.st_size, 0);
}

// Every start-up that fails ends with a status other than 0 and says why on
// standard error; the message box (written to standard error here) too.
TEST_F(ClientE2E, FailedStartsEndWithTheirStatusAndMessage) {
  const quint16 nobody = FreePort();
  struct Case {
    const char* name;
    QStringList args;
    uint8_t loginResult;  // the server's answer, 0: none
    int status;
    QString message;
  } cases[] = {
      {"no command line", {}, 0, kExitBadCommandLine, QString::fromUtf8(kNeedsLobby)},
      {"no port", {"abc"}, 0, kExitBadCommandLine, "server port (field 4)"},
      {"login refused",
       {Line(server.Port())},
       5,
       kExitTableNotReached,
       QString::fromUtf8(kVerifyFailedLine)},
      {"no server and no lobby",
       {QStringLiteral("bot7$t$127.0.0.1$%1$R$0$$0$$$1$Nobody serves this$Bot table$").arg(nobody)},
       0,
       kExitTableNotReached,
       "accepted the login"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClientRun run;
    const size_t before = server.frames.size();
    run.Start(c.args);
    if (c.loginResult) {
      ASSERT_TRUE(server.WaitFrames(before + 1));
      server.Send(LoginReplyFrame(c.loginResult));
    }
    ASSERT_TRUE(run.WaitExit(8000));
    EXPECT_EQ(run.ExitCode(), c.status);
    EXPECT_TRUE(run.Errors().contains(c.message)) << run.Errors().toStdString();
  }
  ASSERT_TRUE(server.WaitFrames(1));
  ClientRun second;  // a second instance of the running one
  second.SetHome(client.Home());
  client.Start(Line(server.Port()));
  ASSERT_TRUE(testing::WaitUntil([&] { return QFile::exists(client.InstanceSocket()); }, 5000));
  second.Start(Line(server.Port()));
  ASSERT_TRUE(second.WaitExit());
  EXPECT_EQ(second.ExitCode(), kExitCannotRunHere);
  EXPECT_TRUE(second.Errors().contains(QString::fromUtf8(kAlreadyRunning)));
}

// Arguments are visible to every local user; a line on standard input is not.
TEST_F(ClientE2E, ALineOnStandardInputStaysOutOfTheProcessList) {
  const QString ticket = "tkt-5e1f9";
  const QString password = "pw-77a0c";
  client.StartWithLineOnStdin(QStringLiteral("alicia$%1$127.0.0.1$%2$Room 1$0$$0$u$%3$0$$$")
                                  .arg(ticket)
                                  .arg(server.Port())
                                  .arg(password));
  ASSERT_TRUE(server.WaitFrames(1));
  EXPECT_EQ(server.frames[0], *BuildLoginFrame("alicia", ticket.toStdString()));
  QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(client.Pid()));
  ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
  const QByteArray args = cmdline.readAll();
  EXPECT_TRUE(args.contains("--line-from-stdin"));
  EXPECT_FALSE(args.contains(ticket.toUtf8()));
  EXPECT_FALSE(args.contains(password.toUtf8()));
}

// Without dialogs a server's text goes to standard error, usually a
// terminal: none of its control characters gets there.
TEST_F(ClientE2E, AServersTextReachesStandardErrorWithoutControlCharacters) {
  LogIn();
  server.Send(TableClosedMsg{.text = "closed\x1b[2J\x1b]0;owned\x07\r now"}.Encode());
  ASSERT_TRUE(client.WaitError(QStringLiteral("notice: closed[2J]0;owned now"), 8000))
      << client.Errors().toStdString();
  for (const char control : {'\x1b', '\x07', '\r'})
    EXPECT_FALSE(client.Errors().contains(QLatin1Char(control))) << int{control};
}

TEST_F(ClientE2E, DropWithoutAHandReturnsToTheLobby) {
  LogIn();
  lobby.messages.clear();
  server.Drop();
  ASSERT_TRUE(lobby.WaitFor(TestLobby::kRestore));
  QTest::qWait(4000);
  EXPECT_EQ(server.connections, 1);  // no reconnect
  EXPECT_TRUE(client.Running());
}

TEST_F(ClientE2E, DropDuringAHandReconnectsWithTheLastToken) {
  LogIn({1, 2});
  for (const Frame& f : SeatAndDealFrames("alicia", {3, 4})) server.Send(f);
  QTest::qWait(4000);  // the deal slides into the hand
  const quint16 port = server.Port();
  server.Drop();
  server.StopListening();
  QTest::qWait(7000);
  ScriptedServer back;
  ASSERT_TRUE(back.Listen(port));
  ASSERT_TRUE(back.WaitFrames(1, 8000));
  const Frame& f = back.frames[0];
  EXPECT_EQ(CommandOf(f), Cmd::ReconnectLogin);
  EXPECT_EQ(EchoOf(f), (EchoToken{3, 4}));
  EXPECT_EQ(LoginMsg::Decode(f).account, "alicia");
  back.Send(WithEcho(ReconnectReplyMsg{.result = 1}.Encode(), {9, 9}));
  QTest::qWait(300);
  EXPECT_TRUE(client.Running());
}

TEST_F(ClientE2E, ServerThatNeverComesBackEndsInTheGiveUpMessage) {
  client.SetEnv("TARVO_TIME_SCALE", "0.05");  // attempts every 150 ms
  LogIn();
  for (const Frame& f : SeatAndDealFrames("alicia", {})) server.Send(f);
  QTest::qWait(600);  // the deal, at twenty times the speed
  server.Drop();
  server.StopListening();
  ASSERT_TRUE(client.WaitError(QStringLiteral("网络已断开,请退出大厅重新登陆游戏"), 15000));
  EXPECT_TRUE(lobby.WaitFor(TestLobby::kRestore, 2000));
}

TEST_F(ClientE2E, RefusedConnectionGoesBackToTheLobby) {
  client.Start(Line(FreePort()));  // nobody listens there
  ASSERT_TRUE(lobby.WaitFor(TestLobby::kRestore, 8000));
  EXPECT_EQ(lobby.Posted(), std::vector<uint32_t>{22});
  EXPECT_TRUE(client.Running());  // minimised, waiting for the lobby
}

TEST_F(ClientE2E, ClientEndsWhenTheLobbyIsGone) {
  LogIn();
  lobby.Close();
  server.Drop();
  EXPECT_TRUE(client.WaitExit(5000));
}

// A lobby killed while the game server stays connected: nothing else would
// ever end the table, in a hand or between hands.
TEST_F(ClientE2E, AClientWhoseLobbyIsKilledLeavesTheTableAndEnds) {
  for (const bool inHand : {false, true}) {
    SCOPED_TRACE(inHand);
    ScriptedServer table;
    TestLobby killed;
    ClientRun run;
    ASSERT_TRUE(table.Listen());
    ASSERT_TRUE(killed.Listen("Quarrowe"));
    run.SetEnv("TARVO_TIME_SCALE", "0.05");
    run.Start(Line(table.Port()));
    ASSERT_TRUE(table.WaitFrames(1));
    table.Send(LoginReplyFrame(kLoginAccepted, {7, 9}));
    ASSERT_TRUE(killed.WaitUntilPosted(771, 2));
    if (inHand) {
      for (const Frame& f : SeatAndDealFrames("alicia", {7, 9})) table.Send(f);
      ASSERT_TRUE(killed.WaitUntilPosted(kLobbyMsgDeal, 1));
    }
    killed.Close();
    ASSERT_TRUE(run.WaitExit(5000)) << run.Errors().toStdString();
    EXPECT_TRUE(run.Errors().contains("lobby is gone")) << run.Errors().toStdString();
    const auto leave = std::find_if(table.frames.begin(), table.frames.end(), [](const Frame& f) {
      return CommandOf(f) == Cmd::ReadyOrDeparture && !ReadyMsg::Decode(f).ready;
    });
    EXPECT_NE(leave, table.frames.end());  // the seat is given up, not left hanging
  }
}

// A lobby killed after a hand: the client tears the table down before it
// ends, so the record of the hand goes with the table.
TEST_F(ClientE2E, WithoutALobbyTheTeardownRunsBeforeTheEnd) {
  client.SetEnv("TARVO_TIME_SCALE", "0.05");
  LogIn();
  for (const Frame& f : SeatAndDealFrames("alicia", {7, 9})) server.Send(f);
  ASSERT_TRUE(lobby.WaitUntilPosted(kLobbyMsgDeal, 1));
  SettlementMsg end;
  for (uint8_t s = 0; s < 4; ++s) end.blocks[s].seatMask = static_cast<uint8_t>(1 << s);
  end.blocks[1].won = 1;
  server.Send(WithEcho(end.Encode(), {7, 9}));
  const QString record = QDir(client.Home()).filePath("info.lz");
  ASSERT_TRUE(testing::WaitUntil([&] { return QFile::exists(record); }, 5000))
      << "the hand was recorded";
  lobby.Close();
  ASSERT_TRUE(client.WaitExit(5000)) << client.Errors().toStdString();
  EXPECT_EQ(client.ExitCode(), kExitNormal);
  EXPECT_FALSE(QFile::exists(record)) << "the record outlived the table";
}

TEST_F(ClientE2E, LobbyMessagesAreAnswered) {
  LogIn();
  lobby.messages.clear();
  lobby.Send(1125);  // no hand: the answer is 1024
  ASSERT_TRUE(lobby.WaitUntilPosted(1024, 1));
  lobby.Send(1024);  // leave: the leave frame goes to the server
  ASSERT_TRUE(testing::WaitUntil([&] { return server.Count(Cmd::ReadyOrDeparture) >= 1; }, 5000));
  for (const Frame& f : server.frames) {
    if (CommandOf(f) == Cmd::ReadyOrDeparture) {
      EXPECT_FALSE(ReadyMsg::Decode(f).ready);
    }
  }
}

// SOCKS5 through microsocks, with and without a user name and password.
TEST_F(ClientE2E, LoginThroughMicrosocks) {
  for (bool auth : {true, false}) {
    SCOPED_TRACE(auth);
    const quint16 proxyPort = FreePort();
    QProcess proxy;
    QStringList args{"-i", "127.0.0.1", "-p", QString::number(proxyPort)};
    if (auth)
      args << "-u"
           << "puser"
           << "-P"
           << "ppass";
    proxy.start("microsocks", args);
    ASSERT_TRUE(proxy.waitForStarted(3000));
    QTest::qWait(300);
    ClientRun run;
    const size_t before = server.frames.size();
    run.Start(Line(server.Port(), 5, proxyPort, auth ? "puser" : "", auth ? "ppass" : ""));
    ASSERT_TRUE(server.WaitFrames(before + 1, 8000));
    EXPECT_EQ(server.frames[before], *BuildLoginFrame("alicia", "abc"));
    proxy.kill();
    proxy.waitForFinished(2000);
  }
}

// A tiny proxy that answers each request with fixed bytes.
class FakeProxy {
 public:
  explicit FakeProxy(std::vector<QByteArray> answers) : answers_(std::move(answers)) {
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      QTcpSocket* s = server_.nextPendingConnection();
      QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
        s->readAll();
        if (next_ < answers_.size()) s->write(answers_[next_++]);
      });
      QObject::connect(s, &QTcpSocket::disconnected, s, [this] { closed = true; });
    });
    server_.listen(QHostAddress::LocalHost, 0);
  }
  quint16 Port() const { return server_.serverPort(); }
  bool closed = false;

 private:
  QTcpServer server_;
  std::vector<QByteArray> answers_;
  size_t next_ = 0;
};

TEST_F(ClientE2E, ProxyRefusalsAreShownAndCloseTheSocket) {
  struct Case {
    std::vector<QByteArray> answers;
    const char* message;
  } cases[] = {
      {{QByteArray("\x05\xff", 2)}, "请求代理失败！"},
      {{QByteArray("\x05\x02", 2), QByteArray("\x01\x01", 2)}, "代理服务器用户验证失败！"},
      {{QByteArray("\x05\x00", 2), QByteArray("\x05\x01\x00\x01\x00\x00\x00\x00\x00\x00", 10)},
       "通过代理连接主站失败！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    FakeProxy proxy(c.answers);
    ClientRun run;
    run.Start(Line(server.Port(), 5, proxy.Port(), "u", "p"));
    EXPECT_TRUE(run.WaitError(QString::fromUtf8(c.message), 8000));
    EXPECT_TRUE(testing::WaitUntil([&] { return proxy.closed; }, 5000));
  }
}

}  // namespace
}  // namespace tarvo
