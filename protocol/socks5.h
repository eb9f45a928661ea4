#pragma once
// The SOCKS version 5 opening (greeting, user name and password, connect to
// the game server by IPv4 address), as a state machine over the handshake
// buffer. Replies are judged only once all their bytes have arrived.

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/frame_link.h"

namespace tarvo {

inline constexpr const char* kProxyRequestFailed = "请求代理失败！";
inline constexpr const char* kProxyAuthFailed = "代理服务器用户验证失败！";
inline constexpr const char* kProxyConnectFailed = "通过代理连接主站失败！";

struct ProxyOutcome {
  enum Kind { Wait, Send, Failed, Open } kind = Wait;
  std::vector<uint8_t> bytes;  // Send: the next request; Open: game bytes after the reply
  const char* message = nullptr;
};

class Socks5Opening {
 public:
  Socks5Opening(std::string user, std::string password, std::string serverHost, uint16_t serverPort)
      : user_(std::move(user)),
        password_(std::move(password)),
        host_(std::move(serverHost)),
        port_(serverPort) {}

  // ProxyStep: 0 idle, 2, 4, 6 waiting for the greeting, authentication and
  // connect replies.
  int Step() const { return step_; }

  // The greeting; the step becomes 2.
  std::vector<uint8_t> Start();
  // Judges the reply in buffer[0, writePos).
  ProxyOutcome OnReply(const HandshakeBuffer& buffer);

  std::vector<uint8_t> Greeting() const { return {5, 2, 0, 2}; }
  std::vector<uint8_t> Authentication() const;
  std::vector<uint8_t> ConnectRequest() const;

 private:
  std::string user_, password_, host_;
  uint16_t port_;
  int step_ = 0;
};

}  // namespace tarvo
