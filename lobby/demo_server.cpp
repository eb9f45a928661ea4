/*
 * Starts the game server as a child process and waits for it to report that it is listening. Start
 * passes the port, --bots 3, the bot level and the players file. Its output lines are forwarded to
 * this program's standard output, and Start succeeds only once a line holds the listening marker
 * within the limit. After that, output keeps being forwarded and the server's end is reported
 * through onEnded. Stop asks the server to end, then kills it.
 */
#include "lobby/demo_server.h"

#include <sys/prctl.h>

#include <QDeadlineTimer>
#include <csignal>
#include <cstdio>

namespace tarvo::lobby {
namespace {

constexpr int kStartMs = 5000;
constexpr int kListenMs = 10000;
constexpr int kStopMs = 3000;
constexpr const char* kServerPlayers = "3";
constexpr const char* kListening = " listening on ";

void Forward(const QByteArray& bytes) {
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
  std::fflush(stdout);
}

}  // namespace

QString DemoServer::Start(const QString& program, const QString& playersFile, int port,
                          const QString& level) {
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // A lobby that dies without ending it (its display gone, killed) takes the
  // server along all the same.
  process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  process_.start(program, {QStringLiteral("--port"), QString::number(port),
                           QStringLiteral("--bots"), kServerPlayers, QStringLiteral("--bot-level"),
                           level, QStringLiteral("--players"), playersFile});
  if (!process_.waitForStarted(kStartMs))
    return QStringLiteral("%1 could not be started: %2").arg(program, process_.errorString());
  // Its first line says the table listens; until then it may still refuse
  // the players file or the port, and end.
  const QDeadlineTimer deadline(kListenMs);
  bool listening = false;
  while (!listening && !deadline.hasExpired()) {
    // When no full line is buffered, this waits for more output for the remaining time. A timeout
    // or the server ending breaks out with listening still false.
    if (!process_.canReadLine() && !process_.waitForReadyRead(int(deadline.remainingTime()))) break;
    while (process_.canReadLine()) {
      const QByteArray line = process_.readLine();
      Forward(line);
      // Every line read is forwarded, including lines after the marker in the same batch.
      listening = listening || line.contains(kListening);
    }
  }
  if (!listening) {
    Stop();
    return QStringLiteral("the game server did not open port %1").arg(port);
  }
  QObject::connect(&process_, &QProcess::readyReadStandardOutput, &process_,
                   [this] { Forward(process_.readAllStandardOutput()); });
  QObject::connect(&process_, &QProcess::finished, &process_,
                   [this](int code, QProcess::ExitStatus s) {
                     // A crash is reported as -1; otherwise the exit code is passed on.
                     if (onEnded) onEnded(s == QProcess::CrashExit ? -1 : code);
                   });
  return {};
}

void DemoServer::Stop() {
  if (process_.state() == QProcess::NotRunning) return;
  // Disconnecting first keeps the finished signal of a stop asked for here from reaching onEnded.
  QObject::disconnect(&process_, nullptr, nullptr, nullptr);
  process_.terminate();
  if (process_.waitForFinished(kStopMs)) return;
  process_.kill();
  process_.waitForFinished(kStopMs);
}

}  // namespace tarvo::lobby
