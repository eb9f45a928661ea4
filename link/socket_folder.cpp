/*
 * Picks the folder for the program's sockets. The runtime folder is used when it passes every
 * check; otherwise a per-user folder under the temporary folder is created or checked. A refusal
 * comes with a message that names the fix.
 */
#include "link/socket_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace tarvo {
namespace {

constexpr mode_t kOthersBits = 077;

QString Refused(const QString& folder, const QString& why) {
  return QStringLiteral(
             "the socket folder %1 %2; remove it, or set XDG_RUNTIME_DIR to a "
             "folder of yours that only you can open")
      .arg(folder, why);
}

}  // namespace

SocketFolder ChooseSocketFolder(const QString& runtimeDir, const QString& tempDir, uid_t uid) {
  // The runtime folder is taken only when its path is absolute, it exists as a folder, it belongs
  // to uid and it has no group or other bits. Any other runtime folder falls back to the temporary
  // one without an error.
  struct stat st {};
  if (QDir::isAbsolutePath(runtimeDir) && ::stat(QFile::encodeName(runtimeDir), &st) == 0 &&
      S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & kOthersBits) == 0)
    return {QDir::cleanPath(runtimeDir), {}};

  const QString own = QDir(tempDir).filePath(QStringLiteral("tarvo-%1").arg(uid));
  const QByteArray path = QFile::encodeName(own);
  // EEXIST lets an existing entry through to the checks below, which decide whether it is usable.
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
    return {{},
            Refused(own, QStringLiteral("cannot be created (%1)")
                             .arg(QString::fromLocal8Bit(std::strerror(errno))))};
  // lstat: a link planted under the name is not the user's folder.
  if (::lstat(path.constData(), &st) != 0)
    return {{},
            Refused(own, QStringLiteral("cannot be read (%1)")
                             .arg(QString::fromLocal8Bit(std::strerror(errno))))};
  if (!S_ISDIR(st.st_mode)) return {{}, Refused(own, QStringLiteral("is not a folder"))};
  if (st.st_uid != uid)
    return {
        {},
        Refused(own, QStringLiteral("belongs to user %1, not to user %2").arg(st.st_uid).arg(uid))};
  if ((st.st_mode & kOthersBits) != 0)
    return {{},
            Refused(own, QStringLiteral("is open to others (mode %1, not 700)")
                             .arg(st.st_mode & 0777, 3, 8, QLatin1Char('0')))};
  return {own, {}};
}

SocketFolder UserSocketFolder() {
  return ChooseSocketFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath(), ::getuid());
}

QString SocketPath(const QString& folder, const QString& name) {
  return QDir(folder).filePath(name);
}

}  // namespace tarvo
