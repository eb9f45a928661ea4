#pragma once
// Reconnecting after a drop during a hand: an attempt every 3 seconds, up to
// 21, each a reconnect login with the echo token; then giving up.

#include "model/table_state.h"
#include "protocol/connection.h"
#include "protocol/ports.h"
#include "protocol/table_ports.h"

namespace tarvo {

inline constexpr int kMaxReconnectAttempts = 21;
inline constexpr const char* kNetworkLostText = "网络已断开,请退出大厅重新登陆游戏";

// The other-player-left window, used here for the give-up message.
class NoticeWindow {
 public:
  virtual ~NoticeWindow() = default;
  virtual void ShowOtherExit(const std::string& text) = 0;
};

class Reconnector {
 public:
  Reconnector(TableState& state, Connection& connection, SocketPort& socket, TimerPort& timers,
              TableFlow& flow, NoticeWindow& notice)
      : state_(state),
        connection_(connection),
        socket_(socket),
        timers_(timers),
        flow_(flow),
        notice_(notice) {}

  // The drop was noticed: start the 3-second attempts (the hidden window's
  // 1 ms countdown from 0 amounts to starting them at once). A drop noticed
  // while attempts are running leaves their count alone, so a server that
  // takes each connection and drops it still meets the limit.
  void Begin();
  // TimerCount, every 3 s. An attempt has succeeded only when the server
  // answered its reconnect login (command 29); a socket that connected and
  // then stays silent or closes again is a failed attempt.
  void OnCountTick();
  void PressReconnect();
  void PressCancel();

 private:
  void Stop();
  void GiveUp();

  TableState& state_;
  Connection& connection_;
  SocketPort& socket_;
  TimerPort& timers_;
  TableFlow& flow_;
  NoticeWindow& notice_;
  bool attempting_ = false;
};

}  // namespace tarvo
