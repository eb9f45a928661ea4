/*
 * Keeps one phase per table, and each message moves it on. This lets Connecting and
 * LoginSentOrAccepted tell the two meanings of a message apart. Word picks the handler by message
 * number and falls back to naming the number.
 */
#include "lobby/table_messages.h"

#include "protocol/lobby_codes.h"

namespace tarvo::lobby {

// A reconnect's login has no answer of its own for the lobby: the table
// simply goes on, so after it the next 22 is another attempt, not a refusal.
std::string TableMessageWords::Connecting() {
  // For example, from Start: a 22 gives Connecting, a 771 gives LoginSent, and another 771 gives
  // AtTable. A 22 at that point means a lost connection and gives Reconnecting, and the next 771
  // gives ReconnectSent.
  switch (phase_) {
    case Phase::LoginSent:
      // After a refusal the phase goes back to Start, so the next 22 reads as a fresh connect.
      phase_ = Phase::Start;
      return "login refused";
    case Phase::AtTable:
    case Phase::Reconnecting:
    case Phase::ReconnectSent:
      phase_ = Phase::Reconnecting;
      return "connecting again after a lost connection";
    case Phase::Start:
    case Phase::Connecting:
      break;
  }
  phase_ = Phase::Connecting;
  return "connecting to the game server";
}

std::string TableMessageWords::LoginSentOrAccepted() {
  switch (phase_) {
    case Phase::LoginSent:
      phase_ = Phase::AtTable;
      return "login accepted";
    case Phase::Reconnecting:
      phase_ = Phase::ReconnectSent;
      return "reconnect login sent";
    // From Start, Connecting, AtTable or ReconnectSent, a 771 counts as a new login sent.
    default:
      phase_ = Phase::LoginSent;
      return "login sent";
  }
}

std::string TableMessageWords::Word(LobbyMessage m) {
  switch (m.message) {
    case kSysCommand:
      if (m.param == kScRestore) return "asks to restore the lobby window";
      if (m.param == kScMinimize) return "asks to minimise the lobby window";
      return "system command " + std::to_string(m.param);
    case kLobbyMsgConnecting:
      return Connecting();
    case kLobbyMsgLoginSent:
      return LoginSentOrAccepted();
    case kLobbyMsgLeave:
      phase_ = Phase::Start;
      return "left the table";
    case kLobbyMsgInHand:
      phase_ = Phase::AtTable;
      return "hand in progress";
    // Leaves the phase as it is.
    case kLobbyMsgLoginPending:
      return "still logging in";
    case kLobbyMsgDeal:
      phase_ = Phase::AtTable;
      return "hand dealt";
  }
  return "message " + std::to_string(m.message) + ", not one the lobby knows";
}

}  // namespace tarvo::lobby
