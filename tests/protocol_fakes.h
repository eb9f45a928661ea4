#pragma once
// Recording fakes of the protocol core's outside world.

#include <string>
#include <vector>

#include "protocol/ports.h"
#include "protocol/table_ports.h"

namespace tarvo::testing {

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
};

struct FakeLobby : LobbyPort {
  bool exists = true;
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

struct FakeTimers : TimerPort {
  bool tick = false;
  bool keepAlive = false;
  void SetTickTimer(bool on) override { tick = on; }
  void SetKeepAliveTimer(bool on) override { keepAlive = on; }
};

struct FakeDispatcher : FrameSink {
  std::vector<Frame> frames;
  void Dispatch(const Frame& f) override { frames.push_back(f); }
};

struct Shown {
  int seconds;
  bool red;
  friend bool operator==(const Shown&, const Shown&) = default;
};

// Records view, flow and sound calls as one ordered log of names.
struct FakeTable : TableView, TableFlow, SoundPort {
  std::vector<std::string> calls;
  std::vector<Shown> countdowns;
  std::vector<std::string> sysmsg{"line one", "line two"};
  std::vector<bool> chatButton;  // true: hover picture
  int raisedImage = -1;
  std::function<void()> onHideKey;

  void MinimizeTable() override { calls.push_back("MinimizeTable"); }
  void SysmsgRemoveFirst() override {
    if (!sysmsg.empty()) sysmsg.erase(sysmsg.begin());
  }
  void SysmsgAdd(const std::string& line) override { sysmsg.push_back(line); }
  void ShowChatButton(bool hover) override { chatButton.push_back(hover); }
  void ShowCountdown(int s, bool red) override { countdowns.push_back({s, red}); }
  void HideCountdown() override { calls.push_back("HideCountdown"); }
  void HideActionButtons() override { calls.push_back("HideActionButtons"); }
  void ShowContinueOnStart() override { calls.push_back("ShowContinueOnStart"); }

  void LeaveTable() override { calls.push_back("LeaveTable"); }
  void TableReset(RingReset r) override {
    calls.push_back(r == RingReset::Clear ? "TableReset(Clear)" : "TableReset(Keep)");
  }
  void PressHideKey() override {
    calls.push_back("PressHideKey");
    if (onHideKey) onHideKey();
  }
  void LowerRaisedCards() override { calls.push_back("LowerRaisedCards"); }
  void RaiseCardPicture(int image) override {
    calls.push_back("RaiseCardPicture");
    raisedImage = image;
  }
  void SubmitPlay() override { calls.push_back("SubmitPlay"); }
  void ShowFollowHint() override { calls.push_back("ShowFollowHint"); }
  void PressPlayButton() override { calls.push_back("PressPlayButton"); }
  void LoadReconnectWindow() override { calls.push_back("LoadReconnectWindow"); }
  void ConnectGaveUp() override { calls.push_back("ConnectGaveUp"); }

  void PlayCountdownWarning() override { calls.push_back("Warning"); }

  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c == name;
    return n;
  }
};

inline Frame FrameWith(uint8_t command, uint8_t b260 = 0, uint8_t b261 = 0) {
  Frame f{};
  f[kCommandOffset] = command;
  f[kEchoOffset] = b260;
  f[kEchoOffset + 1] = b261;
  return f;
}

}  // namespace tarvo::testing
