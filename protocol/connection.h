#pragma once
// Opening the game stream: directly, or through a SOCKS5 proxy; the
// reconnect attempt; the leave frame sent at once.

#include "model/table_state.h"
#include "protocol/frame_link.h"
#include "protocol/lobby_params.h"
#include "protocol/login_frame.h"
#include "protocol/ports.h"
#include "protocol/socks5.h"
#include "protocol/table_ports.h"
#include "protocol/tick_loop.h"

namespace tarvo {

inline constexpr const char* kProxyConnectedLine = "连接代理服务器成功！";
inline constexpr const char* kReconnectAttemptLine = "正在重新连接服务器...";
inline constexpr const char* kConnectTimeoutLine = "连接服务器超时，请重新在大厅就座！";
// Link watches (every 100 ms) a proxy may take to open the game stream:
// about as long as a connect may take.
inline constexpr int kProxyAnswerWatches = 150;

struct ConnectionPorts {
  SocketPort& socket;
  LobbyPort& lobby;
  TimerPort& timers;
  SessionView& view;
  Notifier& notifier;
};

class Connection : public HandshakeSink {
 public:
  Connection(TableState& state, TickTasks& tasks, FrameLink& link, TickLoop& loop,
             const LobbyParams& params, ConnectionPorts ports);

  // The login frame kept for the whole run; the reconnect turns it into 28.
  void SetLoginFrame(const Frame& f);
  const Frame& LoginFrame() const { return login_frame_; }

  // By proxy type: direct, SOCKS5, or (any other type) nothing.
  void Open();
  void ConnectDirect();
  void ProxyStart();
  // One reconnect attempt with the reconnect login.
  void Reconnect();
  // The leave frame straight through the socket, then a grace time.
  void SendLeaveNow();
  // The peer closed the connection: close our side too.
  void OnPeerClosed() { p_.socket.Close(); }

  void OnHandshakeBytes(HandshakeBuffer& buffer) override;
  // A proxy that takes the connection and never answers would hold the table
  // at "connecting" for ever: past the limit it counts as a failed request.
  void OnHandshakeWait() override;

 private:
  void SendHandshake(const std::vector<uint8_t>& bytes);
  void ProxyFailed(const char* message);

  TableState& state_;
  TickTasks& tasks_;
  FrameLink& link_;
  TickLoop& loop_;
  const LobbyParams& params_;
  ConnectionPorts p_;
  Socks5Opening socks_;
  Frame login_frame_{};
  int proxy_waits_ = 0;  // link watches since the proxy opening began
};

}  // namespace tarvo
