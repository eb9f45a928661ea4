// The lobby's 13-field command line, as the client reads it at start-up:
// the parse, the login frame built from its texts and the proxy requests
// built from its proxy fields. A login frame, once built, carries the
// account and ticket unchanged.

#include "fuzz/fuzz_input.h"
#include "protocol/lobby_params.h"
#include "protocol/login_frame.h"
#include "protocol/messages.h"
#include "protocol/socks5.h"

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  LeadingNumber(line);
  const ParsedParams parsed = ParseLobbyCommandLine(line);
  if (parsed.error != ParamsError::None) {
    FUZZ_CHECK(parsed.error == ParamsError::Empty || !parsed.detail.empty());
    return 0;
  }
  const LobbyParams& p = parsed.params;
  p.LobbyWindowTitle();
  std::string reason;
  if (std::optional<Frame> login = BuildLoginFrame(p.account, p.ticket, &reason)) {
    const LoginMsg back = LoginMsg::Decode(*login);
    FUZZ_CHECK(back.account == p.account);
    FUZZ_CHECK(back.ticket == p.ticket);
  } else {
    FUZZ_CHECK(!reason.empty());
  }
  Socks5Opening socks(p.proxyUser, p.proxyPassword, p.serverHost, p.serverPort);
  const std::vector<uint8_t> auth = socks.Authentication();
  FUZZ_CHECK(auth.size() >= 3 && auth[0] == 1);
  FUZZ_CHECK(auth.size() == 3u + auth[1] + auth[2u + auth[1]]);
  FUZZ_CHECK(socks.ConnectRequest().size() == 10);
  return 0;
}
