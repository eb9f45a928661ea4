/*
 * Start writes the client's line to its standard input and keeps the process in running_ so that
 * StopAll can end it. The finished handler reports only endings that StopAll did not cause.
 */
#include "lobby/table_clients.h"

namespace tarvo::lobby {
namespace {

constexpr int kStartMs = 5000;
constexpr int kStopMs = 3000;

}  // namespace

qint64 TableClients::Start(const QString& who, const QString& line,
                           const QProcessEnvironment& env) {
  auto p = std::make_unique<QProcess>();
  // Client output goes straight to the lobby's own standard output and error.
  p->setProcessChannelMode(QProcess::ForwardedChannels);
  p->setProcessEnvironment(env);
  QProcess* raw = p.get();
  QObject::connect(raw, &QProcess::finished, raw, [this, who](int code, QProcess::ExitStatus s) {
    if (onEnded) onEnded(who, code, s == QProcess::CrashExit);
  });
  p->start(program_, {QStringLiteral("--line-from-stdin")});
  // If the program has not started within 5 seconds, its QProcess is destroyed here and 0 is
  // returned.
  if (!p->waitForStarted(kStartMs)) return 0;
  p->write(line.toUtf8() + '\n');
  p->closeWriteChannel();
  const qint64 pid = p->processId();
  // Clients that have already ended are dropped here, so running_ does not grow with every start.
  std::erase_if(running_, [](const auto& q) { return q->state() == QProcess::NotRunning; });
  running_.push_back(std::move(p));
  return pid;
}

void TableClients::StopAll() {
  for (auto& p : running_) {
    // Disconnecting before terminate keeps onEnded from running for this ending.
    QObject::disconnect(p.get(), nullptr, nullptr, nullptr);
    p->terminate();
  }
  for (auto& p : running_) {
    // Each client gets up to 3 seconds after terminate, then is killed and waited on for up to 3
    // more.
    if (p->waitForFinished(kStopMs)) continue;
    p->kill();
    p->waitForFinished(kStopMs);
  }
  running_.clear();
}

}  // namespace tarvo::lobby
