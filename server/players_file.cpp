#include "server/players_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tarvo::server {

bool LoadPlayers(const QString& path, Accounts& into, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("cannot read %1").arg(path);
    return false;
  }
  QJsonParseError parse{};
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
  if (!doc.isArray()) {
    if (error) *error = QStringLiteral("%1: not a JSON array (%2)").arg(path, parse.errorString());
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
    a.avatarCode = o.value("avatarCode").toString("m1").toStdString();
    a.tag = o.value("tag").toString().toStdString();
    a.coins = static_cast<int64_t>(o.value("coins").toDouble(10000));
    a.levelTitle = o.value("levelTitle").toString().toStdString();
    a.won = static_cast<uint32_t>(o.value("won").toInt());
    a.lost = static_cast<uint32_t>(o.value("lost").toInt());
    into.Add(a);
  }
  return true;
}

}  // namespace tarvo::server
