#pragma once
// What a table knows of each connection: when it came, whether it logged in,
// when it was last heard, a frame it has begun, and what it sent that was
// refused. Junk then costs one log line when the connection closes, not one a
// frame.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::server {

using ConnId = int;

inline constexpr char kClosedByPeer[] = "closed by the peer";

class Peers {
 public:
  // `from` names the peer's address; a connection already known is kept as it is.
  void Open(ConnId conn, int64_t now, const std::string& from = {});
  void Heard(ConnId conn, int64_t now);       // a whole frame came
  void FrameBegun(ConnId conn, int64_t now);  // bytes of a frame not yet whole
  void Named(ConnId conn, const std::string& account);
  void LoggedIn(ConnId conn);
  void Refused(ConnId conn, const std::string& what);

  int WaitingForLogin(const std::string& from) const;
  int WaitingForLogin() const;  // from every address
  // The waiting connection that came first; nothing when none waits.
  std::optional<ConnId> OldestWaiting() const;
  int64_t LastHeard(ConnId conn) const;  // -1 when unknown
  // Connections past a limit at `now`, each with the reason.
  std::vector<std::pair<ConnId, std::string>> Overdue(int64_t now, int64_t loginWithinMs,
                                                      int64_t frameWithinMs) const;
  // Forgets the connection and gives its summary line; nothing when unknown,
  // or when it sent nothing and went by itself (a port scan, say).
  std::optional<std::string> Close(ConnId conn, const std::string& why);

 private:
  struct Peer {
    int64_t since = 0;
    int64_t lastHeard = 0;
    int64_t frameSince = -1;  // first byte of an unfinished frame
    bool loggedIn = false;
    std::string from;
    std::string account;
    int frames = 0;
    std::map<std::string, int> refused;  // fixed reasons only: the map stays small
  };
  Peer& At(ConnId conn, int64_t now);

  std::map<ConnId, Peer> peers_;
};

}  // namespace tarvo::server
