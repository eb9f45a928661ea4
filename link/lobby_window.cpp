#include "link/lobby_window.h"

#include "link/link_names.h"
#include "link/socket_folder.h"

namespace tarvo {
namespace {

constexpr int kLookupMs = 500;

}  // namespace

LobbyWindow::LobbyWindow(const QString& folder, const QString& title)
    : path_(SocketPath(folder, LobbySocketName(title))) {
  socket_.onData = [this](std::span<const uint8_t> bytes) { Read(bytes); };
  socket_.onClosed = [this] {
    if (const auto tell = onGone) tell();
  };
}

bool LobbyWindow::Exists() {
  if (socket_.IsOpen()) return true;
  reader_ = {};  // a new link starts a new stream
  return socket_.Open(path_, kLookupMs);
}

void LobbyWindow::Write(LobbyMessage m) {
  if (!Exists()) return;
  socket_.Write(EncodeLobbyMessage(m), kLookupMs);  // the program may end right after
}

void LobbyWindow::Close() {
  onMessage = nullptr;
  onGone = nullptr;
  socket_.Close(kLookupMs);
}

void LobbyWindow::Read(std::span<const uint8_t> bytes) {
  reader_.Feed(bytes);
  // A copy of the callback: the call may close the window.
  while (const auto m = reader_.Next())
    if (const auto deliver = onMessage) deliver(m->message);
}

}  // namespace tarvo
