#include "client/game_socket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

namespace tarvo {
namespace {

// A quiet link is probed after 10 s, then every 5 s; data or probes left
// unanswered for 25 s end it. A hand is never that quiet in both directions
// for long, and the probes cost a few bytes.
constexpr int kProbeIdleSeconds = 10;
constexpr int kProbeIntervalSeconds = 5;
constexpr int kProbeCount = 3;
constexpr unsigned kUnansweredLimitMs = 25000;

void ProbeForDeadLink(qintptr descriptor) {
  const int fd = static_cast<int>(descriptor);
  const int on = 1;
  const bool ok =
      setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) == 0 &&
      setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &kProbeIdleSeconds, sizeof(int)) == 0 &&
      setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &kProbeIntervalSeconds, sizeof(int)) == 0 &&
      setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &kProbeCount, sizeof(int)) == 0 &&
      setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &kUnansweredLimitMs, sizeof(unsigned)) == 0;
  if (!ok) std::perror("tarvo: a dead link will be noticed late: the socket refuses its probes");
}

}  // namespace

GameSocket::GameSocket(int connectLimitMs) : limit_ms_(connectLimitMs) {
  socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  // To the server or to the proxy alike.
  QObject::connect(&socket_, &QTcpSocket::connected, &socket_,
                   [this] { ProbeForDeadLink(socket_.socketDescriptor()); });
  QObject::connect(&socket_, &QTcpSocket::readyRead, &socket_, [this] {
    const QByteArray data = socket_.readAll();
    if (onData)
      onData(std::span(reinterpret_cast<const uint8_t*>(data.constData()),
                       static_cast<size_t>(data.size())));
  });
  QObject::connect(&socket_, &QTcpSocket::disconnected, &socket_, [this] {
    if (onPeerClosed) onPeerClosed();
  });
  QObject::connect(&socket_, &QTcpSocket::stateChanged, &socket_, [this] {
    if (onStateChanged) onStateChanged();
  });
}

void GameSocket::Send(const Frame& frame) {
  socket_.write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
  socket_.flush();
}

void GameSocket::SendBytes(const std::vector<uint8_t>& bytes) {
  socket_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  socket_.flush();
}

void GameSocket::Close() {
  if (socket_.state() == QAbstractSocket::ConnectedState) {
    socket_.disconnectFromHost();
    if (socket_.state() != QAbstractSocket::UnconnectedState) {
      QEventLoop loop;
      QTimer limit;
      limit.setSingleShot(true);
      QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
      QObject::connect(&socket_, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
      limit.start(1000);
      loop.exec();
    }
  }
  socket_.abort();
}

void GameSocket::Connect(const std::string& host, uint16_t port) {
  socket_.abort();
  socket_.connectToHost(QString::fromStdString(host), port);
}

bool GameSocket::WaitUntilConnected() {
  if (Connected()) return true;
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&socket_, &QTcpSocket::connected, &loop, &QEventLoop::quit);
  // A refused or unreachable address ends the wait at once.
  QObject::connect(&socket_, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
  limit.start(limit_ms_);
  if (socket_.state() != QAbstractSocket::UnconnectedState) loop.exec();
  return Connected();
}

}  // namespace tarvo
