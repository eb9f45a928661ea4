#include "link/lobby_window.h"

#include "link/link_names.h"
#include "link/socket_folder.h"

namespace tarvo {
namespace {

constexpr int kLookupMs = 500;

}  // namespace

LobbyWindow::LobbyWindow(const QString& folder, const QString& title)
    : path_(SocketPath(folder, LobbySocketName(title))) {
  QObject::connect(&socket_, &QLocalSocket::readyRead, &socket_, [this] { Read(); });
  QObject::connect(&socket_, &QLocalSocket::disconnected, &socket_, [this] {
    if (onGone) onGone();
  });
}

bool LobbyWindow::Exists() {
  if (socket_.state() == QLocalSocket::ConnectedState) return true;
  socket_.abort();
  socket_.connectToServer(path_);
  return socket_.waitForConnected(kLookupMs);
}

void LobbyWindow::Write(LobbyMessage m) {
  if (!Exists()) return;
  const auto bytes = EncodeLobbyMessage(m);
  socket_.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  socket_.waitForBytesWritten(kLookupMs);  // the program may end right after
}

void LobbyWindow::Close() {
  onMessage = nullptr;
  onGone = nullptr;
  if (socket_.state() == QLocalSocket::ConnectedState) socket_.waitForBytesWritten(kLookupMs);
  socket_.abort();
}

void LobbyWindow::Read() {
  const QByteArray data = socket_.readAll();
  reader_.Feed(std::span(reinterpret_cast<const uint8_t*>(data.constData()),
                         static_cast<size_t>(data.size())));
  while (auto m = reader_.Next())
    if (onMessage) onMessage(m->message);
}

}  // namespace tarvo
