#pragma once
// The client's peers for end-to-end tests: a scripted game server, a test
// lobby speaking the window-message wire format, and the client process.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <functional>
#include <vector>

#include "link/link_names.h"
#include "link/socket_folder.h"
#include "protocol/frame.h"
#include "protocol/lobby_link.h"
#include "protocol/messages.h"

namespace tarvo::testing {

inline bool WaitUntil(const std::function<bool()>& done, int ms) {
  return QTest::qWaitFor(done, ms);
}

// The socket folder of the test process and of the clients it starts: one
// private runtime folder, found by both through the programs' own lookup.
inline QString TestSocketFolder() {
  static QTemporaryDir runtime;
  static const bool set = qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  const SocketFolder folder = UserSocketFolder();
  return set ? folder.path : QString();
}

// Frame `index` of a byte stream that holds it whole.
inline Frame FrameAt(const QByteArray& bytes, qsizetype index) {
  Frame f;
  std::copy_n(bytes.begin() + index * static_cast<qsizetype>(kFrameSize), kFrameSize, f.begin());
  return f;
}

class ScriptedServer {
 public:
  bool Listen(quint16 port = 0) {
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        ++connections;
        peer_ = s;
        buffer_.clear();
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          if (s != peer_) return;
          buffer_ += s->readAll();
          while (buffer_.size() >= static_cast<qsizetype>(kFrameSize)) {
            frames.push_back(FrameAt(buffer_, 0));
            buffer_.remove(0, kFrameSize);
            arrivals.push_back(clock.elapsed());
          }
        });
      }
    });
    clock.start();
    return server_.listen(QHostAddress::LocalHost, port);
  }
  quint16 Port() const { return server_.serverPort(); }
  void StopListening() { server_.close(); }
  void Send(const Frame& f) {
    if (peer_) {
      peer_->write(reinterpret_cast<const char*>(f.data()), kFrameSize);
      peer_->flush();
    }
  }
  void Drop() {
    if (peer_) peer_->abort();
    peer_ = nullptr;
  }
  bool WaitFrames(size_t n, int ms = 5000) {
    return WaitUntil([&] { return frames.size() >= n; }, ms);
  }
  int Count(Cmd command) const {
    int n = 0;
    for (const auto& f : frames) n += CommandOf(f) == command;
    return n;
  }

  std::vector<Frame> frames;
  std::vector<qint64> arrivals;  // ms since listening
  int connections = 0;
  QElapsedTimer clock;

 private:
  QTcpServer server_;
  QTcpSocket* peer_ = nullptr;
  QByteArray buffer_;
};

inline Frame LoginReplyFrame(uint8_t result, EchoToken echo = {}) {
  LoginReplyMsg reply;
  reply.result = result;
  return WithEcho(reply.Encode(), echo);
}

// The start of a real hand for the local seat 2: its announcement, then a
// deal of fourteen cards (a hand in progress from then on).
inline std::vector<Frame> SeatAndDealFrames(const std::string& account, EchoToken echo) {
  PlayerInfoMsg me;
  me.localSeatMask = 2;
  me.seatMask = 2;
  me.account = account;
  me.nickname = account;
  DealMsg deal;
  deal.seatMask = 2;
  for (int k = 0; k < 14; ++k)
    deal.cards.push_back(MakeCardItem(1 << (k % 4), 3 + k % 13, 0, 4 * k));
  deal.count = 14;
  deal.seatCounts = {13, 14, 14, 13};
  return {WithEcho(me.Encode(), echo), WithEcho(deal.Encode(), echo)};
}

class TestLobby {
 public:
  bool Listen(const QString& title) {
    name_ = SocketPath(TestSocketFolder(), LobbySocketName(title));
    QLocalServer::removeServer(name_);
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
      while (QLocalSocket* s = server_.nextPendingConnection()) {
        peer_ = s;
        auto read = [this, s] {
          const QByteArray data = s->readAll();
          reader_.Feed(std::span(reinterpret_cast<const uint8_t*>(data.constData()),
                                 static_cast<size_t>(data.size())));
          while (auto m = reader_.Next()) messages.push_back(*m);
        };
        QObject::connect(s, &QLocalSocket::readyRead, s, read);
        read();  // a client that wrote and left at once
      }
    });
    return server_.listen(name_);
  }
  void Send(uint32_t message) {
    if (!peer_) return;
    const auto bytes = EncodeLobbyMessage({message, 0});
    peer_->write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    peer_->flush();
  }
  // The lobby program goes away: its window no longer exists.
  void Close() {
    if (peer_) peer_->abort();
    peer_ = nullptr;
    server_.close();
    QLocalServer::removeServer(name_);
  }
  bool WaitFor(LobbyMessage m, int ms = 5000) {
    return WaitUntil([&] { return Has(m); }, ms);
  }
  bool Has(LobbyMessage m) const {
    return std::find(messages.begin(), messages.end(), m) != messages.end();
  }
  std::vector<uint32_t> Posted() const {
    std::vector<uint32_t> out;
    for (const auto& m : messages)
      if (m.message != kSysCommand) out.push_back(m.message);
    return out;
  }
  bool WaitUntilPosted(uint32_t message, int times, int ms = 5000) {
    return WaitUntil(
        [&] {
          auto p = Posted();
          return std::count(p.begin(), p.end(), message) >= times;
        },
        ms);
  }
  static constexpr LobbyMessage kRestore{kSysCommand, kScRestore};

  std::vector<LobbyMessage> messages;

 private:
  QString name_;
  QLocalServer server_;
  QLocalSocket* peer_ = nullptr;
  LobbyMessageReader reader_;
};

// The real client binary, offscreen, with its own program folder.
class ClientRun {
 public:
  ClientRun() {
    TestSocketFolder();  // the environment then names it
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("QT_QPA_PLATFORM", "offscreen");
    env_.insert("TARVO_NO_DIALOGS", "1");
    env_.insert("TARVO_HOME", home_.path());
    proc_.setProcessChannelMode(QProcess::SeparateChannels);
  }
  void SetEnv(const QString& key, const QString& value) { env_.insert(key, value); }
  QString Home() const { return home_.path(); }
  void SetHome(const QString& path) { env_.insert("TARVO_HOME", path); }
  void Start(const QStringList& args) {
    proc_.setProcessEnvironment(env_);
    proc_.start(QStringLiteral(TARVO_CLIENT_EXE), args);
    proc_.waitForStarted(5000);
  }
  void Start(const QString& commandLine) { Start(QStringList{commandLine}); }
  // The line as a lobby that keeps it out of the process list hands it over.
  void StartWithLineOnStdin(const QString& line) {
    Start(QStringList{"--line-from-stdin"});
    proc_.write(line.toUtf8() + '\n');
    proc_.closeWriteChannel();
  }
  qint64 Pid() const { return proc_.processId(); }
  void Signal(int signo) { ::kill(static_cast<pid_t>(proc_.processId()), signo); }
  // The exit status of a client that ended by itself (not by a signal).
  int ExitCode() const {
    return proc_.exitStatus() == QProcess::NormalExit ? proc_.exitCode() : -1;
  }
  // The client's instance socket.
  QString InstanceSocket() const {
    return SocketPath(TestSocketFolder(), TableInstanceName(env_.value("TARVO_HOME")));
  }
  bool WaitExit(int ms = 5000) {
    return WaitUntil([&] { return proc_.state() == QProcess::NotRunning; }, ms);
  }
  bool Running() const { return proc_.state() != QProcess::NotRunning; }
  QString Errors() {
    errors_ += QString::fromUtf8(proc_.readAllStandardError());
    return errors_;
  }
  bool WaitError(const QString& text, int ms = 5000) {
    return WaitUntil([&] { return Errors().contains(text); }, ms);
  }
  ~ClientRun() {
    if (Running()) {
      proc_.kill();
      proc_.waitForFinished(2000);
    }
  }

 private:
  QTemporaryDir home_;
  QProcessEnvironment env_;
  QProcess proc_;
  QString errors_;
};

}  // namespace tarvo::testing
