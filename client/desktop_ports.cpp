#include "client/desktop_ports.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

#include "common/terminal_text.h"

namespace tarvo {
namespace {

// TARVO_TIME_SCALE shortens every timer for tests (0.1: ten times faster).
int Scaled(int ms) {
  bool ok = false;
  const double k = qEnvironmentVariable("TARVO_TIME_SCALE").toDouble(&ok);
  return ok && k > 0 && k <= 1 ? qMax(1, static_cast<int>(ms * k)) : ms;
}

}  // namespace

void DesktopProcess::Terminate() { End(onTerminate ? onTerminate() : 0); }

void DesktopProcess::End(int status) {
  // A close that leads here again (a handler running in its wait) goes
  // straight out: the first call is already closing.
  if (!ending_) {
    ending_ = true;
    if (closeAll) closeAll();
  }
  std::fflush(nullptr);
  std::_Exit(status);
}

bool DesktopNotifier::Quiet() {
  return qEnvironmentVariable("TARVO_NO_DIALOGS") == QLatin1String("1");
}

void DesktopNotifier::Notice(const std::string& text, const std::string& title) {
  if (Quiet()) {
    std::fprintf(stderr, "notice: %s\n", TerminalSafe(text).c_str());
    std::fflush(stderr);
    return;
  }
  QMessageBox::information(nullptr, QString::fromStdString(title), QString::fromStdString(text));
}

DesktopTimers::DesktopTimers() {
  tick.setInterval(Scaled(50));
  QObject::connect(&tick, &QTimer::timeout, [this] {
    if (!tick_on_) return tick.stop();
    if (onTick) onTick();
  });
  keepAlive.setInterval(Scaled(5000));
  reconnect.setInterval(Scaled(3000));
}

// A nested loop sleeps between events instead of spinning on the processor.
void DesktopTimers::PumpEvents(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(Scaled(milliseconds), Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace tarvo
