#include "client/game_socket.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace tarvo {

GameSocket::GameSocket(int connectLimitMs) : limit_ms_(connectLimitMs) {
  socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  QObject::connect(&socket_, &QTcpSocket::readyRead, &socket_, [this] {
    const QByteArray data = socket_.readAll();
    if (onData)
      onData(std::span(reinterpret_cast<const uint8_t*>(data.constData()),
                       static_cast<size_t>(data.size())));
  });
  QObject::connect(&socket_, &QTcpSocket::disconnected, &socket_, [this] {
    if (onPeerClosed) onPeerClosed();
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
