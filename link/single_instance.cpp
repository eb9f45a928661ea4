/*
 * Holds a single-instance lock per path as a listening Unix socket. Claim probes the path first. A
 * connection means another holder is running. A refusal means a socket file was left behind, and
 * it is removed. No file lets Serve bind, restrict and listen. While the lock is held, a read
 * notifier accepts each probe and closes it; Release stops this and removes the file.
 */
#include "link/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "link/local_socket.h"

namespace tarvo {
namespace {

// The user's alone, whatever the umask.
constexpr mode_t kSocketMode = 0600;

}  // namespace

SingleInstance::SingleInstance() {
  QObject::connect(&probes_, &QSocketNotifier::activated, &probes_, [this] { AnswerProbes(); });
}

InstanceClaim SingleInstance::Claim(const QString& path, int probeMs) {
  error_.clear();
  const LocalConnection probe = ConnectLocal(path, probeMs);
  if (probe.fd >= 0) {
    ::close(probe.fd);
    return InstanceClaim::AlreadyRunning;
  }
  // Any other probe error, such as a timeout against a busy holder, is taken as a running
  // instance.
  if (probe.error == ECONNREFUSED)
    ::unlink(QFile::encodeName(path).constData());
  else if (probe.error != ENOENT && probe.error != ENAMETOOLONG)  // a path too long: Serve says so
    return InstanceClaim::AlreadyRunning;
  error_ = Serve(path);
  return error_.isEmpty() ? InstanceClaim::Held : InstanceClaim::Failed;
}

QString SingleInstance::Serve(const QString& path) {
  sockaddr_un address;
  QString error;
  if (!LocalAddress(path, address, error)) return error;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return SystemErrorText(errno);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    error = SystemErrorText(errno);
    ::close(fd);
    return error;
  }
  // The file that bind created is restricted before listening starts. If either call fails, that
  // file is removed so no socket file stays behind at the path.
  if (::chmod(address.sun_path, kSocketMode) != 0 || ::listen(fd, SOMAXCONN) != 0) {
    error = SystemErrorText(errno);
    ::close(fd);
    ::unlink(address.sun_path);
    return error;
  }
  fd_ = fd;
  path_ = path;
  probes_.setSocket(fd_);
  probes_.setEnabled(true);
  return {};
}

void SingleInstance::AnswerProbes() {
  for (;;) {
    const int probe = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (probe >= 0)
      ::close(probe);
    else if (errno != EINTR && errno != ECONNABORTED)
      return;  // all answered, or the next wake-up tries again
  }
}

void SingleInstance::Release() {
  if (fd_ < 0) return;
  probes_.setEnabled(false);
  ::close(fd_);
  fd_ = -1;
  ::unlink(QFile::encodeName(path_).constData());
}

}  // namespace tarvo
