#include "server/players_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace tarvo::server {
namespace {

constexpr double kMostCoins = 0x1p62;

// "line L, column C" of a byte offset, as an editor counts them.
QString PositionIn(const QByteArray& text, qsizetype offset) {
  offset = std::clamp<qsizetype>(offset, 0, text.size());
  const QByteArray before = text.left(offset);
  const qsizetype lineStart = before.lastIndexOf('\n') + 1;
  const qsizetype column = QString::fromUtf8(before.mid(lineStart)).size() + 1;
  return QStringLiteral("line %1, column %2").arg(before.count('\n') + 1).arg(column);
}

}  // namespace

bool LoadPlayers(const QString& path, Accounts& into, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("cannot read %1").arg(path);
    return false;
  }
  const QByteArray text = file.readAll();
  QJsonParseError parse{};
  const QJsonDocument doc = QJsonDocument::fromJson(text, &parse);
  if (parse.error != QJsonParseError::NoError) {
    if (error)
      *error = QStringLiteral("%1: not valid JSON: %2 at %3")
                   .arg(path, parse.errorString(), PositionIn(text, parse.offset));
    return false;
  }
  if (!doc.isArray()) {
    if (error)
      *error = QStringLiteral(
                   "%1: the players must be a JSON array [ ... ] of players, "
                   "but the file holds %2")
                   .arg(path, doc.isObject() ? QStringLiteral("a single object { ... }")
                                             : QStringLiteral("something else"));
    return false;
  }
  for (const QJsonValue& v : doc.array()) {
    const QJsonObject o = v.toObject();
    Account a;
    a.account = o.value("account").toString().toStdString();
    a.ticket = o.value("ticket").toString().toStdString();
    if (a.account.empty() || a.account.size() > 16) continue;  // no room in a frame for it
    a.nickname = o.value("nickname").toString(QString::fromStdString(a.account)).toStdString();
    a.sex = o.value("sex").toInt(1);
    // Without an avatar a player gets the first picture of the sex it reports.
    const QString firstAvatar = a.sex == 1 || a.sex == 0 ? "m1" : "w1";
    a.avatarCode = o.value("avatarCode").toString(firstAvatar).toStdString();
    a.tag = o.value("tag").toString().toStdString();
    // A number past what a seat can hold is held at that bound, not cast blindly.
    a.coins =
        static_cast<int64_t>(std::clamp(o.value("coins").toDouble(10000), -kMostCoins, kMostCoins));
    a.levelTitle = o.value("levelTitle").toString().toStdString();
    a.won = static_cast<uint32_t>(o.value("won").toInt());
    a.lost = static_cast<uint32_t>(o.value("lost").toInt());
    into.Add(a);
  }
  return true;
}

}  // namespace tarvo::server
