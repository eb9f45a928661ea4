#pragma once
// The process, message boxes and timers of the desktop.

#include <QTimer>
#include <functional>

#include "protocol/ports.h"

namespace tarvo {

// The one way out of the program. `closeAll` (the owner's) flushes and closes
// what is open: the log, the game socket gracefully, the lobby link, the
// instance socket. Then the process exits with the status; what is left is
// memory only. Terminate, the protocol's call, takes the status `onTerminate`
// gives, which may also say on standard error why the program ends.
class DesktopProcess : public ProcessPort {
 public:
  void Terminate() override;
  [[noreturn]] void End(int status);

  std::function<void()> closeAll;
  std::function<int()> onTerminate;

 private:
  bool ending_ = false;
};

// Message boxes; TARVO_NO_DIALOGS=1 writes them to standard error instead, so
// that nothing waits for a click (tests, robots).
class DesktopNotifier : public Notifier {
 public:
  void Notice(const std::string& text, const std::string& title = "") override;
  static bool Quiet();
};

class DesktopTimers : public TimerPort {
 public:
  DesktopTimers();
  // TimerBong is off for the length of every tick. Stopping and starting the
  // Qt timer each time would cost more than an idle tick does, so the timer
  // keeps its beat and only a timeout that finds the tick still off stops it.
  void SetTickTimer(bool on) override {
    tick_on_ = on;
    if (on && !tick.isActive()) tick.start();
  }
  void RestTick() override {
    if (tick_on_) tick.stop();
  }
  void WakeTick() override {
    if (tick_on_ && !tick.isActive()) tick.start();
  }
  // The tick's own timeout: runs the tick while it is on.
  std::function<void()> onTick;
  void SetKeepAliveTimer(bool on) override { Switch(keepAlive, on); }
  void SetReconnectTimer(bool on) override { Switch(reconnect, on); }
  void PumpEvents(int milliseconds) override;

  QTimer tick;       // TimerBong
  QTimer keepAlive;  // TimerKeepAlive
  QTimer reconnect;  // TimerCount of the reconnect window

 private:
  bool tick_on_ = false;

  static void Switch(QTimer& t, bool on) {
    if (on && !t.isActive()) t.start();
    if (!on) t.stop();
  }
};

}  // namespace tarvo
