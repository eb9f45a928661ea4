/*
 * Builds the byte requests of a SOCKS5 opening and judges each reply against the step it waits at.
 * Start returns the greeting and sets step 2. OnReply reads the buffer up to writePos and returns
 * Wait until a reply is complete, Send with the next request, Failed with a message, or Open.
 * Failed and Open both return the step to 0, where every later reply yields Wait.
 */
#include "protocol/socks5.h"

#include "common/gbk.h"

namespace tarvo {
namespace {

// One byte per character; a character whose code does not fit is sent as 0.
std::vector<uint8_t> Bytes(const std::string& utf8) {
  std::vector<uint8_t> out;
  for (char32_t c : CodePointsOfUtf8(utf8)) {
    std::string code = GbkOfCodePoint(c);
    out.push_back(code.size() == 1 ? static_cast<uint8_t>(code[0]) : 0);
  }
  return out;
}

// The four numbers of a dotted address; a part that is not a number in
// 0..255 is sent as 0.
std::array<uint8_t, 4> Octets(const std::string& host) {
  std::array<uint8_t, 4> out{};
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    size_t dot = host.find('.', start);
    std::string part =
        host.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    bool digits = !part.empty() && part.size() <= 3 &&
                  part.find_first_not_of("0123456789") == std::string::npos;
    int v = digits ? std::stoi(part) : -1;
    out[i] = v >= 0 && v <= 255 ? static_cast<uint8_t>(v) : 0;
    // A host with fewer than four parts leaves the rest 0: "10.0.1" gives 10, 0, 1, 0.
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return out;
}

}  // namespace

std::vector<uint8_t> Socks5Opening::Authentication() const {
  std::vector<uint8_t> user = Bytes(user_), pass = Bytes(password_);
  if (user.size() > 255) user.resize(255);
  if (pass.size() > 255) pass.resize(255);
  std::vector<uint8_t> out{1, static_cast<uint8_t>(user.size())};
  out.insert(out.end(), user.begin(), user.end());
  out.push_back(static_cast<uint8_t>(pass.size()));
  out.insert(out.end(), pass.begin(), pass.end());
  return out;
}

std::vector<uint8_t> Socks5Opening::ConnectRequest() const {
  auto ip = Octets(host_);
  // Version 5, connect, reserved 0, address type 1 for IPv4, the four octets, then the port high
  // byte first: 8080 gives 31 and 144.
  return {5,
          1,
          0,
          1,
          ip[0],
          ip[1],
          ip[2],
          ip[3],
          static_cast<uint8_t>(port_ / 256),
          static_cast<uint8_t>(port_ & 0xFF)};
}

std::vector<uint8_t> Socks5Opening::Start() {
  step_ = 2;
  return Greeting();
}

ProxyOutcome Socks5Opening::OnReply(const HandshakeBuffer& buffer) {
  const size_t n = buffer.writePos;
  const auto& b = buffer.bytes;
  ProxyOutcome out;
  auto fail = [&](const char* message) {
    step_ = 0;
    out.kind = ProxyOutcome::Failed;
    out.message = message;
    return out;
  };
  auto send = [&](int nextStep, std::vector<uint8_t> bytes) {
    step_ = nextStep;
    out.kind = ProxyOutcome::Send;
    out.bytes = std::move(bytes);
    return out;
  };
  switch (step_) {
    case 2:
      if (n < 2) return out;
      // Method 2 is user and password and 0 is no authentication; any other choice fails.
      if (b[0] != 5 || (b[1] != 0 && b[1] != 2)) return fail(kProxyRequestFailed);
      return b[1] == 2 ? send(4, Authentication()) : send(6, ConnectRequest());
    case 4:
      if (n < 2) return out;
      if (b[0] != 1 || b[1] != 0) return fail(kProxyAuthFailed);
      return send(6, ConnectRequest());
    case 6: {
      if (n < 2) return out;
      if (b[0] != 5 || b[1] != 0) return fail(kProxyConnectFailed);
      // The bound address follows; its length depends on its type.
      if (n < 5) return out;
      // Version, status, reserved and type take 4 bytes and the port 2 more: IPv4 gives 10, IPv6
      // 22, and a domain 7 plus its length byte, so a 9-byte name gives 16.
      size_t length = b[3] == 1 ? 10 : b[3] == 4 ? 22 : b[3] == 3 ? 7u + b[4] : 0;
      if (length == 0) return fail(kProxyConnectFailed);
      if (n < length) return out;
      step_ = 0;
      out.kind = ProxyOutcome::Open;
      // Bytes after the reply already belong to the game link and are handed on.
      out.bytes.assign(b.begin() + static_cast<long>(length), b.begin() + static_cast<long>(n));
      return out;
    }
    default:
      return out;
  }
}

}  // namespace tarvo
