#include "server/table_server.h"

#include <cstdio>

#include "server/frame_intake.h"

namespace tarvo::server {
namespace {

constexpr int kTickMs = 50;
// A peer that stops reading: what waits for it is bounded.
constexpr qint64 kMaxUnsent = 256 * static_cast<qint64>(kFrameSize);
// A closing socket whose peer does not take the last bytes is cut this late.
constexpr int kCloseGraceMs = 5000;
// Connections the kernel holds until the table takes them (Qt's default is
// 50): past it a burst of connections drops the rest, a real login with them.
constexpr int kListenBacklog = 1024;

}  // namespace

TableServer::TableServer(int number, TableConfig config, Accounts& accounts,
                         std::optional<uint32_t> seed)
    : number_(number), table_(number, std::move(config), accounts, seed, *this) {
  clock_.start();
  QObject::connect(&listener_, &QTcpServer::newConnection, &listener_, [this] { Accept(); });
  QObject::connect(&tick_, &QTimer::timeout, &tick_, [this] { table_.Tick(Now()); });
  tick_.start(kTickMs);
}

TableServer::~TableServer() {
  // The sockets outlive this object's other members (they are the listener's
  // children): nothing they say may reach back here.
  for (QTcpSocket* s : listener_.findChildren<QTcpSocket*>()) s->disconnect();
}

bool TableServer::Listen(const QHostAddress& address, quint16 port) {
  listener_.setListenBacklogSize(kListenBacklog);
  return listener_.listen(address, port);
}

void TableServer::Accept() {
  while (QTcpSocket* s = listener_.nextPendingConnection()) {
    const ConnId id = next_id_++;
    connections_.insert(id, {s, {}});
    s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QObject::connect(s, &QTcpSocket::readyRead, s, [this, id] { Read(id); });
    QObject::connect(s, &QTcpSocket::disconnected, s, [this, id] {
      auto it = connections_.find(id);
      if (it == connections_.end()) return;
      it->socket->deleteLater();
      connections_.erase(it);
      table_.OnDisconnect(id, Now());
    });
    table_.OnConnect(id, Now(), s->peerAddress().toString().toStdString());
  }
}

void TableServer::Read(ConnId id) {
  auto it = connections_.find(id);
  if (it == connections_.end()) return;
  const QByteArray bytes = it->socket->readAll();
  // Held apart while the table works: closing another connection may move
  // this one's entry.
  std::vector<uint8_t> pending = std::move(it->pending);
  if (TakeConnectionBytes(table_, id, pending,
                          std::span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                    static_cast<size_t>(bytes.size())),
                          Now(), [this, id] { return connections_.contains(id); }))
    connections_[id].pending = std::move(pending);
}

void TableServer::Send(ConnId conn, const Frame& frame) {
  auto it = connections_.find(conn);
  if (it == connections_.end()) return;
  if (it->socket->bytesToWrite() > kMaxUnsent) {
    // Cut after the table's current step, not inside it.
    QTimer::singleShot(0, &listener_, [this, conn] {
      if (connections_.contains(conn)) table_.Cut(conn, "does not read", Now());
    });
    return;
  }
  it->socket->write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
}

void TableServer::Close(ConnId conn) {
  auto it = connections_.find(conn);
  if (it == connections_.end()) return;
  QTcpSocket* s = it->socket;
  connections_.erase(it);
  // What is queued (a refusal, say) goes out first; the socket goes when it
  // has closed.
  QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
  QTimer::singleShot(kCloseGraceMs, s, [s] { s->abort(); });
  s->disconnectFromHost();
  if (s->state() == QAbstractSocket::UnconnectedState) s->deleteLater();
}

void TableServer::Log(const std::string& line) {
  std::printf("[table %d] %s\n", number_, line.c_str());
  std::fflush(stdout);
}

}  // namespace tarvo::server
