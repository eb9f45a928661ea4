#include "protocol/reconnector.h"

namespace tarvo {

void Reconnector::Begin() {
  if (attempting_) return;
  attempting_ = true;
  state_.ReconnectCount = 0;
  timers_.SetReconnectTimer(true);
}

void Reconnector::OnCountTick() {
  if (state_.LoggedIn) return Stop();  // command 29 accepted the last attempt
  if (state_.ReconnectCount >= kMaxReconnectAttempts) return GiveUp();
  if (!state_.HandInProgress) return Stop();
  ++state_.ReconnectCount;
  connection_.Reconnect();  // closes whatever the last attempt left open
}

void Reconnector::PressReconnect() {
  attempting_ = true;
  timers_.SetReconnectTimer(true);
}

void Reconnector::PressCancel() {
  if (!socket_.Connected()) flow_.LeaveToLobby();
  Stop();
}

void Reconnector::Stop() {
  attempting_ = false;
  timers_.SetReconnectTimer(false);
}

void Reconnector::GiveUp() {
  flow_.LeaveToLobby();  // also closes a socket the last attempt left open
  Stop();
  notice_.ShowOtherExit(kNetworkLostText);
}

}  // namespace tarvo
