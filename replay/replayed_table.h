#pragma once
// The table a replay plays on: the real state, surface, layout, game flow and
// dispatcher, with an outside world that goes nowhere. No socket is opened,
// no lobby is asked, no file is written; what the flow queues to send is
// dropped and what would have reached a socket is counted. The client's own
// plays, passes and readiness, read from the frames it sent, are done again
// on the table, since the table shows them when they are made.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/flow_ports.h"
#include "flow/session_replies.h"
#include "model/table_events.h"
#include "replay/replay_session.h"
#include "view/layout.h"
#include "view/picture_tables.h"
#include "view/surface.h"

namespace tarvo {

// The outside world of a replayed table.
struct ReplayWorld : SocketPort,
                     LobbyPort,
                     ProcessPort,
                     TimerPort,
                     Notifier,
                     AdvertPort,
                     FlowWindows {
  // Anything that reached a socket; a replay leaves these at zero.
  int socketSends = 0;
  int connects = 0;
  bool ended = false;  // the table asked to end the program
  std::vector<std::string> notices;
  bool hurried = false;
  // Lets the window paint during the flow's waits (the deal's slide).
  std::function<void(int ms)> pump;

  bool Connected() const override { return false; }
  void Send(const Frame&) override { ++socketSends; }
  bool WaitUntilConnected() override { return false; }
  void Connect(const std::string&, uint16_t) override { ++connects; }
  void Close() override {}
  void SendBytes(const std::vector<uint8_t>&) override { ++socketSends; }

  bool Exists() override { return true; }
  void Post(uint32_t) override {}
  void Restore() override {}

  void Terminate() override { ended = true; }

  void SetTickTimer(bool) override {}
  void RestTick() override {}
  void WakeTick() override {}
  void SetKeepAliveTimer(bool) override {}
  void SetReconnectTimer(bool) override {}
  void PumpEvents(int ms) override {
    if (!hurried && pump) pump(ms);
  }

  void Notice(const std::string& text, const std::string& = "") override {
    notices.push_back(text);
  }
  void Navigate(const std::string&) override {}

  void BringTableForward() override {}
  void MinimizeLobby() override {}
  void ShowInvalidPlay(bool shown) override { invalidShown = shown; }
  bool InvalidPlayShown() const override { return invalidShown; }
  void CloseExitDialog() override {}
  void HideChatHistory() override {}  // a replay shows no chat windows
  SideWindowModels& Models() override { return models; }

  bool invalidShown = false;
  SideWindowModels models;
};

class ReplayedTable : public ReplayTarget {
 public:
  // `webHost`: the host the client names in its welcome line.
  ReplayedTable(int screenWidth, int screenHeight, std::string webHost);
  ~ReplayedTable() override;

  void Restart() override;
  std::string Apply(const ReplayStep& step) override;
  void SetHurried(bool hurried) override { world_.hurried = hurried; }

  Surface& Table() { return s_; }
  TableLayout& Layout() { return l_; }
  const PictureTables& Pictures() const { return t_; }
  const TableState& State() const;
  ReplayWorld& World() { return world_; }
  // Frames the flow queued to send and the replay dropped.
  int DroppedSends() const { return dropped_sends_; }

 private:
  struct Parts;
  // The client's own act behind a frame it sent, done again on the table.
  void Reenact(const Frame& sent);
  int screen_width_;
  int screen_height_;
  std::string web_host_;
  Surface s_;
  TableLayout l_;
  PictureTables t_;
  ReplayWorld world_;
  TableEvents silent_;
  std::unique_ptr<Parts> parts_;
  int dropped_sends_ = 0;
};

}  // namespace tarvo
