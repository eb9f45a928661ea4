// The link's local sockets on real sockets in a temporary folder: the lobby
// window against the lobby's own server and a bare QLocalServer, bounded
// writes, the one-instance claim, and paths too long for a local socket.

#include "link/local_socket.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "link/link_names.h"
#include "link/lobby_window.h"
#include "link/single_instance.h"
#include "link/socket_folder.h"
#include "lobby/lobby_link_server.h"

namespace tarvo {
namespace {

constexpr int kWaitMs = 5000;

bool WaitUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, kWaitMs); }

mode_t ModeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

sockaddr_un AddressOf(const QString& path) {
  sockaddr_un address;
  QString error;
  EXPECT_TRUE(LocalAddress(path, address, error)) << error.toStdString();
  return address;
}

// A socket of the test's own at `path`, bound and, with a backlog, listening.
struct RawSocket {
  RawSocket(const QString& path, int backlog) {
    const sockaddr_un address = AddressOf(path);
    fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            (backlog < 0 || ::listen(fd, backlog) == 0);
  }
  ~RawSocket() { Close(); }
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int fd = -1;
  bool bound = false;
};

// What a killed holder leaves behind: a socket file nobody serves.
void LeaveStaleSocket(const QString& path) {
  RawSocket stale(path, -1);
  ASSERT_TRUE(stale.bound);
}

// Connections to `path` that nobody takes, until its queue refuses more.
std::vector<int> FillQueue(const QString& path) {
  const sockaddr_un address = AddressOf(path);
  std::vector<int> fds;
  for (int k = 0; k < 1000; ++k) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    fds.push_back(fd);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      EXPECT_EQ(errno, EAGAIN);
      break;
    }
  }
  return fds;
}

void CloseAll(const std::vector<int>& fds) {
  for (int fd : fds) ::close(fd);
}

// The peer closed `fd` on its side: the next read finds the end.
bool ClosedByPeer(int fd) {
  return WaitUntil([fd] {
    char b;
    return ::recv(fd, &b, 1, MSG_DONTWAIT) == 0;
  });
}

// All `fd` can read until its peer closes (or nothing comes for a while).
QByteArray ReadToEnd(int fd) {
  QByteArray got;
  char buffer[65536];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kWaitMs) <= 0) return got;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return got;
    got.append(buffer, n);
  }
}

// A path of exactly `bytes` bytes in `folder`.
QString PathOfLength(const QString& folder, int bytes) {
  const int name = bytes - static_cast<int>(QFile::encodeName(folder).size()) - 1;
  return name > 0 ? folder + '/' + QString(name, QLatin1Char('s')) : QString();
}

constexpr int kSunPath = sizeof(sockaddr_un::sun_path);

class LobbyWindowLink : public ::testing::Test {
 protected:
  LobbyWindowLink() {
    window.onMessage = [this](uint32_t m) { received.push_back(m); };
    window.onGone = [this] { ++gone; };
  }
  QString Path() const { return SocketPath(folder.path(), LobbySocketName(title)); }
  // A bare lobby at the window's path and the window's link as it sees it.
  QLocalSocket* ListenAndAccept(QLocalServer& server) {
    if (!server.listen(Path()) || !window.Exists()) return nullptr;
    if (!WaitUntil([&] { return server.hasPendingConnections(); })) return nullptr;
    return server.nextPendingConnection();
  }

  QTemporaryDir folder;
  const QString title = QStringLiteral("大厅 one");
  LobbyWindow window{folder.path(), title};
  std::vector<uint32_t> received;
  int gone = 0;
};

TEST_F(LobbyWindowLink, MessagesGoBothWaysWithTheLobbysServer) {
  auto lobby = std::make_unique<lobby::LobbyLinkServer>(folder.path());
  std::vector<LobbyMessage> posted;
  lobby->onMessage = [&](const QString& t, LobbyMessage m) {
    EXPECT_EQ(t, title);
    posted.push_back(m);
  };
  ASSERT_TRUE(lobby->Serve(title));
  ASSERT_TRUE(window.Exists());
  window.Post(771);
  window.Restore();
  window.Minimize();
  ASSERT_TRUE(WaitUntil([&] { return posted.size() == 3; }));
  EXPECT_EQ(posted, (std::vector<LobbyMessage>{
                        {771, 0}, {kSysCommand, kScRestore}, {kSysCommand, kScMinimize}}));
  lobby->Send(title, 22);
  lobby->Send(title, 0x01020304);
  ASSERT_TRUE(WaitUntil([&] { return received.size() == 2; }));
  EXPECT_EQ(received, (std::vector<uint32_t>{22, 0x01020304}));
  EXPECT_EQ(gone, 0);
  lobby.reset();  // the lobby program ends
  ASSERT_TRUE(WaitUntil([&] { return gone == 1; }));
  EXPECT_FALSE(window.Exists());
}

// Bytes as the stream cuts them: a message in pieces arrives whole, what came
// before the lobby closed the link is read first, and the end is told once.
TEST_F(LobbyWindowLink, PiecesMakeWholeMessagesAndTheEndIsToldOnce) {
  QLocalServer server;
  QLocalSocket* peer = ListenAndAccept(server);
  ASSERT_NE(peer, nullptr);
  const auto first = EncodeLobbyMessage({9, 0});
  const auto second = EncodeLobbyMessage({10, 7});
  peer->write(reinterpret_cast<const char*>(first.data()), 3);
  ASSERT_TRUE(peer->waitForBytesWritten(kWaitMs));
  QTest::qWait(50);
  EXPECT_TRUE(received.empty());
  peer->write(reinterpret_cast<const char*>(first.data()) + 3, 5);
  peer->write(reinterpret_cast<const char*>(second.data()), second.size());
  peer->write(reinterpret_cast<const char*>(first.data()), 5);  // cut off by the end
  ASSERT_TRUE(peer->waitForBytesWritten(kWaitMs));
  peer->disconnectFromServer();
  ASSERT_TRUE(WaitUntil([&] { return gone > 0; }));
  EXPECT_EQ(received, (std::vector<uint32_t>{9, 10}));
  QTest::qWait(100);
  EXPECT_EQ(gone, 1);

  // The lobby still serves its name: the window exists again on a new link,
  // a stream of its own.
  ASSERT_TRUE(window.Exists());
  ASSERT_TRUE(WaitUntil([&] { return server.hasPendingConnections(); }));
  QLocalSocket* again = server.nextPendingConnection();
  window.Post(5);
  ASSERT_TRUE(WaitUntil([&] { return again->bytesAvailable() >= 8; }));
  const QByteArray bytes = again->readAll();
  const auto five = EncodeLobbyMessage({5, 0});
  EXPECT_EQ(bytes, QByteArray(reinterpret_cast<const char*>(five.data()), five.size()));
  const auto eleven = EncodeLobbyMessage({11, 0});
  again->write(reinterpret_cast<const char*>(eleven.data()), eleven.size());
  ASSERT_TRUE(WaitUntil([&] { return received.size() > 2; }));
  EXPECT_EQ(received, (std::vector<uint32_t>{9, 10, 11}));
}

// A lobby killed between two messages: writing to its closed link is an
// error the window hears of, not a signal that ends the program.
TEST_F(LobbyWindowLink, WritingToAClosedLinkTellsGoneWithoutSigpipe) {
  const auto before = std::signal(SIGPIPE, SIG_DFL);
  QLocalServer server;
  QLocalSocket* peer = ListenAndAccept(server);
  ASSERT_NE(peer, nullptr);
  peer->abort();
  server.close();
  window.Post(771);
  window.Post(772);
  EXPECT_EQ(gone, 1);
  EXPECT_FALSE(window.Exists());
  std::signal(SIGPIPE, before);
}

TEST_F(LobbyWindowLink, ExistsOnlyWhenALobbyServesTheName) {
  EXPECT_FALSE(window.Exists()) << "nothing at the path";
  LeaveStaleSocket(Path());
  EXPECT_FALSE(window.Exists()) << "a socket nobody serves";
  QFile::remove(Path());
  RawSocket busy(Path(), 0);
  ASSERT_TRUE(busy.bound);
  const std::vector<int> queued = FillQueue(Path());
  EXPECT_FALSE(window.Exists()) << "a lobby that takes no connection";
  CloseAll(queued);
  busy.Close();
  QFile::remove(Path());
  lobby::LobbyLinkServer lobby(folder.path());
  ASSERT_TRUE(lobby.Serve(title));
  EXPECT_TRUE(window.Exists());
  EXPECT_EQ(gone, 0);
}

// The program ends: what was written goes out, then the link closes without
// a word to the callbacks, whatever the lobby does next.
TEST_F(LobbyWindowLink, CloseSendsWhatWasWrittenAndTellsNothingAfter) {
  QLocalServer server;
  QLocalSocket* peer = ListenAndAccept(server);
  ASSERT_NE(peer, nullptr);
  QByteArray bytes;
  QObject::connect(peer, &QLocalSocket::readyRead, peer, [&] { bytes += peer->readAll(); });
  window.Post(1);
  window.Post(2);
  window.Close();
  ASSERT_TRUE(WaitUntil(
      [&] { return bytes.size() == 16 && peer->state() != QLocalSocket::ConnectedState; }));
  LobbyMessageReader reader;
  reader.Feed(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                        static_cast<size_t>(bytes.size())));
  EXPECT_EQ(reader.Next()->message, 1u);
  EXPECT_EQ(reader.Next()->message, 2u);
  server.close();
  QTest::qWait(100);
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(gone, 0);
}

class LocalSocketWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(listener.bound);
    ASSERT_TRUE(socket.Open(path, 500));
    peer = ::accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(peer, 0);
    for (int k = 0; k < payload.size(); ++k) payload[k] = static_cast<char>(k * 7 + k / 251);
  }
  void TearDown() override {
    if (peer >= 0) ::close(peer);
  }
  std::span<const uint8_t> Payload() const {
    return {reinterpret_cast<const uint8_t*>(payload.constData()),
            static_cast<size_t>(payload.size())};
  }

  QTemporaryDir folder;
  const QString path = folder.filePath("s");
  RawSocket listener{path, 4};
  LocalSocket socket;
  int peer = -1;
  QByteArray payload = QByteArray(4 << 20, '\0');  // far more than a socket buffer holds
};

// A peer that does not read holds a write up only for its wait; the rest goes
// out, in order, as the peer reads.
TEST_F(LocalSocketWrites, AWriteWaitsBoundedAndTheRestFollowsAsThePeerReads) {
  socket.Write(Payload(), 20);
  ASSERT_TRUE(socket.IsOpen());
  QByteArray got;
  char buffer[65536];
  ASSERT_TRUE(WaitUntil([&] {
    ssize_t n;
    while ((n = ::recv(peer, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) got.append(buffer, n);
    return got.size() >= payload.size();
  }));
  EXPECT_EQ(got, payload);
}

TEST_F(LocalSocketWrites, CloseSendsWhatWaitsWhileThePeerReads) {
  socket.Write(Payload(), 0);
  QByteArray got;
  std::thread reader([&] { got = ReadToEnd(peer); });
  socket.Close(kWaitMs);
  reader.join();
  EXPECT_FALSE(socket.IsOpen());
  EXPECT_EQ(got, payload);
}

TEST_F(LocalSocketWrites, CloseGivesUpOnAPeerThatNeverReads) {
  socket.Write(Payload(), 0);
  socket.Close(20);
  const QByteArray got = ReadToEnd(peer);  // ends: the link is closed
  EXPECT_LT(got.size(), payload.size());
  EXPECT_TRUE(payload.startsWith(got));
}

class SingleInstanceClaim : public ::testing::Test {
 protected:
  QTemporaryDir folder;
  const QString path = folder.filePath("tarvo-table-test");
};

TEST_F(SingleInstanceClaim, TheHolderServesThePathAndAnswersEachProbeByClosingIt) {
  SingleInstance holder;
  ASSERT_EQ(holder.Claim(path, 200), InstanceClaim::Held) << holder.Error().toStdString();
  EXPECT_TRUE(S_ISSOCK(ModeOf(path)));
  for (int k = 0; k < 3; ++k) {
    const LocalConnection probe = ConnectLocal(path, 200);
    ASSERT_GE(probe.fd, 0) << probe.reason.toStdString();
    EXPECT_TRUE(ClosedByPeer(probe.fd));
    ::close(probe.fd);
  }
}

TEST_F(SingleInstanceClaim, ALiveHolderIsReportedAsRunningAndKeepsItsSocket) {
  SingleInstance holder;
  ASSERT_EQ(holder.Claim(path, 200), InstanceClaim::Held);
  {
    SingleInstance second;
    EXPECT_EQ(second.Claim(path, 200), InstanceClaim::AlreadyRunning);
  }  // and goes, leaving the holder's socket alone
  const LocalConnection probe = ConnectLocal(path, 200);
  ASSERT_GE(probe.fd, 0);
  EXPECT_TRUE(ClosedByPeer(probe.fd));
  ::close(probe.fd);
}

// The old program's own kind of holder counts the same.
TEST_F(SingleInstanceClaim, AQLocalServerHolderIsReportedAsRunning) {
  QLocalServer holder;
  ASSERT_TRUE(holder.listen(path));
  SingleInstance second;
  EXPECT_EQ(second.Claim(path, 200), InstanceClaim::AlreadyRunning);
  EXPECT_TRUE(holder.isListening());
}

TEST_F(SingleInstanceClaim, ASocketNobodyServesIsTakenOver) {
  LeaveStaleSocket(path);
  SingleInstance next;
  ASSERT_EQ(next.Claim(path, 200), InstanceClaim::Held) << next.Error().toStdString();
  const LocalConnection probe = ConnectLocal(path, 200);
  ASSERT_GE(probe.fd, 0);
  EXPECT_TRUE(ClosedByPeer(probe.fd));
  ::close(probe.fd);
}

// A holder too busy to take the probe in time is still someone's.
TEST_F(SingleInstanceClaim, ABusyHolderIsRunningAndItsSocketStays) {
  RawSocket busy(path, 0);
  ASSERT_TRUE(busy.bound);
  const std::vector<int> queued = FillQueue(path);
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
  SingleInstance second;
  EXPECT_EQ(second.Claim(path, 100), InstanceClaim::AlreadyRunning);
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  CloseAll(queued);
}

TEST_F(SingleInstanceClaim, ReleaseRemovesTheSocketAndFreesThePath) {
  SingleInstance first;
  ASSERT_EQ(first.Claim(path, 200), InstanceClaim::Held);
  first.Release();
  EXPECT_FALSE(QFile::exists(path));
  SingleInstance next;
  EXPECT_EQ(next.Claim(path, 200), InstanceClaim::Held);
  first.Release();  // released once; the next holder's socket stays
  EXPECT_TRUE(S_ISSOCK(ModeOf(path)));
}

TEST_F(SingleInstanceClaim, TheSocketIsTheUsersAloneWhateverTheUmask) {
  const mode_t umask = ::umask(0);
  SingleInstance holder;
  const InstanceClaim claim = holder.Claim(path, 200);
  ::umask(umask);
  ASSERT_EQ(claim, InstanceClaim::Held);
  EXPECT_EQ(ModeOf(path) & 077, 0u);
  const LocalConnection probe = ConnectLocal(path, 200);
  EXPECT_GE(probe.fd, 0);
  if (probe.fd >= 0) ::close(probe.fd);
}

// sun_path keeps one byte for its NUL: a path one byte shorter is served,
// longer ones fail with a reason and leave no file.
TEST(LocalSocketPaths, APathLongerThanALocalSocketTakesFailsCleanly) {
  QTemporaryDir folder;
  const int longest = kSunPath - 1;
  if (QFile::encodeName(folder.path()).size() + 2 > longest) GTEST_SKIP() << "temporary folder";
  struct Case {
    int bytes;
    bool fits;
  } cases[] = {{longest, true}, {longest + 1, false}, {kSunPath * 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const QString path = PathOfLength(folder.path(), c.bytes);
    ASSERT_EQ(QFile::encodeName(path).size(), c.bytes);
    SingleInstance instance;
    const InstanceClaim claim = instance.Claim(path, 100);
    const LocalConnection probe = ConnectLocal(path, 100);
    if (c.fits) {
      EXPECT_EQ(claim, InstanceClaim::Held) << instance.Error().toStdString();
      EXPECT_GE(probe.fd, 0);
      if (probe.fd >= 0) ::close(probe.fd);
      continue;
    }
    EXPECT_EQ(claim, InstanceClaim::Failed);
    EXPECT_FALSE(instance.Error().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(probe.fd, -1);
    EXPECT_EQ(probe.error, ENAMETOOLONG);
    EXPECT_FALSE(probe.reason.isEmpty());
  }
}

TEST(LocalSocketPaths, ALobbyWindowInAFolderTooLongDoesNotExist) {
  QTemporaryDir parent;
  const QString folder = PathOfLength(parent.path(), kSunPath);
  ASSERT_FALSE(folder.isEmpty());
  LobbyWindow window(folder, QStringLiteral("lobby"));
  int gone = 0;
  window.onGone = [&] { ++gone; };
  EXPECT_FALSE(window.Exists());
  window.Post(771);
  window.Close();
  EXPECT_EQ(gone, 0);
}

}  // namespace
}  // namespace tarvo
