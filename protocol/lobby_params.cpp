/*
 * Splits the lobby's '$'-separated command line into 13 fields, copies the texts, and checks the
 * three number fields against their ranges. A line that does not end in '$' marks a spectator,
 * whose watch value is read from the text after field 5.
 */
#include "protocol/lobby_params.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

namespace tarvo {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The text before the first "$" of what remains; what remains moves past it.
std::string NextField(std::string_view& rest) {
  // With no '$' left, the whole rest becomes the field and rest becomes empty, so missing trailing
  // fields come out empty: "a$b" gives "a", then "b", then empties.
  size_t end = rest.find('$');
  std::string field(rest.substr(0, end));
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return field;
}

// A whole number within [low, high], nothing else.
bool WholeNumber(std::string_view text, long low, long high, long& out) {
  text = Trim(text);
  if (text.empty()) return false;
  long v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole trimmed text must be the number: for a port, "80x" and "70000" are both refused.
  if (ec != std::errc() || ptr != text.data() + text.size() || v < low || v > high) return false;
  out = v;
  return true;
}

}  // namespace

double LeadingNumber(std::string_view text) {
  text = Trim(text);
  size_t n = 0;
  if (n < text.size() && (text[n] == '+' || text[n] == '-')) ++n;
  // Only the leading run of sign, digits and dots is kept for strtod: "12.5abc" gives 12.5, and
  // "abc" gives 0.
  while (n < text.size() && (std::isdigit(static_cast<unsigned char>(text[n])) || text[n] == '.'))
    ++n;
  std::string number(text.substr(0, n));
  return number.empty() ? 0 : std::strtod(number.c_str(), nullptr);
}

ParsedParams ParseLobbyCommandLine(std::string_view text) {
  ParsedParams out;
  text = Trim(text);
  if (text.empty()) {
    out.error = ParamsError::Empty;
    return out;
  }
  LobbyParams& p = out.params;
  p.spectating = text.back() != '$';
  std::string_view rest = text;
  // Index 0 is unused, so fields[k] holds field k.
  std::string fields[14];
  for (int k = 1; k <= 13; ++k) {
    fields[k] = NextField(rest);
    // At k == 5, rest starts at field 6, so the watch value is the leading number found there.
    if (k == 5 && p.spectating) p.watchValue = LeadingNumber(rest);
  }
  p.account = fields[1];
  p.ticket = fields[2];
  p.serverHost = fields[3];
  p.location = fields[5];
  p.proxyHost = fields[7];
  p.proxyUser = fields[9];
  p.proxyPassword = fields[10];
  // Robot mode is on only when the leading number is exactly 1: "1" and "1.0" qualify, "2" does
  // not.
  p.robotMode = LeadingNumber(fields[11]) == 1.0;
  p.lobbyTitle = fields[12];
  p.tableCaption = fields[13];
  // The texts stay filled even when a number is refused: the lobby title is
  // needed to hand the screen back.
  auto refuse = [&](const char* what) {
    out.error = ParamsError::BadNumber;
    out.detail = what;
    return out;
  };
  long port = 0, type = 0, proxyPort = 0;
  if (!WholeNumber(fields[4], 0, 65535, port)) return refuse("server port (field 4)");
  if (!WholeNumber(fields[6], -32768, 32767, type)) return refuse("proxy type (field 6)");
  if (!WholeNumber(fields[8], 0, 65535, proxyPort)) return refuse("proxy port (field 8)");
  p.serverPort = static_cast<uint16_t>(port);
  p.proxyType = static_cast<int>(type);
  p.proxyPort = static_cast<uint16_t>(proxyPort);
  return out;
}

}  // namespace tarvo
