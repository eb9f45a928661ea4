/*
 * Connects to Unix-domain stream sockets by path and drives one connected end from the Qt event
 * loop. ConnectLocal builds the address and retries a non-blocking connect until a deadline. Open
 * adopts the descriptor and arms reading. Writes queue up, and Send drains that queue as far as
 * the peer takes it. Receive hands bounded chunks to onData. A failure or the peer's end goes
 * through Lost, which shuts everything before calling onClosed.
 */
#include "link/local_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace tarvo {
namespace {

using Clock = std::chrono::steady_clock;

// A full listener queue refuses a non-blocking connect for the moment; it is
// tried again this often until the wait is over.
constexpr int kConnectRetryMs = 5;
// What one wake-up reads at most: a peer that never stops writing still
// leaves the event loop its turn.
constexpr size_t kReadChunk = 4096;
constexpr int kChunksPerWake = 16;

// Gives the milliseconds left, rounded up and never negative. With 0.3 ms left it gives 1, and a
// passed deadline gives 0, which poll takes as no wait.
int RemainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// True when `fd` may take bytes (or has failed, which the next send says).
bool WaitWritable(int fd, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, POLLOUT, 0};
    const int r = ::poll(&p, 1, RemainingMs(deadline));
    // poll returns 0 on timeout, so only a ready or failed descriptor gives true. An interrupted
    // poll is retried with the time that remains.
    if (r >= 0) return r > 0;
    if (errno != EINTR) return false;
  }
}

}  // namespace

QString SystemErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool LocalAddress(const QString& path, sockaddr_un& address, QString& error) {
  const QByteArray bytes = QFile::encodeName(path);
  address = {};
  address.sun_family = AF_UNIX;
  if (bytes.isEmpty() || bytes.contains('\0')) {
    error = QStringLiteral("the local socket path \"%1\" is empty or holds a NUL").arg(path);
    return false;
  }
  // One byte stays for the NUL the system expects.
  if (static_cast<size_t>(bytes.size()) >= sizeof address.sun_path) {
    error = QStringLiteral(
                "the local socket path %1 is %2 bytes long, more than the %3 a "
                "local socket allows; set XDG_RUNTIME_DIR or TMPDIR to a shorter "
                "folder")
                .arg(path)
                .arg(bytes.size())
                .arg(sizeof address.sun_path - 1);
    return false;
  }
  // The address was zeroed above, so the byte after the copied path is already the terminating
  // NUL.
  std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
  return true;
}

LocalConnection ConnectLocal(const QString& path, int waitMs) {
  sockaddr_un address;
  QString tooLong;
  if (!LocalAddress(path, address, tooLong)) return {-1, ENAMETOOLONG, tooLong};
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return {-1, errno, SystemErrorText(errno)};
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
  for (;;) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
      return {fd, 0, {}};
    int error = errno;
    // A full queue (EAGAIN) or an interrupted call counts as busy and is retried every 5 ms until
    // the wait runs out, then reported as ETIMEDOUT. Other errors, such as ENOENT, return at once.
    const bool busy = error == EAGAIN || error == EINTR;
    if (busy && RemainingMs(deadline) > 0) {
      ::poll(nullptr, 0, std::min(kConnectRetryMs, RemainingMs(deadline)));
      continue;
    }
    ::close(fd);
    if (busy) error = ETIMEDOUT;
    return {-1, error, SystemErrorText(error)};
  }
}

LocalSocket::LocalSocket() {
  QObject::connect(&readable_, &QSocketNotifier::activated, &readable_, [this] { Receive(); });
  QObject::connect(&writable_, &QSocketNotifier::activated, &writable_, [this] {
    // The write notifier is only enabled while bytes stay queued. Its wake-up sends without
    // waiting, and a failed send closes the link and tells onClosed.
    if (!Send(0)) Lost();
  });
}

bool LocalSocket::Open(const QString& path, int waitMs) {
  Shut();
  const LocalConnection c = ConnectLocal(path, waitMs);
  if (c.fd < 0) return false;
  fd_ = c.fd;
  readable_.setSocket(fd_);
  writable_.setSocket(fd_);
  readable_.setEnabled(true);
  return true;
}

void LocalSocket::Write(std::span<const uint8_t> bytes, int waitMs) {
  if (fd_ < 0) return;
  queued_.append(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  if (!Send(waitMs)) Lost();
}

void LocalSocket::Close(int waitMs) {
  // Remaining bytes get one last bounded send. Its result is ignored because the link is shut
  // right after, and onClosed is not called.
  if (fd_ >= 0) Send(waitMs);
  Shut();
}

bool LocalSocket::Send(int waitMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
  while (!queued_.isEmpty()) {
    // MSG_NOSIGNAL: a peer that has gone is an error here, not SIGPIPE.
    const ssize_t n = ::send(fd_, queued_.constData(), static_cast<size_t>(queued_.size()),
                             MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n >= 0) {
      queued_.remove(0, static_cast<qsizetype>(n));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // If no room appears before the deadline, the loop stops and the rest stays queued. With
      // waitMs 0 this happens as soon as the peer is full.
      if (!WaitWritable(fd_, deadline)) break;
    } else if (errno != EINTR) {
      return false;
    }
  }
  writable_.setEnabled(!queued_.isEmpty());
  return true;
}

void LocalSocket::Receive() {
  uint8_t chunk[kReadChunk];
  // Reads at most 16 chunks of 4096 bytes per wake-up. A socket that is still readable wakes the
  // notifier again. The loop also stops once onData or Lost has closed the socket.
  for (int k = 0; k < kChunksPerWake && fd_ >= 0; ++k) {
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
      if (onData) onData(std::span<const uint8_t>(chunk, static_cast<size_t>(n)));
    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      Lost();
      return;
    } else if (errno != EINTR) {
      return;
    }
  }
}

void LocalSocket::Lost() {
  // Shut runs before the callback, so onClosed sees the socket already closed.
  Shut();
  // A copy: the call may replace the callback.
  if (const auto tell = onClosed) tell();
}

void LocalSocket::Shut() {
  readable_.setEnabled(false);
  writable_.setEnabled(false);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  queued_.clear();
}

}  // namespace tarvo
