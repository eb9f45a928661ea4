#include "protocol/tick_loop.h"

#include <algorithm>

#include "protocol/lobby_codes.h"
#include "protocol/messages.h"

namespace tarvo {

void TickLoop::Tick() {
  // Off for the length of the tick: the login wait processes events and must
  // not start a second tick.
  p_.timers.SetTickTimer(false);
  terminated_ = false;
  tasks_.CountTick();
  SendTurn();
  if (!terminated_) ReceiveTurn();
  if (!terminated_) LoginTurn();
  if (!terminated_) BlinkTurn();
  if (!terminated_) p_.flow.CountdownTick();
  if (!terminated_) LinkWatch();
  if (terminated_) return;
  p_.timers.SetTickTimer(true);
  if (NothingToDo()) p_.timers.RestTick();
}

bool TickLoop::NothingToDo() const {
  if (state_.HandInProgress) return false;  // its silence is counted in ticks
  for (Task t : {Task::Send, Task::Login, Task::Blink, Task::Turn, Task::Ready})
    if (tasks_.On(t)) return false;
  if (link_.RecvRing().Waiting() >= kFrameSize) return false;
  return !tasks_.On(Task::LinkWatch) || (p_.socket.Connected() && link_.DirectData);
}

void TickLoop::KeepAliveTick() { link_.SendFrame(KeepAliveMsg{state_.LocalSeatMask()}.Encode()); }

void TickLoop::SendTurn() {
  if (!tasks_.Due(Task::Send)) return;
  tasks_.SetCounter(Task::Send, 0);
  if (!tasks_.On(Task::Send)) return;
  std::optional<Frame> frame = link_.TakeSendFrame();
  if (!frame) {
    tasks_.SwitchOff(Task::Send);
    return;
  }
  if (!p_.socket.Connected()) return;  // dropped, not retried
  p_.socket.Send(*frame);
  const bool leaving =
      CommandOf(*frame) == Cmd::ReadyOrDeparture && !ReadyMsg::Decode(*frame).ready;
  if (!leaving) return;
  if (p_.lobby.Exists()) {
    p_.view.MinimizeTable();
    p_.lobby.Restore();
  } else {
    terminated_ = true;
    p_.process.Terminate();
  }
}

void TickLoop::ReceiveTurn() {
  if (!tasks_.Due(Task::Recv)) return;
  if (!tasks_.On(Task::Recv)) {
    tasks_.SetCounter(Task::Recv, 0);
    return;
  }
  if (state_.HandInProgress) {
    if (++state_.SilenceTicks >= kSilenceLimit) {
      if (p_.lobby.Exists()) {
        p_.view.SysmsgClear(MessageList::Upper);
        p_.view.SysmsgAdd(MessageList::Upper, kLostConnectionLine);
        p_.flow.LeaveToLobby();
      } else {
        terminated_ = true;
        p_.process.Terminate();
        return;
      }
      state_.SilenceTicks = 0;
    }
  }
  const size_t waiting = link_.RecvRing().Waiting() / kFrameSize;
  const size_t frames = std::clamp<size_t>(waiting / kBacklogStep, 1, kMostFramesPerTurn);
  // A frame that leaves the table switches the task off: the rest stay.
  for (size_t n = 0; n < frames && tasks_.On(Task::Recv); ++n) {
    std::optional<Frame> frame = link_.TakeRecvFrame();
    if (!frame) break;
    link_.NoteReceived(*frame);
    p_.dispatcher.Dispatch(*frame);
    if (state_.HandInProgress) state_.SilenceTicks = 0;
  }
  // Another whole frame waiting goes out on the very next tick.
  tasks_.SetCounter(Task::Recv, link_.RecvRing().Waiting() >= kFrameSize ? 1 : 0);
}

void TickLoop::LoginTurn() {
  if (!tasks_.Due(Task::Login)) return;
  tasks_.SetCounter(Task::Login, 0);
  if (!tasks_.On(Task::Login)) return;
  p_.lobby.Post(kLobbyMsgConnecting);
  if (!p_.socket.WaitUntilConnected()) {
    tasks_.SwitchOff(Task::Login);
    p_.flow.ConnectGaveUp();
    return;
  }
  state_.LoginPending = true;
  p_.lobby.Post(kLobbyMsgLoginSent);
  if (login_frame_) p_.socket.Send(*login_frame_);
  tasks_.SwitchOn(Task::LinkWatch);
  tasks_.SwitchOff(Task::Login);
  tasks_.SetCounter(Task::Login, 0);
}

void TickLoop::BlinkTurn() {
  if (!tasks_.Due(Task::Blink)) return;
  tasks_.SetCounter(Task::Blink, 0);
  if (!tasks_.On(Task::Blink)) return;
  if (state_.BlinkCount < 1) {
    p_.view.ShowChatButton(false);
    tasks_.SwitchOff(Task::Blink);
    return;
  }
  p_.view.ShowChatButton(state_.BlinkCount % 2 == 0);
  --state_.BlinkCount;
}

void TickLoop::LinkWatch() {
  if (!tasks_.Due(Task::LinkWatch)) return;
  tasks_.SetCounter(Task::LinkWatch, 0);
  if (!tasks_.On(Task::LinkWatch)) return;
  if (p_.socket.Connected()) {
    link_.WatchHandshake();
    return;
  }
  if (!p_.lobby.Exists()) {
    terminated_ = true;
    p_.process.Terminate();
  } else if (!state_.HandInProgress) {
    p_.flow.LeaveToLobby();
  } else {
    // The hand is kept and the reconnect attempts take over, also when the
    // link drops before a (reconnect) login was answered: waiting here would
    // leave the table frozen until the silence limit.
    state_.LoggedIn = false;
    tasks_.SwitchOff(Task::LinkWatch);
    p_.timers.SetKeepAliveTimer(true);
    p_.flow.LoadReconnectWindow();
  }
}

}  // namespace tarvo
