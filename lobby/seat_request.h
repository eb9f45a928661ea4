/*
 * Holds what one table client needs to sit down, with defaults for a local server on port 5000 and
 * a direct connection. It renders all of it as one line.
 */
#pragma once
// The 13-field command line with which the lobby starts a table client.

#include <QString>

namespace tarvo::lobby {

struct SeatRequest {
  QString account, ticket;
  QString serverHost = "127.0.0.1";
  int port = 5000;
  QString location;
  int proxyType = 0;
  QString proxyHost;
  int proxyPort = 0;
  QString proxyUser, proxyPassword;
  bool robot = false;
  QString lobbyTitle, tableCaption;

  QString CommandLine() const {
    // Fields go out by position. When robot is false, the last two fields are empty whatever
    // lobbyTitle and tableCaption hold.
    const QStringList fields{account,
                             ticket,
                             serverHost,
                             QString::number(port),
                             location,
                             QString::number(proxyType),
                             proxyHost,
                             QString::number(proxyPort),
                             proxyUser,
                             proxyPassword,
                             robot ? "1" : "0",
                             robot ? lobbyTitle : "",
                             robot ? tableCaption : ""};
    // Thirteen fields give twelve '$' from the join plus one more at the end, so every field, the
    // last one too, ends in '$'.
    return fields.join('$') + '$';
  }
};

}  // namespace tarvo::lobby
