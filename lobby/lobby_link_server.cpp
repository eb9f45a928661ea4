/*
 * Serve opens one local socket listener per title and keeps it in listeners_. Every socket it
 * accepts gets its own message reader, and each complete message goes to onMessage tagged with
 * that listener's title. Send writes one encoded message to each peer still connected under a
 * title.
 */
#include "lobby/lobby_link_server.h"

#include "link/link_names.h"
#include "link/socket_folder.h"

namespace tarvo::lobby {

bool LobbyLinkServer::Serve(const QString& title) {
  auto l = std::make_unique<Listener>();
  l->title = title;
  l->server = std::make_unique<QLocalServer>();
  const QString name = SocketPath(folder_, LobbySocketName(title));
  QLocalServer::removeServer(name);  // a killed lobby leaves its socket behind
  // When listen fails, the new listener is dropped and nothing is added to listeners_.
  if (!l->server->listen(name)) return false;
  // raw stays valid after the move into listeners_ because the Listener lives on the heap.
  Listener* raw = l.get();
  QObject::connect(raw->server.get(), &QLocalServer::newConnection, raw->server.get(), [this, raw] {
    while (QLocalSocket* s = raw->server->nextPendingConnection()) {
      raw->peers.push_back(s);
      // The reader is shared so that every call of this socket's read lambda uses one reader,
      // which keeps a partial message between reads.
      auto reader = std::make_shared<LobbyMessageReader>();
      auto read = [this, raw, s, reader] {
        const QByteArray data = s->readAll();
        reader->Feed(std::span(reinterpret_cast<const uint8_t*>(data.constData()),
                               static_cast<size_t>(data.size())));
        while (auto m = reader->Next())
          if (onMessage) onMessage(raw->title, *m);
      };
      QObject::connect(s, &QLocalSocket::readyRead, s, read);
      QObject::connect(s, &QLocalSocket::disconnected, s, [raw, s] {
        std::erase(raw->peers, s);
        s->deleteLater();
      });
      // This drains any bytes already buffered when the readyRead connection was made.
      read();
    }
  });
  listeners_.push_back(std::move(l));
  return true;
}

void LobbyLinkServer::Send(const QString& title, uint32_t message) {
  // The parameter sent is always 0.
  const auto bytes = EncodeLobbyMessage({message, 0});
  for (auto& l : listeners_) {
    if (l->title != title) continue;
    for (QLocalSocket* s : l->peers) {
      s->write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      s->flush();
    }
  }
}

}  // namespace tarvo::lobby
