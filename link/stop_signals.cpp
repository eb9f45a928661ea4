/*
 * Turns SIGTERM and SIGINT into a callback on the event loop. The handler writes the signal number
 * as one byte into a socket pair, and a read notifier on the other end reads that byte and calls
 * onStop with it.
 */
#include "link/stop_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace tarvo {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};
int g_pipe[2] = {-1, -1};  // the handler writes, the event loop reads

// Only async-signal-safe calls here: one byte to the event loop.
void OnSignal(int signo) {
  const unsigned char b = static_cast<unsigned char>(signo);
  [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &b, 1);
}

}  // namespace

StopSignals::StopSignals(std::function<void(int)> onStop) : on_stop_(std::move(onStop)) {
  // If the pair cannot be made, no handlers are installed and both signals keep their previous
  // handling.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
    unsigned char b = 0;
    if (::read(g_pipe[0], &b, 1) == 1 && on_stop_) on_stop_(b);
  });
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int s : kSignals) ::sigaction(s, &sa, nullptr);
}

StopSignals::~StopSignals() {
  // The default handlers come back before the descriptors close.
  for (int s : kSignals) std::signal(s, SIG_DFL);
  notifier_.reset();
  for (int& fd : g_pipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

}  // namespace tarvo
