#pragma once
// Winsock1: the TCP connection to the game server (or to the proxy). A link
// that silently drops everything is noticed by the kernel's own probes within
// about 25 s, long before the server gives a held seat away (75 s), so the
// reconnect comes in time; the frames stay as they are.

#include <QTcpSocket>
#include <functional>
#include <span>

#include "protocol/ports.h"

namespace tarvo {

class GameSocket : public SocketPort {
 public:
  explicit GameSocket(int connectLimitMs);

  bool Connected() const override { return socket_.state() == QAbstractSocket::ConnectedState; }
  void Send(const Frame& frame) override;
  void SendBytes(const std::vector<uint8_t>& bytes) override;
  // Waits, handling events, until connected, refused or the limit has passed.
  bool WaitUntilConnected() override;
  void Connect(const std::string& host, uint16_t port) override;
  // Sends what is queued, then closes; events run while it still reports
  // connected (at most a second).
  void Close() override;

  std::function<void(std::span<const uint8_t>)> onData;
  std::function<void()> onPeerClosed;
  // Every change of the connection's state (connected, closing, closed).
  std::function<void()> onStateChanged;

 private:
  QTcpSocket socket_;
  int limit_ms_;
};

}  // namespace tarvo
