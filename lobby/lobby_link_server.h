#pragma once
// The lobby's side of the window link: it listens under the name of each of
// its titles and exchanges 8-byte messages with the table clients.

#include <QLocalServer>
#include <QLocalSocket>
#include <functional>
#include <memory>
#include <vector>

#include "protocol/lobby_link.h"

namespace tarvo::lobby {

class LobbyLinkServer {
 public:
  // Serves its titles in the socket folder `folder`.
  explicit LobbyLinkServer(QString folder) : folder_(std::move(folder)) {}

  // False when a title cannot be served.
  bool Serve(const QString& title);

  // A table's message (title, message, parameter).
  std::function<void(const QString&, LobbyMessage)> onMessage;

  // To every table connected under the title.
  void Send(const QString& title, uint32_t message);

 private:
  struct Listener {
    QString title;
    // Before the server: its sockets, ended with it, still take themselves
    // off this list as they go.
    std::vector<QLocalSocket*> peers;
    std::unique_ptr<QLocalServer> server;
  };
  QString folder_;
  std::vector<std::unique_ptr<Listener>> listeners_;
};

}  // namespace tarvo::lobby
