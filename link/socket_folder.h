#pragma once
// The folder that holds the local sockets standing for windows (the lobby
// link and the table instance). It is the user's own, so nobody else can take
// a name first or talk to a table. A refused folder comes back with a message
// the user can act on.

#include <sys/types.h>

#include <QString>

namespace tarvo {

struct SocketFolder {
  QString path;   // empty when refused
  QString error;  // why it was refused
  bool Usable() const { return !path.isEmpty(); }
};

// `runtimeDir` when it is an absolute path to a folder of `uid` with no access
// for group or others; otherwise `tempDir`/tarvo-<uid>, created with mode 0700
// and refused when it exists and is not the user's own or is open to others.
SocketFolder ChooseSocketFolder(const QString& runtimeDir, const QString& tempDir, uid_t uid);

// The same for this process: $XDG_RUNTIME_DIR, the temporary folder, the user.
SocketFolder UserSocketFolder();

// The full path of a socket name in the folder.
QString SocketPath(const QString& folder, const QString& name);

}  // namespace tarvo
