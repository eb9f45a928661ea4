#pragma once
// The lobby's command line: 13 fields, each ended by "$".

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo {

inline constexpr int kProxyDirect = 0;
inline constexpr int kProxySocks5 = 5;
inline constexpr const char* kPlatformLobbyTitle = "Quarrowe";

struct LobbyParams {
  std::string account;  // field 1
  std::string ticket;   // field 2, the second login text
  std::string serverHost;
  uint16_t serverPort = 0;
  std::string location;  // field 5
  int proxyType = 0;
  std::string proxyHost;
  uint16_t proxyPort = 0;
  std::string proxyUser;
  std::string proxyPassword;
  bool robotMode = false;
  std::string lobbyTitle;    // field 12, robot mode only
  std::string tableCaption;  // field 13, robot mode only
  bool spectating = false;   // the line does not end with "$"
  double watchValue = 0;     // spectators: the number after field 5

  // The title under which the lobby window is looked up.
  std::string LobbyWindowTitle() const { return robotMode ? lobbyTitle : kPlatformLobbyTitle; }
};

enum class ParamsError { None, Empty, BadNumber };

struct ParsedParams {
  ParamsError error = ParamsError::None;
  std::string detail;  // which field was refused
  LobbyParams params;
};

ParsedParams ParseLobbyCommandLine(std::string_view text);

// The leading number of a text, as the lobby's own parser reads it: optional
// blanks, sign, digits and a fraction; 0 when there is none.
double LeadingNumber(std::string_view text);

}  // namespace tarvo
