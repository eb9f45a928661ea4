#pragma once
// Unix-domain stream sockets at a path, on the event loop and without Qt
// Network: the address, a connect with a bounded wait, and one connected end
// with its reads on a socket notifier and bounded writes. The wire is the
// plain stream at the path, so a peer may be any local socket there (the
// lobby's own is Qt's).

#include <sys/un.h>

#include <QByteArray>
#include <QSocketNotifier>
#include <QString>
#include <cstdint>
#include <functional>
#include <span>

namespace tarvo {

// The error's text from the system, for a message.
QString SystemErrorText(int error);

// The address of `path`; false, saying why in `error`, when it is empty or
// does not fit in sun_path.
bool LocalAddress(const QString& path, sockaddr_un& address, QString& error);

struct LocalConnection {
  int fd = -1;     // connected, non-blocking, closed on exec; -1 when not
  int error = 0;   // errno when not: ENOENT nobody there, ECONNREFUSED a socket
                   // nobody serves, ETIMEDOUT no room in time, ENAMETOOLONG
  QString reason;  // the same for a person
};

// Connects to the socket at `path`. A listener whose queue is full gets up to
// `waitMs` to take the connection.
LocalConnection ConnectLocal(const QString& path, int waitMs);

// One connected end of a local stream socket. Bytes come in as the event loop
// finds them; bytes go out at once as far as the peer has room, and the rest
// as it reads. The peer's end (or a failure) closes it and is told once.
class LocalSocket {
 public:
  LocalSocket();
  ~LocalSocket() { Shut(); }
  LocalSocket(const LocalSocket&) = delete;
  LocalSocket& operator=(const LocalSocket&) = delete;

  // Ends a link held before without a word, then connects as ConnectLocal.
  bool Open(const QString& path, int waitMs);
  bool IsOpen() const { return fd_ >= 0; }
  // Sends `bytes` after what waits, waiting at most `waitMs` for room.
  void Write(std::span<const uint8_t> bytes, int waitMs);
  // Sends what waits, waiting at most `waitMs`, then closes; never tells.
  void Close(int waitMs);

  std::function<void(std::span<const uint8_t>)> onData;
  // The peer closed the link or it failed; it is closed by then.
  std::function<void()> onClosed;

 private:
  // False when the link failed; what finds no room in time stays queued.
  bool Send(int waitMs);
  void Receive();
  void Lost();
  void Shut();

  int fd_ = -1;
  QByteArray queued_;
  QSocketNotifier readable_{QSocketNotifier::Read};
  QSocketNotifier writable_{QSocketNotifier::Write};
};

}  // namespace tarvo
