/*
 * Opens the game socket directly or through a SOCKS5 opening, rebuilds the login frame for a
 * reconnect, and sends the leave frame at once. While DirectData is false, FrameLink collects
 * socket bytes in its handshake buffer and calls OnHandshakeBytes. Socks5Opening then decides
 * whether to wait, send more, fail or open, and each link watch calls OnHandshakeWait. When the
 * proxy opens, data goes direct again, the stored login frame is sent and the tick timer starts. A
 * failure only closes the socket, and the link watch then handles it as a lost link.
 */
#include "protocol/connection.h"

#include "protocol/lobby_codes.h"
#include "protocol/messages.h"

namespace tarvo {

Connection::Connection(TableState& state, TickTasks& tasks, FrameLink& link, TickLoop& loop,
                       const LobbyParams& params, ConnectionPorts ports)
    : state_(state),
      tasks_(tasks),
      link_(link),
      loop_(loop),
      params_(params),
      p_(ports),
      socks_(params.proxyUser, params.proxyPassword, params.serverHost, params.serverPort) {
  // Without this registration FrameLink would collect proxy replies that nothing parses, and no
  // wait would ever be counted.
  link_.SetHandshakeSink(this);
}

void Connection::SetLoginFrame(const Frame& f) {
  login_frame_ = f;
  // The tick loop keeps its own copy, and Reconnect updates both in the same way.
  loop_.SetLoginFrame(f);
}

void Connection::Open() {
  if (params_.proxyType == kProxyDirect)
    ConnectDirect();
  else if (params_.proxyType == kProxySocks5)
    ProxyStart();
}

void Connection::ConnectDirect() {
  p_.socket.Close();
  p_.socket.Connect(params_.serverHost, params_.serverPort);
  p_.timers.SetTickTimer(true);
  tasks_.SwitchOn(Task::Login);
}

void Connection::ProxyStart() {
  // Set before connecting so the proxy's first reply already lands in the handshake buffer and not
  // in the receive ring.
  link_.DirectData = false;
  p_.socket.Close();
  p_.socket.Connect(params_.proxyHost, params_.proxyPort);
  if (!p_.socket.WaitUntilConnected()) {
    link_.DirectData = true;
    p_.view.SysmsgClear(MessageList::Upper);
    p_.view.SysmsgAdd(MessageList::Upper, kConnectTimeoutLine);
    tasks_.SwitchOn(Task::LinkWatch);  // the watch takes the table back to the lobby
    return;
  }
  state_.LoginPending = true;
  // Each opening gets the full allowance of kProxyAnswerWatches link watches.
  proxy_waits_ = 0;
  SendHandshake(socks_.Start());
  tasks_.SwitchOn(Task::LinkWatch);
}

void Connection::SendHandshake(const std::vector<uint8_t>& bytes) {
  // Each reply is parsed from the start of the buffer.
  link_.Handshake().Reset();
  p_.socket.SendBytes(bytes);
}

void Connection::OnHandshakeBytes(HandshakeBuffer& buffer) {
  ProxyOutcome outcome = socks_.OnReply(buffer);
  switch (outcome.kind) {
    case ProxyOutcome::Wait:
      return;
    case ProxyOutcome::Send:
      return SendHandshake(outcome.bytes);
    case ProxyOutcome::Failed:
      return ProxyFailed(outcome.message);
    case ProxyOutcome::Open:
      // Switched first so that the leftover bytes handed to OnDataArrival below go into the
      // receive ring rather than back into the handshake buffer.
      link_.DirectData = true;
      link_.Handshake().Reset();
      p_.lobby.Post(kLobbyMsgLoginSent);
      p_.view.SysmsgClear(MessageList::Upper);
      p_.view.SysmsgAdd(MessageList::Upper, kProxyConnectedLine);
      p_.socket.Send(login_frame_);
      p_.timers.SetTickTimer(true);
      // Game bytes that came with the proxy's answer belong to the stream.
      if (!outcome.bytes.empty()) link_.OnDataArrival(outcome.bytes);
      return;
  }
}

void Connection::OnHandshakeWait() {
  if (++proxy_waits_ >= kProxyAnswerWatches) ProxyFailed(kProxyRequestFailed);
}

// The link watch's next turn handles the closed socket as any lost link.
void Connection::ProxyFailed(const char* message) {
  p_.notifier.Notice(message);
  p_.socket.Close();
}

void Connection::Reconnect() {
  p_.view.SysmsgClear(MessageList::Upper);
  p_.view.SysmsgClear(MessageList::Lower);
  p_.view.SysmsgAdd(MessageList::Upper, kReconnectAttemptLine);
  LoginMsg login = LoginMsg::Decode(login_frame_);
  login.reconnect = true;
  // The reconnect flag is set in the kept frame, which is then stamped with the echo token last
  // taken from the server's frames.
  login_frame_ = WithEcho(login.Encode(), link_.Echo);
  loop_.SetLoginFrame(login_frame_);
  link_.DirectData = true;
  p_.socket.Close();
  if (params_.proxyType == kProxyDirect) {
    p_.socket.Connect(params_.serverHost, params_.serverPort);
    tasks_.SwitchOn(Task::Login);
  } else if (params_.proxyType == kProxySocks5) {
    // Through a proxy, the login frame goes out only once the proxy opens, from OnHandshakeBytes.
    tasks_.SwitchOff(Task::Login);
    ProxyStart();
  }
}

void Connection::SendLeaveNow() {
  const Frame leave = ReadyMsg{.seatMask = state_.LocalSeatMask(), .ready = false}.Encode();
  tasks_.AllOff();
  p_.timers.SetTickTimer(false);
  p_.timers.SetKeepAliveTimer(false);
  p_.socket.Send(leave);
  p_.timers.PumpEvents(state_.Reconnected ? 800 : 400);
}

}  // namespace tarvo
