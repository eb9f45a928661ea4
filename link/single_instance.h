#pragma once
// One running program per socket path: the holder serves a local socket there
// and answers every probe by closing it at once. A later start probes the
// path first; only a refusal outright means the holder is gone (killed, its
// socket left behind), so a busy or slow answer still counts as running.

#include <QSocketNotifier>
#include <QString>

namespace tarvo {

enum class InstanceClaim { Held, AlreadyRunning, Failed };

class SingleInstance {
 public:
  SingleInstance();
  ~SingleInstance() { Release(); }
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Probes `path`, waiting at most `probeMs` for a busy holder, and serves
  // the path when nobody does.
  InstanceClaim Claim(const QString& path, int probeMs);
  // Why the last claim failed.
  const QString& Error() const { return error_; }
  // Stops serving and removes the socket file.
  void Release();

 private:
  // Empty when serving `path`; otherwise why not.
  QString Serve(const QString& path);
  void AnswerProbes();

  int fd_ = -1;
  QString path_;
  QString error_;
  QSocketNotifier probes_{QSocketNotifier::Read};
};

}  // namespace tarvo
