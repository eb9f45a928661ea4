#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: fixed bodies by path, 404 else.

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>

namespace tarvo::testing {

class TinyHttpServer : public QTcpServer {
 public:
  struct Page {
    QByteArray type;
    QByteArray body;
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
    QByteArray reply;
    auto it = pages.find(path);
    if (it == pages.end()) {
      reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    } else {
      reply = "HTTP/1.1 200 OK\r\nContent-Type: " + it->type +
              "\r\nContent-Length: " + QByteArray::number(it->body.size()) +
              "\r\nConnection: close\r\n\r\n" + it->body;
    }
    s->write(reply);
    s->disconnectFromHost();
  }
};

}  // namespace tarvo::testing
