// The real server, lobby and client programs together on 127.0.0.1.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <csignal>

#include "client/startup_endings.h"
#include "e2e_peers.h"
#include "protocol/login_frame.h"
#include "protocol/messages.h"

namespace tarvo {
namespace {

using testing::FrameAt;

// Listening on port 0 lets the system pick an unused local port. The probe closes when it goes out
// of scope, so the program started next can bind that number.
quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// Runs one of the built programs as a child process inside a test's temporary home. Its standard
// output is collected into out, so a test can wait for lines and compare their positions.
class Program {
 public:
  Program(const QString& exe, const QStringList& args, const QString& home,
          const QStringList& extraEnv = {}) {
    auto env = QProcessEnvironment::systemEnvironment();
    // Each "NAME=value" pair is split at its first '=', so the value may itself contain '='.
    // "TARVO_TIME_SCALE=0.05" sets TARVO_TIME_SCALE to 0.05. These go in before the four fixed
    // entries below, which overwrite a pair with the same name.
    for (const QString& pair : extraEnv) env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TARVO_NO_DIALOGS", "1");
    // Home and runtime folder are both the temporary folder, so the files and sockets the programs
    // make are where a test can list them and where they get deleted.
    env.insert("TARVO_HOME", home);
    env.insert("XDG_RUNTIME_DIR", home);
    proc.setProcessEnvironment(env);
    proc.start(exe, args);
    proc.waitForStarted(5000);
  }
  ~Program() {
    // A lobby that ends by itself ends the clients it started.
    proc.terminate();
    // On Unix, terminate sends SIGTERM. A program still running after 3 s is killed and waited for
    // again.
    if (!proc.waitForFinished(3000)) {
      proc.kill();
      proc.waitForFinished(3000);
    }
  }
  // Each poll adds any new output to out and searches all of it. Text read during an earlier call
  // still counts, so waiting for an earlier line returns at once.
  bool WaitOutput(const QString& text, int ms = 8000) {
    return testing::WaitUntil(
        [&] {
          out += QString::fromUtf8(proc.readAllStandardOutput());
          return out.contains(text);
        },
        ms);
  }
  // Public so that tests can signal the process and read its exit status and standard error
  // directly.
  QProcess proc;
  QString out;
};

TEST(Programs, TheClientLogsInToTheServerThroughTheLobby) {
  QTemporaryDir home;
  const quint16 port = FreePort();
  Program server(TARVO_SERVER_EXE, {"--port", QString::number(port), "--bots", "3", "--seed", "5"},
                 home.path());
  // The lobby starts only once the server reports listening, so the client never finds the port
  // closed.
  ASSERT_TRUE(server.WaitOutput("listening"));
  Program lobby(TARVO_LOBBY_EXE,
                {"--headless", "--port", QString::number(port), "--seat", "demo", "--client",
                 TARVO_CLIENT_EXE},
                home.path());
  ASSERT_TRUE(server.WaitOutput("seat 3 taken by demo"));
  // 22 when connecting, 771 when the frame was sent and again when accepted.
  ASSERT_TRUE(lobby.WaitOutput("Quarrowe: login accepted"));
  // indexOf finds the first occurrence in everything read, so these three positions show the
  // order: connecting, then sent, then accepted. A missing line gives -1 and fails one of the
  // comparisons.
  const qsizetype connecting = lobby.out.indexOf("Quarrowe: connecting to the game server");
  const qsizetype sent = lobby.out.indexOf("Quarrowe: login sent");
  EXPECT_NE(connecting, -1);
  EXPECT_GT(sent, connecting);
  EXPECT_GT(lobby.out.indexOf("Quarrowe: login accepted"), sent);
}

TEST(Programs, AClientWithAWrongTicketIsSentBackToTheLobbyAndEnds) {
  QTemporaryDir home;
  const quint16 port = FreePort();
  QFile wrong(home.filePath("players.json"));
  ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
  // The lobby is pointed at this file with --players; the server is given no --players argument.
  wrong.write(R"([{"account": "demo", "ticket": "not-the-ticket"}])");
  wrong.close();
  Program server(TARVO_SERVER_EXE, {"--port", QString::number(port), "--bots", "3"}, home.path());
  ASSERT_TRUE(server.WaitOutput("listening"));
  Program lobby(TARVO_LOBBY_EXE,
                {"--headless", "--port", QString::number(port), "--seat", "demo", "--players",
                 wrong.fileName(), "--client", TARVO_CLIENT_EXE},
                home.path());
  EXPECT_TRUE(server.WaitOutput("login refused"));
  EXPECT_TRUE(lobby.WaitOutput("Quarrowe: login refused"));
  EXPECT_TRUE(lobby.WaitOutput("restore"));
  // The client's exit status must be kExitTableNotReached, the ending it uses when it never
  // reached the table.
  EXPECT_TRUE(lobby.WaitOutput(
      QStringLiteral("table client ended (exit status %1)").arg(kExitTableNotReached)));
}

// The process id the lobby reports for the client it started.
qint64 StartedPid(Program& lobby, const QString& who) {
  // Returns 0 if the line never comes or the pid does not parse; callers treat 0 as a failure. The
  // name is escaped because it is matched inside a regular expression.
  if (!lobby.WaitOutput(who + " started (pid ")) return 0;
  const auto m = QRegularExpression(QRegularExpression::escape(who) + R"( started \(pid (\d+)\))")
                     .match(lobby.out);
  return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

// On Linux, /proc/<pid>/cmdline holds the arguments separated by NUL bytes. The result is empty if
// the process has already gone, so a non-empty result also shows it was still running.
QByteArray CommandLineOf(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every local user can read a program's arguments: neither the login ticket
// nor the proxy password may be in the lobby's or the client's. The login
// through the proxy shows that both still reach the client.
TEST(Programs, SecretsStayOutOfBothProgramsArguments) {
  QTemporaryDir home;
  const QString ticket = "tk-41c7e09";
  const QString password = "pw-93b2d15";
  QFile players(home.filePath("players.json"));
  ASSERT_TRUE(players.open(QIODevice::WriteOnly));
  // The server and the lobby both read this file, so the ticket is valid and the login can
  // succeed.
  players.write(QStringLiteral(R"([{"account": "demo", "ticket": "%1", "nickname": "D"}])")
                    .arg(ticket)
                    .toUtf8());
  players.close();
  const quint16 port = FreePort();
  const quint16 proxyPort = FreePort();
  QProcess proxy;
  // A local proxy that accepts only user puser with this password. The client's login can pass
  // through it only if the password reached the client.
  proxy.start("microsocks",
              {"-i", "127.0.0.1", "-p", QString::number(proxyPort), "-u", "puser", "-P", password});
  ASSERT_TRUE(proxy.waitForStarted(3000));
  Program server(TARVO_SERVER_EXE,
                 {"--port", QString::number(port), "--bots", "3", "--players", players.fileName()},
                 home.path());
  ASSERT_TRUE(server.WaitOutput("listening"));
  Program lobby(TARVO_LOBBY_EXE,
                {"--headless", "--port", QString::number(port), "--seat", "demo", "--players",
                 players.fileName(), "--client", TARVO_CLIENT_EXE, "--proxy-type", "5",
                 "--proxy-host", "127.0.0.1", "--proxy-port", QString::number(proxyPort),
                 "--proxy-user", "puser", "--settings", home.filePath("none.ini")},
                home.path(), {"TARVO_PROXY_PASSWORD=" + password});
  const qint64 client = StartedPid(lobby, "table client");
  ASSERT_NE(client, 0) << lobby.out.toStdString();
  // A seat taken means the login crossed the proxy, so both the ticket and the password reached
  // the client by some route other than its arguments.
  EXPECT_TRUE(server.WaitOutput("seat 3 taken by demo"));
  for (qint64 pid : {lobby.proc.processId(), client}) {
    const QByteArray args = CommandLineOf(pid);
    ASSERT_FALSE(args.isEmpty()) << pid;
    EXPECT_FALSE(args.contains(ticket.toUtf8())) << args.toStdString();
    EXPECT_FALSE(args.contains(password.toUtf8())) << args.toStdString();
  }
  // The proxy is a plain QProcess, not a Program, so it has to be stopped by hand.
  proxy.kill();
  proxy.waitForFinished(2000);
}

TEST(Programs, TheLobbyTakesTheProxyPasswordFromItsSettingsFile) {
  QTemporaryDir home;
  const QString password = "pw-from-file";
  QFile settings(home.filePath("lobby.ini"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write("[proxy]\npassword=" + password.toUtf8() + "\n");
  settings.close();
  // The file is readable and writable by its owner only (0600).
  settings.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  const quint16 port = FreePort();
  const quint16 proxyPort = FreePort();
  QProcess proxy;
  proxy.start("microsocks",
              {"-i", "127.0.0.1", "-p", QString::number(proxyPort), "-u", "puser", "-P", password});
  ASSERT_TRUE(proxy.waitForStarted(3000));
  Program server(TARVO_SERVER_EXE, {"--port", QString::number(port), "--bots", "3"}, home.path());
  ASSERT_TRUE(server.WaitOutput("listening"));
  Program lobby(
      TARVO_LOBBY_EXE,
      {"--headless", "--port", QString::number(port), "--seat", "demo", "--client",
       TARVO_CLIENT_EXE, "--proxy-type", "5", "--proxy-host", "127.0.0.1", "--proxy-port",
       QString::number(proxyPort), "--proxy-user", "puser", "--settings", settings.fileName()},
      home.path());
  // The password is neither in the lobby's arguments nor in an extra environment entry, so a seat
  // taken through the proxy shows it was read from the settings file.
  EXPECT_TRUE(server.WaitOutput("seat 3 taken by demo"));
  proxy.kill();
  proxy.waitForFinished(2000);
}

TEST(Programs, TheLobbyRefusesAProxyPasswordInItsArguments) {
  QTemporaryDir home;
  // No server is started: the lobby is expected to exit on its arguments alone.
  Program lobby(TARVO_LOBBY_EXE, {"--headless", "--proxy-password", "x"}, home.path());
  ASSERT_TRUE(lobby.proc.waitForFinished(5000));
  EXPECT_NE(lobby.proc.exitCode(), 0);
  EXPECT_TRUE(
      QString::fromUtf8(lobby.proc.readAllStandardError()).contains("TARVO_PROXY_PASSWORD"));
}

// Stopping the lobby while its clients play ends them with it: no crash, the
// status says which signal, no client and no socket is left behind.
TEST(Programs, AStoppedLobbyEndsItsClientsCleanly) {
  for (int signo : {SIGTERM, SIGINT}) {
    // Each signal gets its own home, server and lobby, and failures are tagged with the signal
    // number.
    SCOPED_TRACE(signo);
    QTemporaryDir home;
    const quint16 port = FreePort();
    Program server(TARVO_SERVER_EXE, {"--port", QString::number(port), "--bots", "2"}, home.path());
    ASSERT_TRUE(server.WaitOutput("listening"));
    Program lobby(TARVO_LOBBY_EXE,
                  {"--headless", "--port", QString::number(port), "--seat", "demo", "--robots",
                   "bruno", "--client", TARVO_CLIENT_EXE},
                  home.path());
    const qint64 seated = StartedPid(lobby, "table client");
    const qint64 robot = StartedPid(lobby, "robot client bruno");
    ASSERT_TRUE(seated && robot) << lobby.out.toStdString();
    ASSERT_TRUE(lobby.WaitOutput("Quarrowe: login accepted"));
    ASSERT_TRUE(lobby.WaitOutput("Quarrowe-robot-bruno: login accepted"));
    ::kill(static_cast<pid_t>(lobby.proc.processId()), signo);
    ASSERT_TRUE(lobby.proc.waitForFinished(8000));
    EXPECT_EQ(lobby.proc.exitStatus(), QProcess::NormalExit);
    // A normal exit with code 128 plus the signal number. SIGINT (2) gives 130 and SIGTERM (15)
    // gives 143.
    EXPECT_EQ(lobby.proc.exitCode(), 128 + signo);
    // Signal 0 only checks whether a process exists; a non-zero return means the client is gone.
    for (qint64 pid : {seated, robot}) EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0) << pid;
    // The System filter also lists special files such as sockets, so any leftover tarvo-* entry in
    // the runtime folder shows here.
    EXPECT_TRUE(QDir(home.path()).entryList({"tarvo-*"}, QDir::System).isEmpty())
        << QDir(home.path()).entryList({"tarvo-*"}, QDir::System).join(' ').toStdString();
  }
}

TEST(Programs, TheLobbyStartsRobotClientsUnderTitlesOfTheirOwn) {
  QTemporaryDir home;
  const quint16 port = FreePort();
  // No --bots is given, so this test does not set the number of server players.
  Program server(TARVO_SERVER_EXE, {"--port", QString::number(port)}, home.path());
  ASSERT_TRUE(server.WaitOutput("listening"));
  Program lobby(TARVO_LOBBY_EXE,
                {"--headless", "--port", QString::number(port), "--seat", "demo", "--robots",
                 "bruno,chen", "--client", TARVO_CLIENT_EXE},
                home.path());
  // Each wait searches the whole output, so the three seats may be taken in any order.
  EXPECT_TRUE(server.WaitOutput("taken by demo"));
  EXPECT_TRUE(server.WaitOutput("taken by bruno"));
  EXPECT_TRUE(server.WaitOutput("taken by chen"));
  EXPECT_TRUE(lobby.WaitOutput("Quarrowe-robot-bruno: login sent"));
  EXPECT_TRUE(lobby.WaitOutput("Quarrowe-robot-chen: login sent"));
}

// No server players: every play of five whole hands comes from the four
// robot clients, and the server refuses none and plays no turn for them.
TEST(Programs, FourRobotClientsPlayWholeHandsAtTheServer) {
  QTemporaryDir home;
  const quint16 port = FreePort();
  Program server(TARVO_SERVER_EXE,
                 {"--port", QString::number(port), "--bots", "0", "--seed", "9", "--log-plays"},
                 home.path());
  ASSERT_TRUE(server.WaitOutput("listening"));
  const QStringList robots{"demo", "alicia", "bruno", "chen"};
  // Faster timers: a robot's turn lasts two countdown seconds.
  Program lobby(TARVO_LOBBY_EXE,
                {"--headless", "--port", QString::number(port), "--robots", robots.join(','),
                 "--client", TARVO_CLIENT_EXE},
                home.path(), {"TARVO_TIME_SCALE=0.05"});
  // Waits up to 110 s for the fifth hand to begin, which means four whole hands have been played
  // first.
  ASSERT_TRUE(server.WaitOutput(" hand 5:", 110000)) << server.out.toStdString();
  for (const QString& robot : robots)
    EXPECT_TRUE(server.out.contains("plays of " + robot + ": play")) << robot.toStdString();
  // Five hands with four seats each gives at least 20 logged plays.
  EXPECT_GE(server.out.count(": play of "), 5 * 4);  // at least a card a seat a hand
  // These words must not appear anywhere in the server's log.
  EXPECT_FALSE(server.out.contains("refused")) << server.out.toStdString();
  EXPECT_FALSE(server.out.contains("time-out")) << server.out.toStdString();
  EXPECT_FALSE(server.out.contains("out of turn")) << server.out.toStdString();
}

// A plain TCP connection to a table, with a login frame sent.
void ConnectAndLogIn(QTcpSocket& s, quint16 port, const std::string& account,
                     const std::string& ticket) {
  // A failed ASSERT returns only from this helper, which is why callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  s.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(s.waitForConnected(3000));
  const Frame login = *BuildLoginFrame(account, ticket);
  // The frame's kFrameSize raw bytes are written straight to the socket.
  s.write(reinterpret_cast<const char*>(login.data()), kFrameSize);
}

TEST(Programs, ServerSpeaksTheFramesOverTcp) {
  QTemporaryDir home;
  const quint16 port = FreePort();
  Program server(TARVO_SERVER_EXE, {"--port", QString::number(port), "--bots", "3"}, home.path());
  ASSERT_TRUE(server.WaitOutput("listening"));
  QTcpSocket s;
  // The server was given no --players file, and it must still accept this account and ticket.
  ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn(s, port, "alicia", "alicia-ticket"));
  QByteArray got;
  ASSERT_TRUE(testing::WaitUntil(
      [&] {
        got += s.readAll();
        return got.size() >= static_cast<qsizetype>(5 * kFrameSize);  // reply and four players
      },
      5000));
  EXPECT_EQ(CommandOf(FrameAt(got, 0)), Cmd::Login);
  // Frame 0 is the login reply, and its result is accepted.
  EXPECT_EQ(LoginReplyMsg::Decode(FrameAt(got, 0)).result, kLoginAccepted);
  // Frames 1 to 4 are one PlayerInfo each.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(CommandOf(FrameAt(got, k)), Cmd::PlayerInfo) << k;
  // The echo token is the connection's own and the same on every frame.
  EXPECT_EQ(EchoOf(FrameAt(got, 0)), EchoOf(FrameAt(got, 1)));
  // Ready: the bots are ready already, so the deal follows.
  const Frame ready = ReadyMsg{.seatMask = 8, .ready = true}.Encode();
  s.write(reinterpret_cast<const char*>(ready.data()), kFrameSize);
  ASSERT_TRUE(testing::WaitUntil(
      [&] {
        got += s.readAll();
        // Scans every whole frame received so far, the first five included, and skips any
        // incomplete tail. With 7.5 frames of bytes, k runs from 0 to 6.
        for (qsizetype k = 0; (k + 1) * static_cast<qsizetype>(kFrameSize) <= got.size(); ++k)
          if (CommandOf(FrameAt(got, k)) == Cmd::Deal) return true;
        return false;
      },
      5000));
  EXPECT_TRUE(server.WaitOutput("seat 3 taken by alicia"));
}

TEST(Programs, ServerRefusesAWrongTicketOverTcpAndCloses) {
  QTemporaryDir home;
  const quint16 port = FreePort();
  Program server(TARVO_SERVER_EXE, {"--port", QString::number(port)}, home.path());
  ASSERT_TRUE(server.WaitOutput("listening"));
  QTcpSocket s;
  ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn(s, port, "alicia", "not-her-ticket"));
  QByteArray got;
  ASSERT_TRUE(testing::WaitUntil(
      [&] {
        got += s.readAll();
        // Waiting both for the close and for a whole frame makes sure the reply was read before
        // the server closed the connection.
        return s.state() == QAbstractSocket::UnconnectedState &&
               got.size() >= static_cast<qsizetype>(kFrameSize);
      },
      5000));
  EXPECT_EQ(CommandOf(FrameAt(got, 0)), Cmd::Login);
  // The reply's result must be kLoginVerifyFailed.
  EXPECT_EQ(LoginReplyMsg::Decode(FrameAt(got, 0)).result, kLoginVerifyFailed);
  EXPECT_TRUE(server.WaitOutput("login refused"));
}

}  // namespace
}  // namespace tarvo
