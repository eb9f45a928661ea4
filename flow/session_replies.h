#pragma once
// The server's answers to the login (command 3) and to a reconnect login
// (command 29): accepted, the table is logged in and says so; refused, the
// lobby gets the screen back and the program ends.

#include <string>

#include "model/table_state.h"
#include "protocol/messages.h"
#include "protocol/ports.h"
#include "protocol/table_ports.h"

namespace tarvo {

inline constexpr const char* kLoginOkLine = "连接服务器成功！";
inline constexpr const char* kStartFailedLine = "启动游戏失败，请重新在大厅就座后进入游戏！";
inline constexpr const char* kVerifyFailedLine = "验证错误，请重新在大厅就座后进入游戏！";
inline constexpr const char* kReconnectingLine = "正在重连服务器，请等待...！";
inline constexpr const char* kReconnectRefused = "重连服务器失败，退出后请重新入座！";

// The advertisement view, told the address the login reply carries.
class AdvertPort {
 public:
  virtual ~AdvertPort() = default;
  virtual void Navigate(const std::string& url) = 0;
};

struct SessionPorts {
  LobbyPort& lobby;
  ProcessPort& process;
  TimerPort& timers;
  SessionView& view;
  AdvertPort& advert;
  Notifier& notifier;
};

class SessionReplies {
 public:
  // `webHost`: the host the welcome line names.
  SessionReplies(TableState& state, SessionPorts ports, std::string webHost)
      : state_(state), p_(ports), web_host_(std::move(webHost)) {}

  void OnLoginReply(const LoginReplyMsg& m);
  void OnReconnectReply(const ReconnectReplyMsg& m);

 private:
  TableState& state_;
  SessionPorts p_;
  std::string web_host_;
};

}  // namespace tarvo
