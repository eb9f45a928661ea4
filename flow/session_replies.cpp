/*
 * Handles the server's answers to the login and to the reconnect login by updating the shared
 * table state and the session's two message lists. A refused answer shows a notice, hands the
 * screen back to the lobby and ends the process. An accepted one marks the table logged in and
 * shows the matching lines.
 */
#include "flow/session_replies.h"

#include "protocol/lobby_codes.h"

namespace tarvo {

void SessionReplies::OnLoginReply(const LoginReplyMsg& m) {
  // The keep-alive timer starts before the result is checked, so a refused login also turns it on
  // before the process ends.
  p_.timers.SetKeepAliveTimer(true);
  state_.LoginPending = false;
  // Only result 1 is accepted; result 2 picks the start-failed line and any other value the
  // verify-failed line.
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
  // With short turns set, the server's turn length is replaced: 0 in robot mode, otherwise 1.
  if (state_.ShortTurns) state_.TurnSeconds = state_.RobotMode ? 0 : 1;
  if (!m.advertUrl.empty()) p_.advert.Navigate(m.advertUrl);
}

void SessionReplies::OnReconnectReply(const ReconnectReplyMsg& m) {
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
