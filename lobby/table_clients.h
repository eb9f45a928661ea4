#pragma once
// The table clients the lobby starts. Each gets its 13-field line on standard
// input (--line-from-stdin), never in its arguments, which every local user
// can read: the line carries the login ticket and the proxy password.
// Stopping ends them all (SIGTERM, so each removes its sockets) and waits;
// no handler runs for an ending the lobby asked for.

#include <QProcess>
#include <QProcessEnvironment>
#include <functional>
#include <memory>
#include <vector>

namespace tarvo::lobby {

class TableClients {
 public:
  explicit TableClients(QString program) : program_(std::move(program)) {}
  ~TableClients() { StopAll(); }
  TableClients(const TableClients&) = delete;
  TableClients& operator=(const TableClients&) = delete;

  // The process id, or 0 when the program did not start.
  qint64 Start(const QString& who, const QString& line,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
  void StopAll();

  // A client ended by itself: who, its exit code, and whether it crashed.
  std::function<void(const QString&, int, bool)> onEnded;

 private:
  QString program_;
  std::vector<std::unique_ptr<QProcess>> running_;
};

}  // namespace tarvo::lobby
