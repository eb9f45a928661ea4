#pragma once
// Words a table's messages by what happened, for the lobby's message list:
// a person reads what the table did, not the link's message numbers.
// Messages 22 and 771 each stand for two events (22: connecting, or the login
// refused; 771: the login sent, or accepted); which one follows from what the
// same table said before.

#include <string>

#include "protocol/lobby_link.h"

namespace tarvo::lobby {

class TableMessageWords {
 public:
  std::string Word(LobbyMessage m);
  // The list's line for a message from the table under lobby title `from`.
  std::string Line(const std::string& from, LobbyMessage m) { return from + ": " + Word(m); }
  // A new client for the table, or the lobby's own request to connect again:
  // a first login follows.
  void ExpectLogin() { phase_ = Phase::Start; }

 private:
  enum class Phase { Start, Connecting, LoginSent, AtTable, Reconnecting, ReconnectSent };
  std::string Connecting();
  std::string LoginSentOrAccepted();
  Phase phase_ = Phase::Start;
};

}  // namespace tarvo::lobby
