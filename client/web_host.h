#pragma once
// The platform's web host named in the welcome line; the live table and a
// replay of it name the same one.

#include <QString>
#include <string>

namespace tarvo {

inline std::string WebHost() {
  return qEnvironmentVariable("TARVO_WEB_HOST", QStringLiteral("www.quarrowe.com")).toStdString();
}

}  // namespace tarvo
