// The real client binary on a link that dies silently during a hand: every
// packet dropped, no reset. Each test runs again inside a user and network
// namespace of its own (unshare -rn), where a firewall rule can drop
// everything on the loopback without touching the machine; the client must
// notice the dead link long before a server gives its held seat away (75 s)
// and then reconnect, directly or through a SOCKS5 proxy, once packets flow.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <optional>

#include "e2e_peers.h"
#include "flow/session_replies.h"

namespace tarvo {
namespace {

using testing::ClientRun;
using testing::LoginReplyFrame;
using testing::ScriptedServer;
using testing::SeatAndDealFrames;
using testing::TestLobby;

constexpr const char* kInsideVariable = "TARVO_TEST_OWN_NETWORK";
// What a held seat allows, less the reconnect's own first attempt (3 s) and
// a margin: a dead link must be noticed within this.
constexpr qint64 kNoticeWithinMs = 35000;
constexpr int kInnerRunMs = 150000;

bool InsideOwnNetwork() { return qEnvironmentVariable(kInsideVariable) == QLatin1String("1"); }

// Runs a program to its end; its exit status, or -1 when it could not run.
int RunProgram(const QString& program, const QStringList& args, QString* output = nullptr,
               int ms = 10000) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForStarted(5000) || !p.waitForFinished(ms)) return -1;
  if (output) *output = QString::fromLocal8Bit(p.readAll());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The current test, run again by this program inside a namespace of its own.
void RunInOwnNetwork() {
  QString why;
  if (RunProgram("unshare", {"-rn", "true"}, &why) != 0)
    GTEST_SKIP() << "needs a user and network namespace of its own (unshare -rn): "
                 << why.toStdString();
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  QProcess inner;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kInsideVariable, "1");
  inner.setProcessEnvironment(env);
  inner.setProcessChannelMode(QProcess::MergedChannels);
  inner.start("unshare",
              {"-rn", QCoreApplication::applicationFilePath(),
               QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
  ASSERT_TRUE(inner.waitForStarted(5000));
  const bool ended = inner.waitForFinished(kInnerRunMs);
  const QString said = QString::fromLocal8Bit(inner.readAll());
  std::printf("---- inside its own network namespace:\n%s----\n", said.toLocal8Bit().constData());
  ASSERT_TRUE(ended) << "the run inside the namespace did not end";
  EXPECT_EQ(inner.exitCode(), 0);
  EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << "the test did not run inside";
}

// A TCP connection of this namespace, from /proc/net/tcp.
struct TcpEntry {
  quint16 remotePort;
  int state;       // 1 established, 2 connecting (SYN sent)
  uint unsentOut;  // bytes sent and not yet acknowledged
};

std::vector<TcpEntry> TcpEntries() {
  QFile file("/proc/net/tcp");
  std::vector<TcpEntry> out;
  if (!file.open(QIODevice::ReadOnly)) return out;
  file.readLine();  // the heading
  for (QByteArray line; !(line = file.readLine()).isEmpty();) {
    const QList<QByteArray> f = line.simplified().split(' ');
    if (f.size() < 5) continue;
    const QByteArray remote = f[2];
    out.push_back({static_cast<quint16>(remote.mid(remote.indexOf(':') + 1).toUInt(nullptr, 16)),
                   f[3].toInt(nullptr, 16), f[4].left(f[4].indexOf(':')).toUInt(nullptr, 16)});
  }
  return out;
}

// The client's connection to `remotePort` in that state.
std::optional<TcpEntry> Find(quint16 remotePort, int state) {
  for (const TcpEntry& e : TcpEntries())
    if (e.remotePort == remotePort && e.state == state) return e;
  return std::nullopt;
}
bool Has(quint16 remotePort, int state) { return Find(remotePort, state).has_value(); }

quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

int DropEverything(bool on) {
  return RunProgram("iptables", {on ? "-A" : "-D", "INPUT", "-j", "DROP"});
}

struct Case {
  const char* name;
  bool throughProxy;
  bool sendsIntoTheDeadLink;  // its own turn comes: data waits for an answer
};

class DeadLink : public ::testing::TestWithParam<Case> {};

TEST_P(DeadLink, IsNoticedWithinHalfAMinuteAndTheReconnectFollows) {
  if (!InsideOwnNetwork()) return RunInOwnNetwork();
  const Case& c = GetParam();
  ASSERT_EQ(RunProgram("ip", {"link", "set", "lo", "up"}), 0) << "ip (iproute2) is needed";
  ASSERT_EQ(RunProgram("iptables", {"-L", "-n"}), 0) << "iptables is needed";

  ScriptedServer server;
  TestLobby lobby;
  ClientRun client;
  ASSERT_TRUE(server.Listen());
  ASSERT_TRUE(lobby.Listen("Quarrowe"));
  std::optional<QProcess> proxy;
  quint16 dialled = server.Port();
  if (c.throughProxy) {
    dialled = FreePort();
    proxy.emplace();
    proxy->start("microsocks", {"-i", "127.0.0.1", "-p", QString::number(dialled)});
    ASSERT_TRUE(proxy->waitForStarted(3000)) << "microsocks is needed";
    QTest::qWait(300);
  }
  client.Start(QStringLiteral("alicia$abc$127.0.0.1$%1$Room 1$%2$127.0.0.1$%3$$$0$$$")
                   .arg(server.Port())
                   .arg(c.throughProxy ? 5 : 0)
                   .arg(c.throughProxy ? dialled : 0));
  ASSERT_TRUE(server.WaitFrames(1, 8000));
  server.Send(LoginReplyFrame(kLoginAccepted, {1, 2}));
  for (const Frame& f : SeatAndDealFrames("alicia", {3, 4})) server.Send(f);
  QTest::qWait(4000);  // the deal slides into the hand
  ASSERT_TRUE(Has(dialled, 1));
  if (c.sendsIntoTheDeadLink) {
    TurnMsg lead;
    lead.actor = 1;
    lead.next = 2;  // the local seat: it plays on its time-out, into the dead link
    lead.phase = kPhaseNewTrick;
    lead.seconds = 1;
    server.Send(WithEcho(lead.Encode(), {3, 4}));
    QTest::qWait(200);
  }

  QElapsedTimer sinceDrop;
  ASSERT_EQ(DropEverything(true), 0);
  sinceDrop.start();
  bool dataWaited = false;  // the client's own bytes waited for an answer
  ASSERT_TRUE(testing::WaitUntil(
      [&] {
        const std::optional<TcpEntry> link = Find(dialled, 1);
        dataWaited = dataWaited || (link && link->unsentOut > 0);
        return !link;
      },
      90000))
      << "the dead link was not noticed in 90 s";
  const qint64 noticedMs = sinceDrop.elapsed();
  ASSERT_TRUE(testing::WaitUntil([&] { return Has(dialled, 2); }, 10000)) << "no reconnect attempt";
  const qint64 attemptMs = sinceDrop.elapsed();
  ASSERT_EQ(DropEverything(false), 0);
  const size_t before = server.frames.size();
  ASSERT_TRUE(testing::WaitUntil(
      [&] {
        for (size_t i = before; i < server.frames.size(); ++i)
          if (CommandOf(server.frames[i]) == Cmd::ReconnectLogin) return true;
        return false;
      },
      20000))
      << "no reconnect login";
  std::printf("%s: dead link noticed after %lld ms, first reconnect attempt after %lld ms\n",
              c.name, static_cast<long long>(noticedMs), static_cast<long long>(attemptMs));
  EXPECT_LE(noticedMs, kNoticeWithinMs);
  EXPECT_EQ(server.connections, 2);
  EXPECT_TRUE(client.Running());
  EXPECT_EQ(dataWaited, c.sendsIntoTheDeadLink);
  if (proxy) proxy->kill();
}

INSTANTIATE_TEST_SUITE_P(, DeadLink,
                         ::testing::Values(Case{"quiet hand, direct", false, false},
                                           Case{"own turn played into it, direct", false, true},
                                           Case{"quiet hand, through a proxy", true, false}),
                         [](const auto& info) {
                           return std::string(info.param.throughProxy ? "Proxy" : "Direct") +
                                  (info.param.sendsIntoTheDeadLink ? "SendingIntoIt" : "Quiet");
                         });

}  // namespace
}  // namespace tarvo
