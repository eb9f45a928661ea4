#pragma once
// Routes each received frame by its command code. The login and reconnect
// replies are handled here; the game commands go to the game-flow handlers.

#include <string>

#include "model/table_state.h"
#include "protocol/frame.h"
#include "protocol/messages.h"
#include "protocol/ports.h"
#include "protocol/table_ports.h"
#include "protocol/tick_tasks.h"

namespace tarvo {

// The game commands, decoded: handlers read named fields, never offsets.
class GameFlowHandlers {
 public:
  virtual ~GameFlowHandlers() = default;
  virtual void OnDeal(const DealMsg&) = 0;
  virtual void OnTurn(const TurnMsg&) = 0;
  virtual void OnEndOfHand(const SettlementMsg&) = 0;
  virtual void OnDeparture(const DepartureMsg&) = 0;
  virtual void OnChat(const ChatMsg&) = 0;
  virtual void OnPlayerInfo(const PlayerInfoMsg&) = 0;
  virtual void OnUserLeft(const UserLeftMsg&) = 0;
  virtual void OnTableClosed(const TableClosedMsg&) = 0;
  virtual void OnReady(const PlayerReadyMsg&) = 0;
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
  void LoginReply(const LoginReplyMsg& m);
  void ReconnectReply(const ReconnectReplyMsg& m);
  void EndOfHand(const SettlementMsg& m);

  TableState& state_;
  TickTasks& tasks_;
  GameFlowHandlers& flow_;
  DispatchPorts p_;
  std::string web_host_;
};

}  // namespace tarvo
