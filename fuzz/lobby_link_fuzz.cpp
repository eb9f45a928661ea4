// The lobby link's 8-byte messages, both ways: bytes in chunks of any size
// are cut into messages (each exactly the next eight bytes of the stream,
// little-endian), which the table window handles in the state the first
// input byte picks and the lobby words as a table's news.

#include <optional>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "lobby/table_messages.h"
#include "protocol/lobby_link.h"
#include "tests/link_rig.h"

using namespace tarvo;

namespace {

struct Rig : testing::ConnectionRig<> {
  LobbyLink lobbyLink{state, tasks, link, connection, socket, lobby, table};
  LobbyMessageReader tableReader;  // the table window's side
  LobbyMessageReader lobbyReader;  // the lobby's side
  lobby::TableMessageWords words;
};

uint32_t LittleEndian(const std::vector<uint8_t>& s, size_t at) {
  return s[at] | s[at + 1] << 8 | s[at + 2] << 16 | static_cast<uint32_t>(s[at + 3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  static std::optional<Rig> rig;
  Rig& r = rig.emplace();
  const uint8_t state = in.Byte();
  r.state.LoginPending = state & 1;
  r.state.HandInProgress = state & 2;
  r.state.LoggedIn = state & 4;
  r.socket.connected = state & 8;
  r.params.proxyType = state & 16 ? kProxySocks5 : kProxyDirect;

  std::vector<uint8_t> stream;
  size_t taken = 0;
  while (!in.Empty()) {
    auto chunk = in.Bytes(in.Byte() % 20 + 1u);
    stream.insert(stream.end(), chunk.begin(), chunk.end());
    r.tableReader.Feed(chunk);
    r.lobbyReader.Feed(chunk);
    while (std::optional<LobbyMessage> m = r.tableReader.Next()) {
      FUZZ_CHECK(taken + 8 <= stream.size());
      FUZZ_CHECK(m->message == LittleEndian(stream, taken));
      FUZZ_CHECK(m->param == LittleEndian(stream, taken + 4));
      FUZZ_CHECK(*r.lobbyReader.Next() == *m);
      taken += 8;
      r.lobbyLink.OnLobbyMessage(m->message);
      if (m->message == kLobbyMsgConnecting) r.words.ExpectLogin();
      r.words.Word(*m);
      r.link.TakeSendFrame();
    }
    FUZZ_CHECK(stream.size() - taken < 8);
    FUZZ_CHECK(!r.lobbyReader.Next());
  }
  return 0;
}
