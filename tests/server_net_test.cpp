// The reference server's network edge over real TCP on 127.0.0.1: clients
// that flood, guess, stall or trickle, and the program's own refusals of a
// bad command line or players file.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "protocol/messages.h"
#include "server/players_file.h"
#include "server/table_server.h"

namespace tarvo::server {
namespace {

// Pumps the Qt event loop in slices of up to 20 ms until done() holds, and returns false once more
// than ms milliseconds have passed. Sockets and the server only make progress while events are
// processed, so every wait in these tests goes through here instead of sleeping.
bool WaitUntil(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// A client that speaks frames, or anything else.
class Client {
 public:
  explicit Client(quint16 port) {
    // Cuts whole frames of kFrameSize bytes off the front of the buffer and keeps any partial tail
    // until the rest arrives. For example, one and a half frames in a single read store one frame
    // and leave half a frame in buffer_.
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] {
      buffer_ += socket_.readAll();
      while (buffer_.size() >= static_cast<qsizetype>(kFrameSize)) {
        Frame f;
        std::copy(buffer_.begin(), buffer_.begin() + kFrameSize, f.begin());
        buffer_.remove(0, kFrameSize);
        frames_.push_back(f);
      }
    });
    socket_.connectToHost(QHostAddress::LocalHost, port);
    // Blocks for up to 3 s so a test can send right after constructing the client.
    socket_.waitForConnected(3000);
  }
  void Send(const Frame& f) {
    // Frames go out as their raw kFrameSize bytes, the same path Raw uses for deliberately
    // malformed input.
    Raw(QByteArray(reinterpret_cast<const char*>(f.data()), kFrameSize));
  }
  void Raw(const QByteArray& bytes) {
    socket_.write(bytes);
    // The flush pushes the bytes to the socket now rather than on the next event-loop pass.
    socket_.flush();
  }
  bool Closed() const { return socket_.state() == QAbstractSocket::UnconnectedState; }
  // Scans every frame received so far, not just new ones, and keeps the last one carrying cmd. A
  // matching frame from earlier therefore satisfies it at once. Returns nullopt if none has
  // arrived within ms.
  std::optional<Frame> Await(Cmd cmd, int ms = 5000) {
    std::optional<Frame> found;
    WaitUntil(
        [&] {
          for (const Frame& f : frames_)
            if (CommandOf(f) == cmd) found = f;
          return found.has_value();
        },
        ms);
    return found;
  }
  // Reads the echo token of the newest frame received. frames_ must not be empty, or back() is
  // undefined.
  EchoToken LastToken() const { return EchoOf(frames_.back()); }

 private:
  QTcpSocket socket_;
  QByteArray buffer_;
  std::vector<Frame> frames_;
};

// Stamps the echo token onto the encoded login. A reconnect has to carry the token taken from the
// last frame the server sent that account.
Frame LoginOf(const std::string& ticket, bool reconnect = false, EchoToken token = {},
              const std::string& account = "ann") {
  return WithEcho(LoginMsg{.reconnect = reconnect, .account = account, .ticket = ticket}.Encode(),
                  token);
}

// One table with server players (three unless told) and seats for "ann" and
// "bob".
class NetTest : public ::testing::Test {
 protected:
  // Both accounts get ticket "t-<name>". Listening on port 0 lets the system pick a free port,
  // which Port() then reports. With the default three bots, only one seat is left for a person.
  void Start(TableConfig cfg = {}, int bots = 3) {
    for (const char* name : {"ann", "bob"}) {
      Account a;
      a.account = name;
      a.ticket = std::string("t-") + name;
      a.coins = 100000;
      accounts.Add(a);
    }
    server = std::make_unique<TableServer>(0, cfg, accounts, 11);
    ASSERT_TRUE(server->Listen(QHostAddress::LocalHost, 0));
    server->Game().AddBots(bots);
  }
  // A refused login is recorded with EXPECT, since this helper returns a value and cannot ASSERT.
  // The client is still returned to the caller.
  std::unique_ptr<Client> Seated(const std::string& account) {
    auto c = std::make_unique<Client>(server->Port());
    c->Send(LoginOf("t-" + account, false, {}, account));
    auto reply = c->Await(Cmd::Login);
    EXPECT_TRUE(reply && LoginReplyMsg::Decode(*reply).result == kLoginAccepted) << account;
    return c;
  }
  std::unique_ptr<Client> SeatedAnn() { return Seated("ann"); }
  // Far more keep-alives at once than any client sends.
  void Flood(Client& c) {
    QByteArray burst;
    for (int i = 0; i < 400; ++i)
      burst +=
          QByteArray(reinterpret_cast<const char*>(KeepAliveMsg{}.Encode().data()), kFrameSize);
    c.Raw(burst);
  }
  // Opens a fresh connection and sends a reconnect login for ann with the given token. Returns 1
  // when accepted and 0xFF when no reply comes within 5 s. Any other result is a refusal, after
  // which the server must also close the socket.
  uint8_t ReconnectResult(EchoToken token) {
    Client again(server->Port());
    again.Send(LoginOf("t-ann", true, token));
    auto reply = again.Await(Cmd::ReconnectReply);
    if (!reply) return 0xFF;
    const uint8_t result = ReconnectReplyMsg::Decode(*reply).result;
    if (result != 1) {
      EXPECT_TRUE(WaitUntil([&] { return again.Closed(); }));  // refused: let go
    }
    return result;
  }

  Accounts accounts;
  std::unique_ptr<TableServer> server;
};

// Being cut off for flooding during a hand is treated like a dropped connection: the hand goes on,
// all four seats stay taken and the reconnect is accepted.
TEST_F(NetTest, AFloodingPlayerInAHandIsHeldLikeADrop) {
  Start();
  auto ann = SeatedAnn();
  ann->Send(ReadyMsg{.ready = true}.Encode());
  ASSERT_TRUE(ann->Await(Cmd::Deal));
  // This token comes from the newest frame ann got, and the reconnect below must present it.
  const EchoToken token = ann->LastToken();
  Flood(*ann);
  ASSERT_TRUE(WaitUntil([&] { return ann->Closed(); }));
  EXPECT_TRUE(server->Game().HandInProgress());
  EXPECT_EQ(server->Game().Seated(), 4);
  EXPECT_EQ(ReconnectResult(token), 1);  // the seat waited for its reconnect
}

// Between hands the same cut-off frees the seat: Seated() falls from 4 to 3, so a new login from
// ann is accepted.
TEST_F(NetTest, AFloodingPlayerBetweenHandsFreesItsSeatForItsNextLogin) {
  Start();
  auto ann = SeatedAnn();
  Flood(*ann);
  ASSERT_TRUE(WaitUntil([&] { return ann->Closed(); }));
  EXPECT_EQ(server->Game().Seated(), 3);
  auto back = SeatedAnn();  // accepted, not "table full"
  back->Send(ReadyMsg{.ready = true}.Encode());
  EXPECT_TRUE(back->Await(Cmd::Deal));  // and the table deals again
}

TEST_F(NetTest, WrongReconnectTokensAreClosedAndEndTheHold) {
  TableConfig cfg;
  Start(cfg);
  auto ann = SeatedAnn();
  ann->Send(ReadyMsg{.ready = true}.Encode());
  ASSERT_TRUE(ann->Await(Cmd::Deal));
  const EchoToken token = ann->LastToken();
  ann.reset();
  // Waits until the server has noticed the drop and no seat is bound to connection 1 any more.
  ASSERT_TRUE(WaitUntil([&] { return server->Game().SeatOfConn(1) < 0; }));
  for (int guess = 0; guess < cfg.reconnectAttempts; ++guess) {
    // XOR with guess+1, which is never zero, changes b0 on every guess. Guess 0 flips the low bit,
    // guess 1 flips the next bit, and so on, so each guess is a different wrong token.
    const EchoToken wrong{static_cast<uint8_t>(token.b0 ^ (guess + 1)), token.b1};
    EXPECT_EQ(ReconnectResult(wrong), 0) << guess;  // each refused and closed
  }
  // After reconnectAttempts wrong guesses the hold is over. The seat is free, so even the real
  // token is refused.
  EXPECT_EQ(server->Game().Seated(), 3);
  EXPECT_EQ(ReconnectResult(token), 0);
}

TEST_F(NetTest, ConnectionsThatDoNotLogInOrTrickleAreClosed) {
  TableConfig cfg;
  cfg.loginWithinMs = 300;
  cfg.frameWithinMs = 300;
  Start(cfg);
  Client idle(server->Port());
  auto ann = SeatedAnn();
  ann->Send(ReadyMsg{.ready = true}.Encode());
  ASSERT_TRUE(ann->Await(Cmd::Deal));
  QTimer trickle;  // a byte every 100 ms: a frame would take 27 s
  // The '\x13' bytes never add up to a complete frame within frameWithinMs.
  QObject::connect(&trickle, &QTimer::timeout, [&] { ann->Raw(QByteArray(1, '\x13')); });
  trickle.start(100);
  ASSERT_TRUE(WaitUntil([&] { return idle.Closed() && ann->Closed(); }));
  // idle connected first, so ann's connection is 2. The trickle unseated it.
  EXPECT_EQ(server->Game().SeatOfConn(2), -1);
}

// Idle connections from many loopback addresses, each address under its own
// limit, far more than the table lets wait: the oldest go, the seated player
// stays, and a real login is seated at once.
TEST_F(NetTest, ACrowdOfIdleConnectionsKeepsNeitherASeatNorALoginOut) {
  TableConfig cfg;
  cfg.maxWaitingConnections = 40;
  cfg.loginWithinMs = 60'000;  // the cap, not the login time-out, holds the crowd
  Start(cfg, 2);
  auto ann = SeatedAnn();
  constexpr int kCrowd = 200, kAddresses = 40;  // 5 from each address
  std::vector<std::unique_ptr<QTcpSocket>> crowd;
  for (int i = 0; i < kCrowd; ++i) {
    auto s = std::make_unique<QTcpSocket>();
    ASSERT_TRUE(s->bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + i % kAddresses)), 0));
    s->connectToHost(QHostAddress::LocalHost, server->Port());
    crowd.push_back(std::move(s));
  }
  const auto closed = [&] {
    return std::count_if(crowd.begin(), crowd.end(), [](const auto& s) {
      return s->state() == QAbstractSocket::UnconnectedState;
    });
  };
  // Waits up to 10 s for at least 200 − 40 = 160 sockets to be closed.
  EXPECT_TRUE(WaitUntil([&] { return closed() >= kCrowd - cfg.maxWaitingConnections; }, 10000))
      << closed() << " closed";
  // A further 200 ms of events lets any extra closes happen before the exact counts below are
  // checked.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
  EXPECT_EQ(server->Game().WaitingToLogIn(), cfg.maxWaitingConnections);
  EXPECT_EQ(closed(), kCrowd - cfg.maxWaitingConnections);
  EXPECT_FALSE(ann->Closed());
  QElapsedTimer took;
  took.start();
  // Times bob's whole login next to the 40 waiting connections; it must finish in under 2 s.
  auto bob = Seated("bob");
  std::printf("a login beside %d waiting connections took %lld ms\n", cfg.maxWaitingConnections,
              static_cast<long long>(took.elapsed()));
  EXPECT_EQ(server->Game().Seated(), 4);
  EXPECT_LT(took.elapsed(), 2000);
  EXPECT_FALSE(ann->Closed());
}

// A player the file gives no avatar shows a picture of the sex it reports;
// one it names is kept.
TEST(PlayersFile, AnAvatarLeftOutFollowsTheSex) {
  QTemporaryDir dir;
  QFile f(dir.filePath("players.json"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The four entries cover sex 1, sex 2, no sex at all, and an avatar named outright.
  f.write(R"([{"account": "he", "sex": 1}, {"account": "she", "sex": 2},
              {"account": "unsaid"}, {"account": "chosen", "sex": 2, "avatarCode": "m4"}])");
  f.close();
  Accounts accounts;
  QString error;
  ASSERT_TRUE(LoadPlayers(f.fileName(), accounts, &error)) << error.toStdString();
  const struct {
    const char* account;
    char avatarSex;
  } cases[] = {{"he", 'm'}, {"she", 'w'}, {"unsaid", 'm'}};
  for (const auto& c : cases) {
    const Account* a = accounts.Find(c.account);
    ASSERT_TRUE(a) << c.account;
    ASSERT_FALSE(a->avatarCode.empty()) << c.account;
    EXPECT_EQ(a->avatarCode[0], c.avatarSex) << c.account;
    // For "unsaid" the expected avatar is 'm', so this also requires a missing sex to load as 1.
    EXPECT_EQ(a->sex == 1, c.avatarSex == 'm') << c.account;
  }
  EXPECT_EQ(accounts.Find("chosen")->avatarCode, "m4");
}

// The program itself, refusing what it cannot serve.
struct BadStart {
  const char* what;
  QStringList args;
  QByteArray playersFile;  // written to a file and passed when not empty
  QStringList saying;      // words the message must hold
};

// Makes gtest print only the case description instead of a byte dump of the struct.
void PrintTo(const BadStart& c, std::ostream* os) { *os << c.what; }

class ServerProgram : public ::testing::TestWithParam<BadStart> {};

TEST_P(ServerProgram, RefusesWithAClearMessage) {
  const BadStart& c = GetParam();
  QTemporaryDir dir;
  QStringList args = c.args;
  // A players file is written and passed with --players only for cases that supply contents.
  if (!c.playersFile.isEmpty()) {
    QFile f(dir.filePath("players.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.playersFile);
    f.close();
    args << "--players" << f.fileName();
  }
  QProcess proc;
  proc.start(TARVO_SERVER_EXE, args);
  // A program that went on to serve would never finish, and would fail here after 5 s.
  ASSERT_TRUE(proc.waitForFinished(5000)) << "still running: " << c.what;
  EXPECT_NE(proc.exitCode(), 0) << c.what;
  const QString err = QString::fromUtf8(proc.readAllStandardError());
  for (const QString& word : c.saying)
    EXPECT_TRUE(err.contains(word)) << c.what << ": " << qPrintable(err);
  // The word "listening" must never reach standard output in any of these cases.
  EXPECT_FALSE(QString::fromUtf8(proc.readAllStandardOutput()).contains("listening")) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerProgram,
    ::testing::Values(
        BadStart{"ports past 65535", {"--port", "65535", "--tables", "2"}, {}, {"65536", "65535"}},
        BadStart{"broken JSON",
                 {"--port", "47999"},
                 "[\n  {\"account\": \"a\",}\n]",
                 {"not valid JSON", "line 2, column"}},
        BadStart{"an object", {"--port", "47999"}, "{\"account\": \"a\"}", {"array", "object"}},
        BadStart{"not an address", {"--listen", "example"}, {}, {"--listen", "example"}},
        BadStart{"a seed that is no number", {"--seed", "-3"}, {}, {"--seed"}},
        BadStart{
            "a negative ready delay", {"--bot-ready-seconds", "-1"}, {}, {"--bot-ready-seconds"}}),
    [](const auto& info) {
      // gtest parameter names may hold only letters, digits and '_', so every other character is
      // replaced. For example, "broken JSON" becomes "broken_JSON".
      std::string name = info.param.what;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

}  // namespace
}  // namespace tarvo::server

int main(int argc, char** argv) {
  // Created before any test runs, because the sockets, timers and processEvents calls need a Qt
  // application object.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
