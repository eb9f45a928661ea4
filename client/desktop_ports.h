#pragma once
// The process, message boxes and timers of the desktop.

#include <QTimer>
#include <functional>

#include "protocol/ports.h"
#include "protocol/reconnector.h"

namespace tarvo {

class DesktopProcess : public ProcessPort {
 public:
  void Terminate() override;
};

// Message boxes; TARVO_NO_DIALOGS=1 writes them to standard error instead, so
// that nothing waits for a click (tests, robots).
class DesktopNotifier : public Notifier, public NoticeWindow {
 public:
  void Notice(const std::string& text, const std::string& title = "") override;
  void ShowOtherExit(const std::string& text) override { Notice(text); }
  static bool Quiet();
};

class DesktopTimers : public TimerPort {
 public:
  DesktopTimers();
  void SetTickTimer(bool on) override { Switch(tick, on); }
  void SetKeepAliveTimer(bool on) override { Switch(keepAlive, on); }
  void SetReconnectTimer(bool on) override { Switch(reconnect, on); }
  void PumpEvents(int milliseconds) override;

  QTimer tick;       // TimerBong
  QTimer keepAlive;  // TimerKeepAlive
  QTimer reconnect;  // TimerCount of the reconnect window

 private:
  static void Switch(QTimer& t, bool on) {
    if (on && !t.isActive()) t.start();
    if (!on) t.stop();
  }
};

}  // namespace tarvo
