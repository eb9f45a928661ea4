#pragma once
// The lobby window as the table sees it: a local socket to the lobby program.
// The window exists exactly when that connection is open or can be opened now.

#include <QString>
#include <cstdint>
#include <functional>
#include <span>

#include "link/local_socket.h"
#include "protocol/lobby_link.h"
#include "protocol/ports.h"

namespace tarvo {

class LobbyWindow : public LobbyPort {
 public:
  // The lobby of `title`, served in the socket folder `folder`.
  LobbyWindow(const QString& folder, const QString& title);

  bool Exists() override;
  void Post(uint32_t message) override { Write({message, 0}); }
  void Restore() override { Write({kSysCommand, kScRestore}); }
  void Minimize() { Write({kSysCommand, kScMinimize}); }
  // The program ends: what was written is sent, then the link closes.
  void Close();

  // Messages from the lobby.
  std::function<void(uint32_t)> onMessage;
  // The lobby closed the open link: it has ended (killed, or crashed), and
  // its window no longer exists.
  std::function<void()> onGone;

 private:
  void Write(LobbyMessage m);
  void Read(std::span<const uint8_t> bytes);

  QString path_;  // the socket's full path
  LocalSocket socket_;
  LobbyMessageReader reader_;
};

}  // namespace tarvo
