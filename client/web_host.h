#pragma once
// The platform's web host named in the welcome line; the live table and a
// replay of it name the same one. The rules page lies there too.

#include <QString>
#include <QUrl>
#include <string>

namespace tarvo {

inline std::string WebHost() {
  return qEnvironmentVariable("TARVO_WEB_HOST", QStringLiteral("www.quarrowe.com")).toStdString();
}

inline QUrl RulesPageUrl(const std::string& host) {
  return QUrl(
      QStringLiteral("http://%1/gameinfo/tarvo/index.php").arg(QString::fromStdString(host)));
}

}  // namespace tarvo
