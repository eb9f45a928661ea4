#pragma once
// Routes each received frame by its command code. The login and reconnect
// replies are handled here; the game commands go to the game-flow handlers.

#include <string>

#include "model/table_state.h"
#include "protocol/frame.h"
#include "protocol/ports.h"
#include "protocol/table_ports.h"
#include "protocol/tick_tasks.h"

namespace tarvo {

// Commands received from the server.
enum ServerCommand : uint8_t {
  kSrvDeal = 1,
  kSrvNothing = 2,
  kSrvTurn = 6,
  kSrvEndOfHand = 9,
  kSrvDeparture = 16,
  kSrvLoginReply = 18,
  kSrvChat = 19,
  kSrvPlayerInfo = 20,
  kSrvUserLeft = 21,
  kSrvTableClosed = 22,
  kSrvReady = 23,
  kSrvReconnectReply = 29,
};

class GameFlowHandlers {
 public:
  virtual ~GameFlowHandlers() = default;
  virtual void OnDeal(const Frame&) = 0;
  virtual void OnTurn(const Frame&) = 0;
  virtual void OnEndOfHand(const Frame&) = 0;
  virtual void OnDeparture(const Frame&) = 0;
  virtual void OnChat(const Frame&) = 0;
  virtual void OnPlayerInfo(const Frame&) = 0;
  virtual void OnUserLeft(const Frame&) = 0;
  virtual void OnTableClosed(const Frame&) = 0;
  virtual void OnReady(const Frame&) = 0;
};

// The advertisement view, told the address the login reply carries.
class AdvertPort {
 public:
  virtual ~AdvertPort() = default;
  virtual void Navigate(const std::string& url) = 0;
};

struct DispatchPorts {
  LobbyPort& lobby;
  ProcessPort& process;
  TimerPort& timers;
  TableView& view;
  AdvertPort& advert;
  Notifier& notifier;
};

inline constexpr const char* kLoginOkLine = "连接服务器成功！";
inline constexpr const char* kStartFailedLine = "启动游戏失败，请重新在大厅就座后进入游戏！";
inline constexpr const char* kVerifyFailedLine = "验证错误，请重新在大厅就座后进入游戏！";
inline constexpr const char* kReconnectingLine = "正在重连服务器，请等待...！";
inline constexpr const char* kReconnectRefused = "重连服务器失败，退出后请重新入座！";

class Dispatcher : public FrameSink {
 public:
  Dispatcher(TableState& state, TickTasks& tasks, GameFlowHandlers& flow, DispatchPorts ports,
             std::string webHost)
      : state_(state), tasks_(tasks), flow_(flow), p_(ports), web_host_(std::move(webHost)) {}

  void Dispatch(const Frame& frame) override;

 private:
  void LoginReply(const Frame& f);
  void ReconnectReply(const Frame& f);
  void EndOfHand(const Frame& f);

  TableState& state_;
  TickTasks& tasks_;
  GameFlowHandlers& flow_;
  DispatchPorts p_;
  std::string web_host_;
};

}  // namespace tarvo
