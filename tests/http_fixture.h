#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: fixed bodies by path, 404 else.
// A body may be sent several times over as one long body, written as the
// socket drains, so that a page of many megabytes costs the test little.

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

namespace tarvo::testing {

class TinyHttpServer : public QTcpServer {
 public:
  struct Page {
    QByteArray type;
    QByteArray body;
    int repeat = 1;          // the body this many times in a row
    bool lengthSaid = true;  // false: the body runs until the connection closes
  };
  TinyHttpServer() {
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [this, s] { Answer(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
    listen(QHostAddress::LocalHost, 0);
  }
  QString Url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
  }
  QHash<QByteArray, Page> pages;
  int requests = 0;

 private:
  void Answer(QTcpSocket* s) {
    const QByteArray head = s->readAll();
    if (!head.contains("\r\n\r\n")) return;
    ++requests;
    const QByteArray path = head.split(' ').value(1);
    auto it = pages.find(path);
    if (it == pages.end()) {
      s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      s->disconnectFromHost();
      return;
    }
    const Page page = *it;
    const QByteArray length =
        "Content-Length: " +
        QByteArray::number(static_cast<qint64>(page.body.size()) * page.repeat);
    s->write("HTTP/1.1 200 OK\r\nContent-Type: " + page.type + "\r\n" +
             (page.lengthSaid ? length + "\r\n" : QByteArray()) + "Connection: close\r\n\r\n");
    auto left = std::make_shared<int>(page.repeat);
    const auto feed = [s, page, left] {
      if (*left < 0) return;
      while (*left > 0 && s->bytesToWrite() < kWriteAhead) {
        s->write(page.body);
        --*left;
      }
      if (*left > 0) return;
      *left = -1;
      s->disconnectFromHost();
    };
    connect(s, &QTcpSocket::bytesWritten, s, feed);
    feed();
  }

  static constexpr qint64 kWriteAhead = 1 << 20;
};

}  // namespace tarvo::testing
