/*
 * Recording fakes stand in for the ports the protocol core talks to: socket, lobby, process,
 * timers, notices, frame sink, and the table's view, flow and events. None of them does any I/O;
 * each call is stored in public fields that a test reads afterwards. They share no state, except
 * that FakeDispatcher can pass each frame on to a real dispatcher. FakeTable writes most of its
 * calls into one ordered log, so a test can check their order and count them with Count.
 */
#pragma once
// Recording fakes of the protocol core's outside world.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/table_events.h"
#include "protocol/ports.h"
#include "protocol/reconnector.h"
#include "protocol/table_ports.h"
#include "view/table_view.h"

namespace tarvo::testing {

// Connect only records "host:port" and does not change connected. Close counts and disconnects.
// Set connectsDuringWait to false and WaitUntilConnected keeps reporting a connection that never
// comes.
struct FakeSocket : SocketPort {
  bool connected = true;
  bool connectsDuringWait = true;
  std::vector<Frame> sent;
  bool Connected() const override { return connected; }
  void Send(const Frame& f) override { sent.push_back(f); }
  bool WaitUntilConnected() override {
    if (connectsDuringWait) connected = true;
    return connected;
  }
  std::vector<std::string> connects;
  int closes = 0;
  // Each SendBytes call is kept as one entry here, apart from the whole frames kept in sent.
  std::vector<std::vector<uint8_t>> raw;
  void Connect(const std::string& host, uint16_t port) override {
    connects.push_back(host + ":" + std::to_string(port));
  }
  void Close() override {
    ++closes;
    connected = false;
  }
  void SendBytes(const std::vector<uint8_t>& bytes) override { raw.push_back(bytes); }
};

struct FakeLobby : LobbyPort {
  bool exists = true;
  // Every posted message number, in the order the core posted it.
  std::vector<uint32_t> posted;
  int restores = 0;
  bool Exists() override { return exists; }
  void Post(uint32_t m) override { posted.push_back(m); }
  void Restore() override { ++restores; }
};

struct FakeProcess : ProcessPort {
  int terminations = 0;
  void Terminate() override { ++terminations; }
};

// Each flag holds the last value the core set. PumpEvents only adds up the requested milliseconds
// and does not wait.
struct FakeTimers : TimerPort {
  bool tick = false;
  bool keepAlive = false;
  bool reconnect = false;
  int pumped = 0;
  bool resting = false;
  void SetTickTimer(bool on) override {
    tick = on;
    // Switching the tick timer on or off always ends any rest.
    resting = false;
  }
  // A rest only counts while the tick timer is on, so resting stays false if RestTick comes while
  // it is off.
  void RestTick() override { resting = tick; }
  void WakeTick() override { resting = false; }
  void SetKeepAliveTimer(bool on) override { keepAlive = on; }
  void SetReconnectTimer(bool on) override { reconnect = on; }
  void PumpEvents(int ms) override { pumped += ms; }
};

struct FakeNotifier : Notifier {
  std::vector<std::string> notices;
  // The second argument is ignored; only the text is recorded.
  void Notice(const std::string& text, const std::string& = "") override {
    notices.push_back(text);
  }
};

// Message boxes and the other-player-left window, in one list.
struct FakeNotices : FakeNotifier, NoticeWindow {
  // This goes into the inherited notices list, so message boxes and this window can be checked in
  // one order.
  void ShowOtherExit(const std::string& text) override { notices.push_back(text); }
};

struct FakeDispatcher : FrameSink {
  std::vector<Frame> frames;
  FrameSink* next = nullptr;  // a real dispatcher that gets each frame too
  void Dispatch(const Frame& f) override {
    // The frame is recorded before it is forwarded, so frames holds it whatever next does.
    frames.push_back(f);
    if (next) next->Dispatch(f);
  }
};

// One countdown display, compared field by field with the defaulted ==.
struct Shown {
  int seconds;
  bool red;
  friend bool operator==(const Shown&, const Shown&) = default;
};

// Records view, flow and event calls as one ordered log of names.
struct FakeTable : TableView, TableFlow, TableEvents {
  std::vector<std::string> calls;
  std::vector<Shown> countdowns;
  // Each of the two lists starts with one line, so a test can see SysmsgClear empty it. at()
  // throws std::out_of_range for a list index above 1.
  std::array<std::vector<std::string>, 2> sysmsg{{{"line one"}, {"line two"}}};
  std::vector<bool> chatButton;  // true: hover picture
  bool minimized = false;

  void MinimizeTable() override {
    calls.push_back("MinimizeTable");
    minimized = true;
  }
  bool TableMinimized() const override { return minimized; }
  void SysmsgClear(MessageList list) override { sysmsg.at(static_cast<size_t>(list)).clear(); }
  void SysmsgAdd(MessageList list, const std::string& line) override {
    sysmsg.at(static_cast<size_t>(list)).push_back(line);
  }
  void ShowChatButton(bool hover) override { chatButton.push_back(hover); }
  // Countdowns go to their own list, not into calls.
  void ShowCountdown(int s, bool red) override { countdowns.push_back({s, red}); }
  void HideCountdown() override { calls.push_back("HideCountdown"); }
  void HideActionButtons() override { calls.push_back("HideActionButtons"); }
  void ShowContinueOnStart() override { calls.push_back("ShowContinueOnStart"); }
  void ShowStartOnStart() override { calls.push_back("ShowStartOnStart"); }

  // The countdown a test runs on the tick loop.
  std::function<void()> onCountdownTick;
  // This does nothing unless the test has set onCountdownTick.
  void CountdownTick() override {
    if (onCountdownTick) onCountdownTick();
  }
  void LoadReconnectWindow() override { calls.push_back("LoadReconnectWindow"); }
  void ConnectGaveUp() override { calls.push_back("ConnectGaveUp"); }
  void FreshConnection() override { calls.push_back("FreshConnection"); }
  void LeaveToLobby() override { calls.push_back("LeaveToLobby"); }

  // This is logged as "Warning", not under its method name, so tests count it with
  // Count("Warning").
  void CountdownWarning() override { calls.push_back("Warning"); }

  // Counts the exact matches of name in calls; it returns 0 for a name that was never logged.
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c == name;
    return n;
  }
};

inline Frame FrameWith(uint8_t command, uint8_t b260 = 0, uint8_t b261 = 0) {
  // Only the command byte and the two echo bytes are set; every other byte stays zero.
  Frame f{};
  f[kCommandOffset] = command;
  f[kEchoOffset] = b260;
  f[kEchoOffset + 1] = b261;
  return f;
}

}  // namespace tarvo::testing
