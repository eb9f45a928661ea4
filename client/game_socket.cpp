#include "client/game_socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QEventLoop>
#include <QSocketNotifier>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace tarvo {
namespace {

// A quiet link is probed after 10 s, then every 5 s; data or probes left
// unanswered for 25 s end it. A hand is never that quiet in both directions
// for long, and the probes cost a few bytes.
constexpr int kProbeIdleSeconds = 10;
constexpr int kProbeIntervalSeconds = 5;
constexpr int kProbeCount = 3;
constexpr unsigned kUnansweredLimitMs = 25000;
// An address that neither answers nor refuses makes way for the next one.
constexpr int kAddressAttemptMs = 30000;
constexpr int kFlushOnCloseMs = 1000;
// Read at least this much even when the kernel reports nothing waiting: the
// read is what tells an idle socket from one the peer has closed.
constexpr int kLeastRead = 4096;

void ProbeForDeadLink(int fd) {
  const int on = 1;
  const bool ok =
      setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) == 0 &&
      setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &kProbeIdleSeconds, sizeof(int)) == 0 &&
      setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &kProbeIntervalSeconds, sizeof(int)) == 0 &&
      setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &kProbeCount, sizeof(int)) == 0 &&
      setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &kUnansweredLimitMs, sizeof(unsigned)) == 0;
  if (!ok) std::perror("tarvo: a dead link will be noticed late: the socket refuses its probes");
}

}  // namespace

// Shared by the socket and the lookup's thread, which may outlive it.
struct GameSocket::PendingLookup {
  std::mutex mutex;
  QObject* receiver = nullptr;  // none once nobody waits for the answer
};

GameSocket::GameSocket(int connectLimitMs, NameLookup lookUp)
    : limit_ms_(connectLimitMs), look_up_(std::move(lookUp)) {
  attempt_limit_.setSingleShot(true);
  attempt_limit_.setInterval(kAddressAttemptMs);
  QObject::connect(&attempt_limit_, &QTimer::timeout, [this] {
    CloseDescriptor();
    TryNextAddress();
  });
}

GameSocket::~GameSocket() { TearDown(); }

void GameSocket::Send(const Frame& frame) { Write(frame); }

void GameSocket::SendBytes(const std::vector<uint8_t>& bytes) { Write(bytes); }

void GameSocket::Write(std::span<const uint8_t> bytes) {
  if (state_ == State::Unconnected) return;
  outgoing_.insert(outgoing_.end(), bytes.begin(), bytes.end());
  if (state_ == State::Connected || state_ == State::Closing) Flush();
}

void GameSocket::Connect(const std::string& host, uint16_t port) {
  if (!Drop()) return;  // a callback has connected anew
  port_ = port;
  if (!SetState(State::Lookup)) return;
  std::vector<sockaddr_storage> literal = Addresses(host, AI_NUMERICHOST);
  if (!literal.empty()) return StartConnecting(std::move(literal));

  auto pending = std::make_shared<PendingLookup>();
  pending->receiver = &lookup_results_;
  lookup_ = pending;
  const std::string name = QUrl::toAce(QString::fromStdString(host)).toStdString();
  try {
    std::thread([this, pending, lookUp = look_up_, name] {
      try {
        const std::vector<sockaddr_storage> found = lookUp(name);
        // The receiver lives as long as this socket: while it is set, the
        // socket is there to take the answer on its own thread.
        std::lock_guard lock(pending->mutex);
        if (!pending->receiver) return;
        QMetaObject::invokeMethod(
            pending->receiver, [this, pending, found] { OnLookupDone(pending.get(), found); },
            Qt::QueuedConnection);
      } catch (...) {
        // Out of memory: the wait for the connection runs out instead.
      }
    }).detach();
  } catch (const std::system_error&) {
    lookup_.reset();
    StartConnecting({});  // no thread to look with: as a name not found
  }
}

void GameSocket::OnLookupDone(const PendingLookup* lookup,
                              std::vector<sockaddr_storage> addresses) {
  if (lookup != lookup_.get()) return;  // answered after a Connect or Close
  lookup_.reset();
  StartConnecting(std::move(addresses));
}

void GameSocket::StartConnecting(std::vector<sockaddr_storage> addresses) {
  addresses_ = std::move(addresses);
  next_address_ = 0;
  if (addresses_.empty()) {
    Drop();
    return;
  }
  if (SetState(State::Connecting)) TryNextAddress();
}

void GameSocket::TryNextAddress() {
  while (next_address_ < addresses_.size()) {
    sockaddr_storage address = addresses_[next_address_++];
    const socklen_t length = WithPort(address, port_);
    fd_ = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) continue;
    const int on = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const int result = ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), length);
    if (result == 0) {
      Watch();
      return OnConnected();
    }
    // Interrupted, the connection still goes on in the background.
    if (errno == EINPROGRESS || errno == EINTR) {
      Watch();
      writable_->setEnabled(true);
      attempt_limit_.start();
      return;
    }
    CloseDescriptor();
  }
  Drop();  // every address refused or unreachable
}

void GameSocket::Watch() {
  readable_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  readable_->setEnabled(false);
  QObject::connect(readable_.get(), &QSocketNotifier::activated, [this] { OnReadable(); });
  writable_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
  writable_->setEnabled(false);
  QObject::connect(writable_.get(), &QSocketNotifier::activated, [this] { OnWritable(); });
}

void GameSocket::OnWritable() {
  if (state_ != State::Connecting) return Flush();
  attempt_limit_.stop();
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  if (error == 0) return OnConnected();
  CloseDescriptor();
  TryNextAddress();
}

// To the server or to the proxy alike.
void GameSocket::OnConnected() {
  attempt_limit_.stop();
  addresses_.clear();
  ProbeForDeadLink(fd_);
  readable_->setEnabled(true);
  // What was sent while connecting goes first.
  writable_->setEnabled(!outgoing_.empty());
  SetState(State::Connected);
}

// Hands the kernel what it takes now; the rest waits until it takes more.
void GameSocket::Flush() {
  while (outgoing_sent_ < outgoing_.size()) {
    const ssize_t n = ::send(fd_, outgoing_.data() + outgoing_sent_,
                             outgoing_.size() - outgoing_sent_, MSG_NOSIGNAL);
    if (n > 0) {
      outgoing_sent_ += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
      break;
    } else {
      Drop();  // reset, broken pipe, the probes gave up
      return;
    }
  }
  if (outgoing_sent_ == outgoing_.size()) {
    outgoing_.clear();
    outgoing_sent_ = 0;
    WakeWaits();
  } else if (outgoing_sent_ >= outgoing_.size() / 2) {
    outgoing_.erase(outgoing_.begin(), outgoing_.begin() + static_cast<ptrdiff_t>(outgoing_sent_));
    outgoing_sent_ = 0;
  }
  writable_->setEnabled(!outgoing_.empty());
}

void GameSocket::OnReadable() {
  int waiting = 0;
  if (::ioctl(fd_, FIONREAD, &waiting) != 0) waiting = 0;
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max(waiting, kLeastRead)));
  ssize_t n;
  do {
    n = ::recv(fd_, bytes.data(), bytes.size(), 0);
  } while (n < 0 && errno == EINTR);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
  if (n <= 0) return PeerEnded();  // closed by the peer, reset, timed out
  bytes.resize(static_cast<size_t>(n));
  if (const auto deliver = onData) deliver(bytes);
}

void GameSocket::PeerEnded() {
  if (SetState(State::Closing)) Drop();
}

void GameSocket::Close() {
  if (state_ == State::Connected) {
    const uint64_t epoch = epoch_;
    readable_->setEnabled(false);  // a closing socket reads no more
    if (!SetState(State::Closing)) return;
    WaitFor(kFlushOnCloseMs, [this, epoch] { return epoch_ != epoch || outgoing_.empty(); });
    if (epoch_ != epoch) return;  // ended meanwhile
  }
  Drop();
}

bool GameSocket::WaitUntilConnected() {
  // A refused or unreachable address, or an unknown name, ends the wait at once.
  WaitFor(limit_ms_, [this] { return state_ != State::Lookup && state_ != State::Connecting; });
  return Connected();
}

// Ends whatever there is; a connection that was up says so. False when a
// callback has begun something new meanwhile.
bool GameSocket::Drop() {
  if (state_ == State::Unconnected) return true;
  const bool wasUp = state_ == State::Connected || state_ == State::Closing;
  TearDown();
  if (!SetState(State::Unconnected)) return false;
  return !wasUp || Notify(onPeerClosed);
}

void GameSocket::TearDown() {
  ++epoch_;
  if (lookup_) {
    std::lock_guard lock(lookup_->mutex);
    lookup_->receiver = nullptr;
  }
  lookup_.reset();
  attempt_limit_.stop();
  CloseDescriptor();
  addresses_.clear();
  next_address_ = 0;
  outgoing_.clear();
  outgoing_sent_ = 0;
}

// The notifiers go before the descriptor they watch.
void GameSocket::CloseDescriptor() {
  readable_.reset();
  writable_.reset();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool GameSocket::SetState(State state) {
  state_ = state;
  WakeWaits();
  return Notify(onStateChanged);
}

// A copy runs: the callback may replace itself.
bool GameSocket::Notify(const std::function<void()>& callback) {
  const uint64_t epoch = epoch_;
  if (const auto run = callback) run();
  return epoch == epoch_;
}

void GameSocket::WaitFor(int ms, const std::function<bool()>& done) {
  if (done()) return;
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(ms);
  waits_.push_back(&loop);
  // A loop that will not run (the program is quitting) ends the wait.
  while (!done() && limit.isActive())
    if (loop.exec() != 0) break;
  std::erase(waits_, &loop);
}

void GameSocket::WakeWaits() {
  for (QEventLoop* loop : waits_) loop->quit();
}

}  // namespace tarvo
