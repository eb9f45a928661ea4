// A SOCKS5 proxy's replies, in chunks of any size, into the real connection:
// the handshake buffer, the opening's state machine and the hand-over of the
// game bytes that follow the last reply. The program either ends (one fatal
// stop), or keeps sending only the three known requests in order, and once
// open, every byte after the reply is in the receive ring.

#include <algorithm>
#include <optional>

#include "fuzz/fuzz_input.h"
#include "tests/link_rig.h"

using namespace tarvo;

namespace {

LobbyParams ProxyParams() {
  LobbyParams params;
  params.proxyType = kProxySocks5;
  params.proxyHost = "127.0.0.2";
  params.proxyPort = 1080;
  params.proxyUser = "user";
  params.proxyPassword = "secret";
  params.serverHost = "127.0.0.1";
  params.serverPort = 5000;
  return params;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  static std::optional<testing::ConnectionRig<>> rig;
  testing::ConnectionRig<>& r = rig.emplace(ProxyParams());
  r.connection.Open();
  FUZZ_CHECK(!r.link.DirectData);
  Socks5Opening expected(r.params.proxyUser, r.params.proxyPassword, r.params.serverHost,
                         r.params.serverPort);
  const std::vector<std::vector<uint8_t>> requests{expected.Greeting(), expected.Authentication(),
                                                   expected.ConnectRequest()};
  size_t afterOpen = 0;  // bytes fed once the game stream was open
  while (!in.Empty()) {
    const bool wasOpen = r.link.DirectData;
    auto chunk = in.Bytes(in.Byte() + 1u);
    r.link.OnDataArrival(chunk);
    if (r.process.terminations > 0) {
      FUZZ_CHECK(r.process.terminations == 1);
      return 0;
    }
    if (wasOpen) afterOpen += chunk.size();
  }
  // Only the three known requests, the greeting first (a refused opening
  // may start again with a greeting).
  FUZZ_CHECK(!r.socket.raw.empty() && r.socket.raw[0] == requests[0]);
  for (const std::vector<uint8_t>& sent : r.socket.raw)
    FUZZ_CHECK(std::find(requests.begin(), requests.end(), sent) != requests.end());
  if (r.link.DirectData)
    FUZZ_CHECK(r.link.RecvRing().Waiting() >= afterOpen);
  else
    FUZZ_CHECK(r.link.RecvRing().Waiting() == 0);
  return 0;
}
