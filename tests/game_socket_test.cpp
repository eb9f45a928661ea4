// The game socket against real loopback sockets: connecting by address and
// by name, the lookup off the event loop, refusals, big and early sends,
// every way a connection ends, and callbacks that start over.

#include "client/game_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/table.h"

namespace tarvo {
namespace {

constexpr int kEventsMs = 10000;   // how long a test waits for what must come
constexpr int kLongLimitMs = 60000;  // a connect limit no test should reach

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// `count` bytes that tell a lost, doubled or swapped piece.
std::vector<uint8_t> Pattern(size_t count, size_t salt = 0) {
  std::vector<uint8_t> bytes(count);
  // Each byte is i times 131, plus a step added every 251 bytes, modulo 256. With the step, a
  // piece moved by 256 bytes no longer matches: i=0 gives 0, while i=256 gives (33536+1)%256 = 1.
  // The salt makes pieces of the same length differ.
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>((i * 131 + i / 251 + salt) % 256);
  return bytes;
}

sockaddr_storage Address(const char* literal) {
  // The zeroed storage leaves the port at 0; callers pass the port to Connect or to the Listener
  // separately.
  sockaddr_storage address{};
  // A colon can only be in an IPv6 literal, so it picks the address family.
  if (std::strchr(literal, ':')) {
    auto& a6 = reinterpret_cast<sockaddr_in6&>(address);
    a6.sin6_family = AF_INET6;
    inet_pton(AF_INET6, literal, &a6.sin6_addr);
  } else {
    auto& a4 = reinterpret_cast<sockaddr_in&>(address);
    a4.sin_family = AF_INET;
    inet_pton(AF_INET, literal, &a4.sin_addr);
  }
  return address;
}

uint16_t PortOf(const sockaddr_storage& address) {
  return ntohs(address.ss_family == AF_INET6
                   ? reinterpret_cast<const sockaddr_in6&>(address).sin6_port
                   : reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

// A loopback socket bound to `host`; listening unless asked not to, when a
// connect to it is refused. A small receive buffer makes a big send go in
// pieces.
class Listener {
 public:
  explicit Listener(const char* host = "127.0.0.1", uint16_t port = 0, bool listening = true,
                    int receiveBuffer = 0) {
    sockaddr_storage address = Address(host);
    // The socket is non-blocking so Accept and HasWaitingConnection can poll accept4 without
    // stalling the event loop.
    fd_ = socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    const int on = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // The buffer is set before bind and listen, so connections accepted here start with the small
    // buffer.
    if (receiveBuffer > 0)
      setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    // Port 0 asks the kernel for a free port, which getsockname reads back below.
    const socklen_t length = WithPort(address, port);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        (listening && listen(fd_, 8) != 0)) {
      close(fd_);
      fd_ = -1;
      return;
    }
    socklen_t bound = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &bound);
    port_ = PortOf(address);
  }
  ~Listener() {
    if (fd_ >= 0) close(fd_);
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  bool Ok() const { return fd_ >= 0; }
  uint16_t Port() const { return port_; }
  // The next connection, waiting with events running; -1 when none came.
  int Accept(int ms = kEventsMs) {
    int fd = -1;
    const bool came = QTest::qWaitFor(
        [&] {
          fd = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
          return fd >= 0;
        },
        ms);
    return came ? fd : -1;
  }
  bool HasWaitingConnection() {
    // Takes at most one pending connection and closes it. A true result has used that connection
    // up.
    const int fd = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
  }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

// The server's end of a connection: takes whatever arrives while events run.
class Peer {
 public:
  explicit Peer(int fd) : fd_(fd) {
    if (fd_ < 0) return;
    // No notifier is made for a bad descriptor, and Ok() reports it.
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Take(); });
  }
  ~Peer() { Close(); }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  bool Ok() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  void Write(const std::vector<uint8_t>& bytes) {
    // MSG_NOSIGNAL makes a send to a closed connection fail with an error instead of raising
    // SIGPIPE.
    ASSERT_EQ(send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
  }
  // A reset instead of the orderly end.
  void Reset() {
    // A linger of zero seconds makes close send a reset and drop any unsent data.
    const linger abrupt{1, 0};
    setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
    Close();
  }
  void Close() {
    // The notifier goes first, so it never watches a descriptor number that is already closed.
    notifier_.reset();
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  bool WaitFor(size_t count) {
    return QTest::qWaitFor([&] { return received.size() >= count; }, kEventsMs);
  }

  std::vector<uint8_t> received;
  bool ended = false;  // the other side closed

 private:
  void Take() {
    uint8_t buffer[65536];
    // Reads until the socket would block, so one activation drains everything that has arrived.
    for (;;) {
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n > 0) {
        received.insert(received.end(), buffer, buffer + n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      // Zero bytes means an orderly end; an error other than EINTR or EAGAIN, such as a reset,
      // also counts as the end.
      ended = true;
      // A socket at its end stays readable, so the notifier is disabled to stop it firing again
      // and again.
      notifier_->setEnabled(false);
      return;
    }
  }

  int fd_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

// A game socket with everything it reports counted.
struct Watched {
  // The default lookup is the real LookUpName; tests that must control timing pass a HeldLookup's
  // function.
  explicit Watched(int limitMs = kLongLimitMs, NameLookup lookUp = LookUpName)
      : socket(limitMs, std::move(lookUp)) {
    socket.onData = [this](std::span<const uint8_t> bytes) {
      data.insert(data.end(), bytes.begin(), bytes.end());
    };
    socket.onPeerClosed = [this] {
      ++ends;
      // Recording the data size when the end is reported lets a test check that all data arrived
      // before onPeerClosed.
      dataAtEnd = data.size();
    };
    socket.onStateChanged = [this] { ++changes; };
  }
  bool WaitForData(size_t count) {
    return QTest::qWaitFor([&] { return data.size() >= count; }, kEventsMs);
  }

  GameSocket socket;
  std::vector<uint8_t> data;
  int ends = 0;
  size_t dataAtEnd = 0;
  int changes = 0;
};

// A name service that answers only when let go, and then with fixed addresses.
class HeldLookup {
 public:
  explicit HeldLookup(std::vector<sockaddr_storage> answer = {Address("127.0.0.1")})
      : shared_(std::make_shared<Shared>()) {
    shared_->answer = std::move(answer);
  }
  ~HeldLookup() { Release(); }

  NameLookup Function() const {
    // The lambda holds its own shared_ptr, so the state outlives both the HeldLookup and any
    // socket that still runs the lookup. Each call records the name and blocks the calling thread
    // until Release. After that, every call returns the fixed answer at once.
    return [shared = shared_](const std::string& name) {
      std::unique_lock lock(shared->mutex);
      shared->asked.push_back(name);
      shared->cv.wait(lock, [&] { return shared->released; });
      ++shared->answered;
      return shared->answer;
    };
  }
  // Release can be called more than once. The destructor calls it, so no lookup thread stays
  // blocked after a test.
  void Release() {
    std::lock_guard lock(shared_->mutex);
    shared_->released = true;
    shared_->cv.notify_all();
  }
  int Answered() const { return shared_->answered; }
  std::vector<std::string> Asked() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->asked;
  }

 private:
  struct Shared {
    std::mutex mutex;
    std::condition_variable cv;
    bool released = false;
    // Atomic because Answered() reads it without taking the mutex.
    std::atomic<int> answered{0};
    std::vector<std::string> asked;
    std::vector<sockaddr_storage> answer;
  };
  std::shared_ptr<Shared> shared_;
};

// Lets a lookup that was let go hand its answer back, if it still would.
void LetAnswersArrive(const HeldLookup& lookup, int lookups) {
  // After the lookups have returned, 200 ms of events give any answer queued for the socket the
  // chance to be delivered. The checks that follow then show it was ignored.
  ASSERT_TRUE(QTest::qWaitFor([&] { return lookup.Answered() >= lookups; }, kEventsMs));
  QTest::qWait(200);
}

// The count includes fixed entries beyond the sockets, but tests only compare two counts, so the
// offset cancels.
int OpenDescriptors() { return static_cast<int>(QDir("/proc/self/fd").count()) - 2; }

// This process's socket whose local end is the peer's remote end.
int ClientSideOf(const Peer& peer) {
  sockaddr_in remote{};
  socklen_t length = sizeof remote;
  // The peer's remote address is the client end's local address. Every descriptor in /proc/self/fd
  // is compared with it, and descriptors that are not sockets fail getsockname and are skipped.
  // Only IPv4 addresses are matched.
  if (getpeername(peer.Fd(), reinterpret_cast<sockaddr*>(&remote), &length) != 0) return -1;
  for (const QString& entry : QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::System)) {
    bool number = false;
    const int fd = entry.toInt(&number);
    sockaddr_in local{};
    socklen_t size = sizeof local;
    if (number && fd != peer.Fd() && getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) == 0 &&
        local.sin_family == AF_INET && local.sin_port == remote.sin_port &&
        local.sin_addr.s_addr == remote.sin_addr.s_addr)
      return fd;
  }
  return -1;
}

int IntOption(int fd, int level, int option) {
  int value = -1;
  socklen_t length = sizeof value;
  // A failed getsockopt gives -1, so the positive-value checks in the tests fail rather than pass
  // on an unset value.
  return getsockopt(fd, level, option, &value, &length) == 0 ? value : -1;
}

struct HostCase {
  const char* listenOn;
  const char* host;
};

class ConnectsTo : public ::testing::TestWithParam<HostCase> {};

TEST_P(ConnectsTo, ExchangesBytesBothWays) {
  Listener listener(GetParam().listenOn);
  // Hosts without that loopback address, for example with IPv6 off, skip the case instead of
  // failing.
  if (!listener.Ok()) GTEST_SKIP() << "no loopback at " << GetParam().listenOn;
  Watched w;
  w.socket.Connect(GetParam().host, listener.Port());
  ASSERT_TRUE(w.socket.WaitUntilConnected());
  EXPECT_TRUE(w.socket.Connected());
  Peer peer(listener.Accept());
  ASSERT_TRUE(peer.Ok());

  Frame frame = MakeFrame(7, 2);
  // A non-zero last byte shows a frame that was cut short or padded with zeros.
  frame.back() = 0x5a;
  w.socket.Send(frame);
  // A frame and raw bytes share one stream, so the peer must see them in the order they were
  // called.
  w.socket.SendBytes(Bytes("after the frame"));
  std::vector<uint8_t> expected(frame.begin(), frame.end());
  const std::vector<uint8_t> tail = Bytes("after the frame");
  expected.insert(expected.end(), tail.begin(), tail.end());
  ASSERT_TRUE(peer.WaitFor(expected.size()));
  EXPECT_EQ(peer.received, expected);

  // 100000 bytes arrive in several reads, and the pattern shows any piece that was lost or
  // reordered on the way to onData.
  const std::vector<uint8_t> reply = Pattern(100000);
  peer.Write(reply);
  ASSERT_TRUE(w.WaitForData(reply.size()));
  EXPECT_EQ(w.data, reply);
  EXPECT_EQ(w.ends, 0);
  EXPECT_TRUE(w.socket.Connected());
}

INSTANTIATE_TEST_SUITE_P(GameSocket, ConnectsTo,
                         ::testing::Values(HostCase{"127.0.0.1", "127.0.0.1"},
                                           HostCase{"127.0.0.1", "localhost"},
                                           HostCase{"::1", "::1"}),
                         [](const auto& info) {
                           return std::string(info.index == 0   ? "Ipv4Literal"
                                              : info.index == 1 ? "Localhost"
                                                                : "Ipv6Literal");
                         });

TEST(GameSocket, SetsNoDelayAndProbesThatEndADeadLinkBeforeTheSeatIsGivenAway) {
  Listener listener;
  Watched w;
  w.socket.Connect("127.0.0.1", listener.Port());
  ASSERT_TRUE(w.socket.WaitUntilConnected());
  Peer peer(listener.Accept());
  const int fd = ClientSideOf(peer);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(IntOption(fd, IPPROTO_TCP, TCP_NODELAY), 1);
  EXPECT_EQ(IntOption(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
  // The limit is the table's hold time. Keepalive's worst case, idle + interval * count, must be
  // shorter than it. With idle 10, interval 5 and count 3, a dead link ends after 25 s, which must
  // be less than holdSeconds. TCP_USER_TIMEOUT is in milliseconds, so it is compared with
  // holdSeconds * 1000.
  const int holdSeconds = server::TableConfig{}.holdSeconds;
  const int idle = IntOption(fd, IPPROTO_TCP, TCP_KEEPIDLE);
  const int interval = IntOption(fd, IPPROTO_TCP, TCP_KEEPINTVL);
  const int count = IntOption(fd, IPPROTO_TCP, TCP_KEEPCNT);
  ASSERT_GT(idle, 0);
  ASSERT_GT(interval, 0);
  ASSERT_GT(count, 0);
  EXPECT_LT(idle + interval * count, holdSeconds);
  const int unanswered = IntOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT);
  EXPECT_GT(unanswered, 0);
  EXPECT_LT(unanswered, holdSeconds * 1000);
}

// Each case gets an address nobody listens on, or a name nobody knows.
struct FailCase {
  const char* name;
  const char* host;  // empty: the refused port's literal
};

class FailsAtOnce : public ::testing::TestWithParam<FailCase> {};

TEST_P(FailsAtOnce, WithoutWaitingForTheLimit) {
  // Bound but not listening, so a connect to its port is refused at once.
  Listener refusing("127.0.0.1", 0, false);
  ASSERT_TRUE(refusing.Ok());
  Watched w(kLongLimitMs);
  // An empty host stands for the numeric loopback address.
  const std::string host = *GetParam().host ? GetParam().host : "127.0.0.1";
  QElapsedTimer clock;
  clock.start();
  w.socket.Connect(host, refusing.Port());
  EXPECT_FALSE(w.socket.WaitUntilConnected());
  // Half the limit is far beyond a refusal or a failed lookup, so passing it would mean the socket
  // waited for its limit.
  EXPECT_LT(clock.elapsed(), kLongLimitMs / 2);
  EXPECT_FALSE(w.socket.Connected());
  EXPECT_EQ(w.ends, 0);  // nothing was up, so nothing ended
  EXPECT_GE(w.changes, 2);  // set out, then gave up
  // A second wait has nothing left to wait for.
  clock.restart();
  EXPECT_FALSE(w.socket.WaitUntilConnected());
  EXPECT_LT(clock.elapsed(), kLongLimitMs / 2);
}

INSTANTIATE_TEST_SUITE_P(GameSocket, FailsAtOnce,
                         ::testing::Values(FailCase{"RefusedAddress", ""},
                                           FailCase{"RefusedByName", "localhost"},
                                           FailCase{"UnknownName", "no-such-table.invalid"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The .invalid top-level name never resolves, so the real lookup fails without any network.
TEST(GameSocket, AnUnknownNameIsLookedUpWhileConnectReturns) {
  Watched w;
  w.socket.Connect("no-such-table.invalid", 4000);
  // Connect has only set out; the answer comes with the events.
  EXPECT_EQ(w.changes, 1);
  EXPECT_FALSE(w.socket.WaitUntilConnected());
  EXPECT_EQ(w.changes, 2);
}

TEST(GameSocket, EventsRunWhileANameIsLookedUp) {
  Listener listener;
  HeldLookup lookup;
  Watched w(kLongLimitMs, lookup.Function());
  w.socket.Connect("slow.example", listener.Port());
  // The ticker only advances while the held lookup blocks its thread, which shows the lookup runs
  // off the event loop.
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 5; }, kEventsMs));
  EXPECT_FALSE(w.socket.Connected());
  EXPECT_EQ(lookup.Asked(), std::vector<std::string>{"slow.example"});
  // The release is posted to the event loop, so it happens only once WaitUntilConnected is already
  // running events.
  QTimer::singleShot(0, [&] { lookup.Release(); });
  EXPECT_TRUE(w.socket.WaitUntilConnected());
  Peer peer(listener.Accept());
  EXPECT_TRUE(peer.Ok());
}

TEST(GameSocket, ANameIsLookedUpInItsAsciiForm) {
  HeldLookup lookup;
  Watched w(kLongLimitMs, lookup.Function());
  w.socket.Connect("bücher.example", 4000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !lookup.Asked().empty(); }, kEventsMs));
  // The non-ASCII label reaches the lookup in its IDNA ASCII form.
  EXPECT_EQ(lookup.Asked().front(), "xn--bcher-kva.example");
}

TEST(GameSocket, WaitGivesUpAtItsLimit) {
  HeldLookup lookup;
  constexpr int kLimitMs = 300;
  Watched w(kLimitMs, lookup.Function());
  // The lookup is never released before the limit, so only the limit can end the wait.
  w.socket.Connect("never.example", 4000);
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(w.socket.WaitUntilConnected());
  // Half the limit allows for timer slack and still rules out giving up at once.
  EXPECT_GE(clock.elapsed(), kLimitMs / 2);  // the limit, not at once
}

struct OrderCase {
  const char* name;
  std::vector<const char*> answer;
  const char* expected;  // the listener that gets the connection
};

class TriesAddresses : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TriesAddresses, InTheOrderTheLookupGave) {
  Listener first("127.0.0.1");
  ASSERT_TRUE(first.Ok());
  // Both listeners share one port on two loopback addresses, so only the address order decides
  // which one is reached. The answer addresses carry port 0 and the port comes from Connect.
  Listener second("127.0.0.3", first.Port());
  if (!second.Ok()) GTEST_SKIP() << "127.0.0.3 is not on the loopback here";
  std::vector<sockaddr_storage> answer;
  for (const char* a : GetParam().answer) answer.push_back(Address(a));
  HeldLookup lookup(answer);
  // Released beforehand, so the lookup answers as soon as it is asked.
  lookup.Release();
  Watched w(kLongLimitMs, lookup.Function());
  w.socket.Connect("several.example", first.Port());
  ASSERT_TRUE(w.socket.WaitUntilConnected());
  Listener& winner = std::strcmp(GetParam().expected, "127.0.0.1") == 0 ? first : second;
  Listener& other = &winner == &first ? second : first;
  EXPECT_TRUE(Peer(winner.Accept()).Ok());
  EXPECT_FALSE(other.HasWaitingConnection());
}

INSTANTIATE_TEST_SUITE_P(
    GameSocket, TriesAddresses,
    ::testing::Values(OrderCase{"FirstAnswers", {"127.0.0.3", "127.0.0.1"}, "127.0.0.3"},
                      OrderCase{"FirstRefuses", {"127.0.0.2", "127.0.0.1"}, "127.0.0.1"},
                      // TCP to a group address fails in connect() itself.
                      OrderCase{"FirstUnreachable", {"224.0.0.1", "127.0.0.1"}, "127.0.0.1"},
                      OrderCase{"LaterAddressUnused", {"127.0.0.1", "127.0.0.3"}, "127.0.0.1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameSocket, ALargeSendArrivesWholeAndInOrder) {
  // With a 4096-byte receive buffer the peer takes little at a time, so the sends below back up in
  // the game socket.
  Listener listener("127.0.0.1", 0, true, 4096);  // takes little at a time
  Watched w;
  w.socket.Connect("127.0.0.1", listener.Port());
  ASSERT_TRUE(w.socket.WaitUntilConnected());
  Peer peer(listener.Accept());
  std::vector<uint8_t> expected;
  // More than the kernel holds for one connection, sent before any reader
  // runs: most of it waits in the socket's own queue.
  for (size_t piece = 0; piece < 6; ++piece) {
    // Six pieces of about 1.5 MB, each with its own length and salt, so a dropped or repeated
    // piece changes the bytes.
    const std::vector<uint8_t> bytes = Pattern(1500000 + piece, piece);
    w.socket.SendBytes(bytes);
    expected.insert(expected.end(), bytes.begin(), bytes.end());
  }
  const Frame frame = MakeFrame(9, 1);
  w.socket.Send(frame);
  expected.insert(expected.end(), frame.begin(), frame.end());
  ASSERT_TRUE(QTest::qWaitFor([&] { return peer.received.size() >= expected.size(); }, 60000));
  // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of bytes.
  EXPECT_TRUE(peer.received == expected);
  EXPECT_TRUE(w.socket.Connected());
}

TEST(GameSocket, BytesSentWhileConnectingFollowTheConnect) {
  Listener listener;
  Watched w;
  w.socket.Connect("localhost", listener.Port());
  ASSERT_FALSE(w.socket.Connected());
  // These are sent after Connect but before the connection is up; the test expects them first on
  // the wire, in call order.
  w.socket.SendBytes(Bytes("early "));
  w.socket.Send(MakeFrame(3, 4));
  ASSERT_TRUE(w.socket.WaitUntilConnected());
  w.socket.SendBytes(Bytes("late"));
  Peer peer(listener.Accept());
  std::vector<uint8_t> expected = Bytes("early ");
  const Frame frame = MakeFrame(3, 4);
  expected.insert(expected.end(), frame.begin(), frame.end());
  const std::vector<uint8_t> late = Bytes("late");
  expected.insert(expected.end(), late.begin(), late.end());
  ASSERT_TRUE(peer.WaitFor(expected.size()));
  EXPECT_EQ(peer.received, expected);
}

TEST(GameSocket, BytesSentUnconnectedAreLost) {
  Listener listener;
  Watched w;
  // Sent before any Connect, so the peer must never see these bytes.
  w.socket.SendBytes(Bytes("nobody hears this"));
  w.socket.Connect("127.0.0.1", listener.Port());
  ASSERT_TRUE(w.socket.WaitUntilConnected());
  w.socket.SendBytes(Bytes("hello"));
  Peer peer(listener.Accept());
  ASSERT_TRUE(peer.WaitFor(5));
  // A short wait lets any stray early bytes arrive behind "hello" before the comparison.
  QTest::qWait(50);
  EXPECT_EQ(peer.received, Bytes("hello"));
}

class PeerEnds : public ::testing::TestWithParam<bool> {};

TEST_P(PeerEnds, OnPeerClosedFiresOnceAfterTheData) {
  const bool reset = GetParam();
  Listener listener;
  Watched w;
  w.socket.Connect("127.0.0.1", listener.Port());
  ASSERT_TRUE(w.socket.WaitUntilConnected());
  Peer peer(listener.Accept());
  peer.Write(Bytes("last words"));
  if (!reset) {
    // An orderly close sends the end after the data already written.
    peer.Close();
  } else {
    ASSERT_TRUE(w.WaitForData(10));  // a reset may throw away what is unread
    peer.Reset();
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.ends > 0; }, kEventsMs));
  QTest::qWait(100);
  EXPECT_EQ(w.ends, 1);
  // 10 is the length of "last words", so the end was reported only after all of the data.
  EXPECT_EQ(w.dataAtEnd, 10u);
  EXPECT_EQ(w.data, Bytes("last words"));
  EXPECT_FALSE(w.socket.Connected());
  // Closing what has already ended reports nothing more.
  w.socket.Close();
  EXPECT_EQ(w.ends, 1);
}

INSTANTIATE_TEST_SUITE_P(GameSocket, PeerEnds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Reset" : "Orderly"; });

// A broken pipe must not end the program: sends meet a peer that reset, or
// one that has gone and answers what it is sent with a reset.
class SendingToAGonePeer : public ::testing::TestWithParam<bool> {};

TEST_P(SendingToAGonePeer, EndsTheConnectionWithoutASignal) {
  const bool reset = GetParam();
  Listener listener;
  Watched w;
  w.socket.Connect("127.0.0.1", listener.Port());
  ASSERT_TRUE(w.socket.WaitUntilConnected());
  {
    // The Peer is destroyed at the end of the block, with a reset or an orderly close. After an
    // orderly close, the next sends are answered with a reset.
    Peer peer(listener.Accept());
    if (reset) peer.Reset();
  }
  // No events run: the sends themselves meet the end.
  for (int i = 0; i < 50 && w.ends == 0; ++i) {
    w.socket.SendBytes(Pattern(1000));
    usleep(1000);
  }
  EXPECT_EQ(w.ends, 1);
  EXPECT_FALSE(w.socket.Connected());
}

INSTANTIATE_TEST_SUITE_P(GameSocket, SendingToAGonePeer, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Reset" : "Closed"; });

TEST(GameSocket, CloseSendsWhatWaitsThenReportsTheEnd) {
  Listener listener("127.0.0.1", 0, true, 4096);
  Watched w;
  w.socket.Connect("127.0.0.1", listener.Port());
  ASSERT_TRUE(w.socket.WaitUntilConnected());
  Peer peer(listener.Accept());
  // Six million bytes against a 4096-byte buffer, so most are still waiting in the game socket
  // when Close is called.
  const std::vector<uint8_t> bytes = Pattern(6000000);
  w.socket.SendBytes(bytes);
  w.socket.Close();
  // The end is reported within Close itself; the peer still receives every byte and then its end.
  EXPECT_EQ(w.ends, 1);
  EXPECT_FALSE(w.socket.Connected());
  ASSERT_TRUE(QTest::qWaitFor([&] { return peer.ended; }, kEventsMs));
  EXPECT_TRUE(peer.received == bytes) << peer.received.size() << " of " << bytes.size();
}

TEST(GameSocket, CloseBeforeTheConnectReportsNoEnd) {
  Listener listener;
  HeldLookup lookup;
  Watched w(kLongLimitMs, lookup.Function());
  w.socket.Connect("slow.example", listener.Port());
  w.socket.Close();
  EXPECT_EQ(w.ends, 0);
  // The socket never connected, so stopping during the lookup changes state but reports no end.
  EXPECT_EQ(w.changes, 2);  // set out, stopped
  // A literal address connects without a lookup, but an immediate Close still reports no end.
  w.socket.Connect("127.0.0.1", listener.Port());
  w.socket.Close();
  EXPECT_EQ(w.ends, 0);
  EXPECT_FALSE(w.socket.Connected());
}

// A Connect or Close while a lookup is under way makes its answer worthless,
// whether the answer comes later or has already been handed over and waits
// for the events to run.
struct OvertakeCase {
  const char* name;
  bool byConnect;
  bool answerWaiting;
};

class LookupOvertaken : public ::testing::TestWithParam<OvertakeCase> {};

TEST_P(LookupOvertaken, ItsAnswerIsIgnored) {
  const OvertakeCase c = GetParam();
  Listener looked;
  Listener elsewhere;
  HeldLookup lookup;
  Watched w(kLongLimitMs, lookup.Function());
  w.socket.Connect("slow.example", looked.Port());
  if (c.answerWaiting) {
    // The lookup runs on its own thread, so its answer is produced while no events run. The answer
    // then waits in the queue, not yet taken by the socket.
    lookup.Release();
    for (int i = 0; i < kEventsMs && lookup.Answered() == 0; ++i) usleep(1000);
    ASSERT_EQ(lookup.Answered(), 1);
    usleep(50000);  // no events run: the answer is handed over, not taken
  }
  if (c.byConnect) {
    w.socket.Connect("127.0.0.1", elsewhere.Port());
    ASSERT_TRUE(w.socket.WaitUntilConnected());
  } else {
    w.socket.Close();
  }
  // For cases already released this changes nothing; otherwise the stale answer comes only now,
  // after the overtaking call.
  lookup.Release();
  LetAnswersArrive(lookup, 1);
  EXPECT_FALSE(looked.HasWaitingConnection());
  EXPECT_EQ(w.socket.Connected(), c.byConnect);
  EXPECT_EQ(w.ends, 0);
  if (c.byConnect) {
    // WaitUntilConnected has already succeeded, so the connection must be pending; a wait of 0 ms
    // suffices.
    EXPECT_TRUE(Peer(elsewhere.Accept(0)).Ok());
    EXPECT_FALSE(elsewhere.HasWaitingConnection());  // one connection, not two
  }
}

INSTANTIATE_TEST_SUITE_P(GameSocket, LookupOvertaken,
                         ::testing::Values(OvertakeCase{"ByConnect", true, false},
                                           OvertakeCase{"ByClose", false, false},
                                           OvertakeCase{"ByConnectAfterTheAnswer", true, true},
                                           OvertakeCase{"ByCloseAfterTheAnswer", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameSocket, ALookupOutlivesItsSocket) {
  Listener listener;
  HeldLookup lookup;
  {
    // The socket is destroyed while its lookup is still blocked. The answer that comes later must
    // not open a connection.
    Watched w(kLongLimitMs, lookup.Function());
    w.socket.Connect("slow.example", listener.Port());
  }
  lookup.Release();
  LetAnswersArrive(lookup, 1);
  EXPECT_FALSE(listener.HasWaitingConnection());
}

TEST(GameSocket, OnPeerClosedMayConnectAnew) {
  Listener first;
  Listener second;
  Watched w;
  // onPeerClosed replaces Watched's handler here, so it counts ends itself and starts a new
  // connection from inside the callback.
  w.socket.onPeerClosed = [&] {
    ++w.ends;
    w.socket.Connect("127.0.0.1", second.Port());
  };
  w.socket.Connect("127.0.0.1", first.Port());
  ASSERT_TRUE(w.socket.WaitUntilConnected());
  {
    // The peer writes and then closes at the end of the block, so "bye" must be delivered before
    // the end is reported.
    Peer peer(first.Accept());
    peer.Write(Bytes("bye"));
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.ends > 0; }, kEventsMs));
  ASSERT_TRUE(w.socket.WaitUntilConnected());
  Peer peer(second.Accept());
  ASSERT_TRUE(peer.Ok());
  w.socket.SendBytes(Bytes("again"));
  ASSERT_TRUE(peer.WaitFor(5));
  EXPECT_EQ(peer.received, Bytes("again"));
  EXPECT_EQ(w.ends, 1);
  EXPECT_EQ(w.data, Bytes("bye"));
}

TEST(GameSocket, ConnectingAgainEndsTheConnectionThatWasUp) {
  Listener first;
  Listener second;
  Watched w;
  w.socket.Connect("127.0.0.1", first.Port());
  ASSERT_TRUE(w.socket.WaitUntilConnected());
  Peer old(first.Accept());
  // A Connect on a live connection reports its end at once, before any new connection exists.
  w.socket.Connect("127.0.0.1", second.Port());
  EXPECT_EQ(w.ends, 1);
  ASSERT_TRUE(w.socket.WaitUntilConnected());
  EXPECT_TRUE(QTest::qWaitFor([&] { return old.ended; }, kEventsMs));
  EXPECT_TRUE(Peer(second.Accept()).Ok());
}

TEST(GameSocket, LeavesNoDescriptorsBehind) {
  Listener listener;
  Listener refusing("127.0.0.1", 0, false);
  // One round first: the event loop's own descriptors are made on first use.
  auto rounds = [&](int count) {
    Watched w;
    for (int i = 0; i < count; ++i) {
      w.socket.Connect("127.0.0.1", refusing.Port());
      EXPECT_FALSE(w.socket.WaitUntilConnected());
      w.socket.Connect("127.0.0.1", listener.Port());
      ASSERT_TRUE(w.socket.WaitUntilConnected());
      Peer peer(listener.Accept());
      w.socket.Close();
    }
    w.socket.Connect("127.0.0.1", listener.Port());
    ASSERT_TRUE(w.socket.WaitUntilConnected());
    Peer peer(listener.Accept());
  };
  // The warm-up round lets the event loop create its own descriptors first, so they are not
  // counted as left behind.
  rounds(1);
  const int before = OpenDescriptors();
  rounds(20);
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
}  // namespace tarvo
