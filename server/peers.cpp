/*
 * Keeps one record per connection in a map keyed by its id. Open, Heard and FrameBegun create the
 * record with its arrival time, while Named, LoggedIn and Refused ignore an unknown connection.
 * The queries read the stored times and login flags. Close removes the record and turns its frame
 * and refusal counts into one log line.
 */
#include "server/peers.h"

#include <algorithm>
#include <sstream>

namespace tarvo::server {
namespace {

// A name from the network goes into the log without its control bytes.
std::string Printable(std::string s) {
  // Bytes from 0x80 up, as in UTF-8 characters, pass unchanged.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return s;
}

}  // namespace

Peers::Peer& Peers::At(ConnId conn, int64_t now) {
  // A known record keeps its times; only a new one starts both at now.
  auto [it, added] = peers_.try_emplace(conn);
  if (added) it->second.since = it->second.lastHeard = now;
  return it->second;
}

void Peers::Open(ConnId conn, int64_t now, const std::string& from) { At(conn, now).from = from; }

void Peers::Heard(ConnId conn, int64_t now) {
  Peer& p = At(conn, now);
  p.lastHeard = now;
  p.frameSince = -1;
  ++p.frames;
}

void Peers::FrameBegun(ConnId conn, int64_t now) {
  Peer& p = At(conn, now);
  // Only the first piece of a frame starts the clock. Pieces at 100 and 4000 ms leave frameSince
  // at 100, so trickling bytes cannot push the limit back.
  if (p.frameSince < 0) p.frameSince = now;
}

void Peers::Named(ConnId conn, const std::string& account) {
  auto it = peers_.find(conn);
  if (it != peers_.end()) it->second.account = Printable(account);
}

void Peers::LoggedIn(ConnId conn) {
  auto it = peers_.find(conn);
  if (it != peers_.end()) it->second.loggedIn = true;
}

void Peers::Refused(ConnId conn, const std::string& what) {
  auto it = peers_.find(conn);
  if (it != peers_.end()) ++it->second.refused[what];
}

int Peers::WaitingForLogin(const std::string& from) const {
  return static_cast<int>(std::count_if(peers_.begin(), peers_.end(), [&](const auto& p) {
    return !p.second.loggedIn && p.second.from == from;
  }));
}

int Peers::WaitingForLogin() const {
  return static_cast<int>(std::count_if(peers_.begin(), peers_.end(),
                                        [](const auto& p) { return !p.second.loggedIn; }));
}

std::optional<ConnId> Peers::OldestWaiting() const {
  std::optional<ConnId> oldest;
  int64_t since = 0;
  for (const auto& [conn, p] : peers_)
    if (!p.loggedIn && (!oldest || p.since < since)) {
      oldest = conn;
      since = p.since;
    }
  return oldest;
}

int64_t Peers::LastHeard(ConnId conn) const {
  auto it = peers_.find(conn);
  return it == peers_.end() ? -1 : it->second.lastHeard;
}

std::vector<std::pair<ConnId, std::string>> Peers::Overdue(int64_t now, int64_t loginWithinMs,
                                                           int64_t frameWithinMs) const {
  std::vector<std::pair<ConnId, std::string>> out;
  for (const auto& [conn, p] : peers_) {
    // Each connection gets one reason at most, the login limit first. The comparison is strict, so
    // with since 1000 and a limit of 5000 it is overdue from now 6001.
    if (!p.loggedIn && now - p.since > loginWithinMs)
      out.emplace_back(conn, "no login in time");
    else if (p.frameSince >= 0 && now - p.frameSince > frameWithinMs)
      out.emplace_back(conn, "frame sent too slowly");
  }
  return out;
}

std::optional<std::string> Peers::Close(ConnId conn, const std::string& why) {
  auto it = peers_.find(conn);
  if (it == peers_.end()) return std::nullopt;
  const Peer p = std::move(it->second);
  peers_.erase(it);
  if (p.frames == 0 && why == kClosedByPeer) return std::nullopt;
  std::ostringstream line;
  line << "connection " << conn;
  if (!p.account.empty()) line << " (" << p.account << ")";
  // Refusals follow in the map's sorted order, e.g. "connection 7 closed, silent: 2 frames,
  // refused: chat over the limit x3".
  line << " closed, " << why << ": " << p.frames << (p.frames == 1 ? " frame" : " frames");
  const char* sep = ", refused: ";
  for (const auto& [what, count] : p.refused) {
    line << sep << what << " x" << count;
    sep = ", ";
  }
  return line.str();
}

}  // namespace tarvo::server
