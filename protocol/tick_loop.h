#pragma once
// The heartbeat of the table: one tick every 50 ms sends at most one frame,
// hands received frames to the dispatcher (one a turn, more while a backlog
// waits), completes the login, blinks the chat button, lets the game flow
// count its countdown and watches the link.

#include <optional>

#include "model/table_state.h"
#include "protocol/frame_link.h"
#include "protocol/ports.h"
#include "protocol/table_ports.h"
#include "protocol/tick_tasks.h"

namespace tarvo {

inline constexpr int kSilenceLimit = 5000;  // receive turns, about 500 s
inline constexpr int kBlinkSteps = 8;
// A receive turn takes one frame, and one more for every kBacklogStep whole
// frames waiting, up to kMostFramesPerTurn (160 a second): a table that fell
// behind (a chatty seat, a deal's 3 s of laying cards) catches up within
// seconds, and the window still paints between turns.
inline constexpr size_t kBacklogStep = 4;
inline constexpr size_t kMostFramesPerTurn = 8;

inline constexpr const char* kLostConnectionLine = "已经与服务器断开连接，请重新入座！";

struct TickPorts {
  SocketPort& socket;
  LobbyPort& lobby;
  ProcessPort& process;
  TimerPort& timers;
  FrameSink& dispatcher;
  SessionView& view;
  TableFlow& flow;
};

class TickLoop {
 public:
  TickLoop(TableState& state, TickTasks& tasks, FrameLink& link, TickPorts ports)
      : state_(state), tasks_(tasks), link_(link), p_(ports) {
    tasks_.onSwitchOn = [this] { p_.timers.WakeTick(); };
  }
  ~TickLoop() { tasks_.onSwitchOn = nullptr; }
  TickLoop(const TickLoop&) = delete;
  TickLoop& operator=(const TickLoop&) = delete;

  // The frame the login turn sends straight through the socket.
  void SetLoginFrame(const Frame& frame) { login_frame_ = frame; }

  void Tick();           // TimerBong
  void KeepAliveTick();  // TimerKeepAlive

 private:
  void SendTurn();
  void ReceiveTurn();
  void LoginTurn();
  void BlinkTurn();
  void LinkWatch();
  // No tick could change a thing until a task is switched on, data arrives or
  // the link changes state: the ticks of a table waiting for its players
  // need not wake the processor twenty times a second.
  bool NothingToDo() const;

  TableState& state_;
  TickTasks& tasks_;
  FrameLink& link_;
  TickPorts p_;
  std::optional<Frame> login_frame_;
  bool terminated_ = false;  // the program was ended during this tick
};

}  // namespace tarvo
