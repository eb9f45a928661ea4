#pragma once
// Names of the local sockets that stand for windows on this platform: the
// lobby window (by its title) and the one table instance per program folder.

#include <QString>

namespace tarvo {

// "tarvo-lobby-" + the first 16 hex digits of SHA-1 of the UTF-8 title.
QString LobbySocketName(const QString& lobbyTitle);
// "tarvo-table-" + the first 16 hex digits of SHA-1 of the absolute folder path.
QString TableInstanceName(const QString& programFolder);

}  // namespace tarvo
