#pragma once
// The network edge of one table: a TCP listener, connections cut into
// frames, and the table's clock.

#include <QElapsedTimer>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <vector>

#include "server/table.h"

namespace tarvo::server {

class TableServer : public TableOutbox {
 public:
  TableServer(int number, TableConfig config, Accounts& accounts, std::optional<uint32_t> seed);
  ~TableServer() override;
  bool Listen(const QHostAddress& address, quint16 port);
  quint16 Port() const { return listener_.serverPort(); }
  QString ListenError() const { return listener_.errorString(); }
  Table& Game() { return table_; }

  void Send(ConnId conn, const Frame& frame) override;
  void Close(ConnId conn) override;
  void Log(const std::string& line) override;

 private:
  struct Connection {
    QTcpSocket* socket = nullptr;
    std::vector<uint8_t> pending;  // a frame not yet whole
  };
  void Accept();
  void Read(ConnId id);
  int64_t Now() const { return clock_.elapsed(); }

  int number_;
  Table table_;
  QTcpServer listener_;
  QTimer tick_;
  QElapsedTimer clock_;
  QHash<ConnId, Connection> connections_;
  ConnId next_id_ = 1;
};

}  // namespace tarvo::server
