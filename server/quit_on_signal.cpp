#include "server/quit_on_signal.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace tarvo::server {
namespace {

int wakeFds[2] = {-1, -1};

// Only a write is safe in a signal handler; the event loop reads the pipe.
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(wakeFds[1], &byte, 1);
}

}  // namespace

void QuitOnSignals() {
  if (::pipe(wakeFds) != 0) return;
  auto* notifier =
      new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    char byte = 0;
    [[maybe_unused]] const ssize_t n = ::read(wakeFds[0], &byte, 1);
    QCoreApplication::quit();
  });
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}

}  // namespace tarvo::server
