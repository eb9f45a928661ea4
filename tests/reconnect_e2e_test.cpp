// The real client binary loses its server during a dealt hand, and every
// reconnect it makes is taken but never answered.

#include <gtest/gtest.h>

#include <memory>

#include "e2e_peers.h"
#include "protocol/reconnector.h"

namespace tarvo {
namespace {

using testing::ClientRun;
using testing::ScriptedServer;
using testing::TestLobby;

// Takes every connection and reads the reconnect login on it, then answers
// nothing: it closes the connection at once, or holds it open in silence
// (like a proxy that cannot reach the game server).
class UnansweringServer {
 public:
  explicit UnansweringServer(bool closesAtOnce) : closes_at_once_(closesAtOnce) {
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        ++connections;
        auto received = std::make_shared<QByteArray>();
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, received] {
          *received += s->readAll();
          while (received->size() >= static_cast<qsizetype>(kFrameSize)) {
            const Frame f = testing::FrameAt(*received, 0);
            received->remove(0, kFrameSize);
            if (CommandOf(f) != Cmd::ReconnectLogin) continue;  // keep-alives queued meanwhile
            logins.push_back(f);
            if (closes_at_once_) s->disconnectFromHost();
          }
        });
      }
    });
  }
  bool Listen(quint16 port) { return server_.listen(QHostAddress::LocalHost, port); }

  std::vector<Frame> logins;  // every reconnect login received
  int connections = 0;

 private:
  bool closes_at_once_;
  QTcpServer server_;
};

struct Unanswered {
  const char* name;
  bool closesAtOnce;
};

void PrintTo(const Unanswered& u, std::ostream* os) { *os << u.name; }

class ReconnectE2E : public ::testing::TestWithParam<Unanswered> {};

TEST_P(ReconnectE2E, TwentyOneUnansweredAttemptsThenTheTableIsGivenUpForTheLobby) {
  ScriptedServer server;
  TestLobby lobby;
  ClientRun client;
  ASSERT_TRUE(server.Listen());
  ASSERT_TRUE(lobby.Listen("Quarrowe"));
  client.SetEnv("TARVO_TIME_SCALE", "0.05");  // an attempt every 150 ms
  client.Start(QStringLiteral("alicia$abc$127.0.0.1$%1$Room 1$0$$0$$$0$$$").arg(server.Port()));
  ASSERT_TRUE(server.WaitFrames(1));
  server.Send(testing::LoginReplyFrame(kLoginAccepted, {1, 2}));
  ASSERT_TRUE(lobby.WaitUntilPosted(771, 2));
  for (const Frame& f : testing::SeatAndDealFrames("alicia", {3, 4})) server.Send(f);
  QTest::qWait(1000);  // the deal slides in, at twenty times the speed
  lobby.messages.clear();

  const quint16 port = server.Port();
  UnansweringServer back(GetParam().closesAtOnce);
  server.Drop();
  server.StopListening();
  ASSERT_TRUE(back.Listen(port));

  // Giving up hands the screen back to the lobby; the drop itself did not.
  ASSERT_TRUE(lobby.WaitFor(TestLobby::kRestore, 20000))
      << back.connections << " connections; the client said: " << client.Errors().toStdString();
  // The last login may still be on its way when the lobby hears of it.
  testing::WaitUntil([&] { return back.logins.size() >= kMaxReconnectAttempts; }, 2000);
  EXPECT_EQ(back.connections, kMaxReconnectAttempts);
  ASSERT_EQ(back.logins.size(), static_cast<size_t>(kMaxReconnectAttempts));
  for (const Frame& f : back.logins) {
    EXPECT_EQ(EchoOf(f), (EchoToken{3, 4}));
    EXPECT_EQ(LoginMsg::Decode(f).account, "alicia");
  }
  QTest::qWait(1000);  // several attempt periods later: given up for good
  EXPECT_EQ(back.connections, kMaxReconnectAttempts);
  EXPECT_TRUE(client.Running());  // minimised, the lobby has the screen
}

INSTANTIATE_TEST_SUITE_P(Servers, ReconnectE2E,
                         ::testing::Values(Unanswered{"ClosesAtOnce", true},
                                           Unanswered{"StaysSilent", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvo
