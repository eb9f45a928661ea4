/*
 * Builds fixed-length socket names from a hash of a lobby title or an absolute program folder. A
 * title or path of any length gives a name of the same short length.
 */
#include "link/link_names.h"

#include <QCryptographicHash>
#include <QDir>

namespace tarvo {
namespace {

// Sixteen hex digits carry the first 64 bits of the digest.
QString Digest16(const QByteArray& bytes) {
  return QString::fromLatin1(
      QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16));
}

}  // namespace

QString LobbySocketName(const QString& lobbyTitle) {
  return QStringLiteral("tarvo-lobby-") + Digest16(lobbyTitle.toUtf8());
}

QString TableInstanceName(const QString& programFolder) {
  return QStringLiteral("tarvo-table-") + Digest16(QDir(programFolder).absolutePath().toUtf8());
}

}  // namespace tarvo
