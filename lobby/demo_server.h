#pragma once
// The demo's game server, run by the lobby on this machine: one table, three
// server players at the level asked for, the lobby's players file. It ends
// with the lobby. Its lines go on to the lobby's standard output and error.

#include <QProcess>
#include <QString>
#include <functional>

namespace tarvo::lobby {

class DemoServer {
 public:
  DemoServer() = default;
  ~DemoServer() { Stop(); }
  DemoServer(const DemoServer&) = delete;
  DemoServer& operator=(const DemoServer&) = delete;

  // Starts the server and waits until its table listens. Empty, or why not.
  // `level` is the server's --bot-level: easy, normal or hard.
  QString Start(const QString& program, const QString& playersFile, int port, const QString& level);
  void Stop();

  // The server ended by itself, with this exit status (-1: it crashed).
  std::function<void(int)> onEnded;

 private:
  QProcess process_;
};

}  // namespace tarvo::lobby
