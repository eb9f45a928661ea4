#include "protocol/dispatcher.h"

#include "protocol/lobby_codes.h"
#include "protocol/tick_loop.h"

namespace tarvo {

void Dispatcher::Dispatch(const Frame& f) {
  switch (CommandOf(f)) {
    case Cmd::Deal:
      return flow_.OnDeal(DealMsg::Decode(f));
    case Cmd::Turn:
      return flow_.OnTurn(TurnMsg::Decode(f));
    case Cmd::Settlement:
      return EndOfHand(SettlementMsg::Decode(f));
    case Cmd::ReadyOrDeparture:
      return flow_.OnDeparture(DepartureMsg::Decode(f));
    case Cmd::Login:
      return LoginReply(LoginReplyMsg::Decode(f));
    case Cmd::Chat:
      return flow_.OnChat(ChatMsg::Decode(f));
    case Cmd::PlayerInfo:
      return flow_.OnPlayerInfo(PlayerInfoMsg::Decode(f));
    case Cmd::UserLeft:
      return flow_.OnUserLeft(UserLeftMsg::Decode(f));
    case Cmd::TableClosed:
      return flow_.OnTableClosed(TableClosedMsg::Decode(f));
    case Cmd::PlayerReady:
      return flow_.OnReady(PlayerReadyMsg::Decode(f));
    case Cmd::ReconnectReply:
      return ReconnectReply(ReconnectReplyMsg::Decode(f));
    default:
      return;  // command 2 and unknown codes
  }
}

void Dispatcher::EndOfHand(const SettlementMsg& m) {
  p_.view.HideCountdown();
  tasks_.SwitchOff(Task::Turn);
  tasks_.SetCounter(Task::Turn, 0);
  flow_.OnEndOfHand(m);
}

void Dispatcher::LoginReply(const LoginReplyMsg& m) {
  p_.timers.SetKeepAliveTimer(true);
  state_.LoginPending = false;
  if (m.result != 1) {
    p_.lobby.Post(kLobbyMsgConnecting);
    p_.view.SysmsgClear(MessageList::Upper);
    p_.view.SysmsgAdd(MessageList::Upper, m.result == 2 ? kStartFailedLine : kVerifyFailedLine);
    RestoreLobbyOrEnd(p_.lobby, p_.process);
    p_.process.Terminate();
    return;
  }
  state_.LoggedIn = true;
  p_.lobby.Post(kLobbyMsgLoginSent);
  state_.TimeoutLimit = m.timeoutLimit;
  p_.view.SysmsgClear(MessageList::Upper);
  p_.view.SysmsgClear(MessageList::Lower);
  p_.view.SysmsgAdd(MessageList::Upper, kLoginOkLine);
  p_.view.SysmsgAdd(MessageList::Lower, "欢迎光临 Tarvo 游戏平台 " + web_host_);
  state_.TurnSeconds = m.turnSeconds;
  if (state_.ShortTurns) state_.TurnSeconds = state_.RobotMode ? 0 : 1;
  if (!m.advertUrl.empty()) p_.advert.Navigate(m.advertUrl);
}

void Dispatcher::ReconnectReply(const ReconnectReplyMsg& m) {
  if (m.result != 1) {
    p_.notifier.Notice(kReconnectRefused);
    RestoreLobbyOrEnd(p_.lobby, p_.process);
    p_.process.Terminate();
    return;
  }
  state_.LoggedIn = true;
  state_.Reconnected = true;
  p_.view.SysmsgClear(MessageList::Upper);
  p_.view.SysmsgClear(MessageList::Lower);
  p_.view.SysmsgAdd(MessageList::Upper, kReconnectingLine);
}

}  // namespace tarvo
