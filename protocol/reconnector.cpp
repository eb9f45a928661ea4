#include "protocol/reconnector.h"

namespace tarvo {

void Reconnector::Begin() {
  state_.ReconnectCount = 0;
  timers_.SetReconnectTimer(true);
}

void Reconnector::OnCountTick() {
  if (socket_.Connected()) {
    timers_.SetReconnectTimer(false);  // the answer comes as command 29
    return;
  }
  if (state_.ReconnectCount >= kMaxReconnectAttempts) {
    view_.MinimizeTable();
    RestoreLobbyOrEnd(lobby_, process_);
    state_.TableCleared = false;
    flow_.LeaveTable();
    flow_.TableReset(RingReset::Keep);
    timers_.SetReconnectTimer(false);
    notice_.ShowOtherExit(kNetworkLostText);
    return;
  }
  if (state_.HandInProgress) {
    ++state_.ReconnectCount;
    connection_.Reconnect();
    return;
  }
  timers_.SetReconnectTimer(false);
}

void Reconnector::PressCancel() {
  if (!socket_.Connected()) {
    RestoreLobbyOrEnd(lobby_, process_);
    state_.TableCleared = false;
    flow_.LeaveTable();
    flow_.TableReset(RingReset::Keep);
  }
  timers_.SetReconnectTimer(false);
}

}  // namespace tarvo
