#include "protocol/dispatcher.h"

#include "protocol/tick_loop.h"

namespace tarvo {
namespace {

constexpr size_t kAdvertOffset = 16;
constexpr size_t kAdvertRoom = 100;  // offsets 16..115

}  // namespace

void Dispatcher::Dispatch(const Frame& f) {
  switch (f[kCommandOffset]) {
    case kSrvDeal:
      return flow_.OnDeal(f);
    case kSrvTurn:
      return flow_.OnTurn(f);
    case kSrvEndOfHand:
      return EndOfHand(f);
    case kSrvDeparture:
      return flow_.OnDeparture(f);
    case kSrvLoginReply:
      return LoginReply(f);
    case kSrvChat:
      return flow_.OnChat(f);
    case kSrvPlayerInfo:
      return flow_.OnPlayerInfo(f);
    case kSrvUserLeft:
      return flow_.OnUserLeft(f);
    case kSrvTableClosed:
      return flow_.OnTableClosed(f);
    case kSrvReady:
      return flow_.OnReady(f);
    case kSrvReconnectReply:
      return ReconnectReply(f);
    default:
      return;  // command 2 and unknown codes
  }
}

void Dispatcher::EndOfHand(const Frame& f) {
  p_.view.HideCountdown();
  tasks_.SwitchOff(Task::Turn);
  tasks_.SetCounter(Task::Turn, 0);
  flow_.OnEndOfHand(f);
}

void Dispatcher::LoginReply(const Frame& f) {
  p_.timers.SetKeepAliveTimer(true);
  state_.LoginPending = false;
  const uint8_t result = f[15];
  if (result != 1) {
    p_.lobby.Post(kLobbyMsgConnecting);
    p_.view.SysmsgClear(0);
    p_.view.SysmsgAdd(0, result == 2 ? kStartFailedLine : kVerifyFailedLine);
    RestoreLobbyOrEnd(p_.lobby, p_.process);
    p_.process.Terminate();
    return;
  }
  state_.LoggedIn = true;
  p_.lobby.Post(kLobbyMsgLoginSent);
  state_.TimeoutLimit = f[9];
  p_.view.SysmsgClear(0);
  p_.view.SysmsgClear(1);
  p_.view.SysmsgAdd(0, kLoginOkLine);
  p_.view.SysmsgAdd(1, "欢迎光临 Tarvo 游戏平台 " + web_host_);
  state_.TurnSeconds = f[11];
  if (state_.ShortTurns) state_.TurnSeconds = state_.RobotMode ? 0 : 1;
  std::string url;
  for (size_t i = kAdvertOffset; i < kAdvertOffset + kAdvertRoom && f[i] != 0; ++i)
    url.push_back(static_cast<char>(f[i]));
  if (!url.empty()) p_.advert.Navigate(url);
}

void Dispatcher::ReconnectReply(const Frame& f) {
  if (f[15] != 1) {
    p_.notifier.Notice(kReconnectRefused);
    RestoreLobbyOrEnd(p_.lobby, p_.process);
    p_.process.Terminate();
    return;
  }
  state_.LoggedIn = true;
  state_.Reconnected = true;
  p_.view.SysmsgClear(0);
  p_.view.SysmsgClear(1);
  p_.view.SysmsgAdd(0, kReconnectingLine);
}

}  // namespace tarvo
