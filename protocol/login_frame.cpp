/*
 * Builds the login frame from the account and ticket, converting each to GBK at one byte per
 * character. It refuses rather than cuts: a text that cannot be converted, or that does not
 * survive a round trip through LoginMsg, is rejected with a reason.
 */
#include "protocol/login_frame.h"

#include "common/gbk.h"
#include "protocol/messages.h"

namespace tarvo {
namespace {

// One byte per character, or nullopt.
std::optional<std::string> SingleBytes(const std::string& utf8) {
  std::string out;
  for (char32_t c : CodePointsOfUtf8(utf8)) {
    std::string code = GbkOfCodePoint(c);
    // A multi-byte code, or a "?" for a character that is not itself '?', is taken as having no
    // one-byte code.
    if (code.size() != 1 || (code == "?" && c != U'?')) return std::nullopt;
    out += code;
  }
  return out;
}

}  // namespace

std::optional<Frame> BuildLoginFrame(const std::string& account, const std::string& ticket,
                                     std::string* reason) {
  auto fail = [&](const char* why) -> std::optional<Frame> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  auto name = SingleBytes(account);
  auto second = SingleBytes(ticket);
  if (!name) return fail("account name has a character without a one-byte code");
  if (!second) return fail("second login text has a character without a one-byte code");
  const LoginMsg login{.account = *name, .ticket = *second};
  const Frame f = login.Encode();
  // The frame cuts what does not fit its room: read it back to know.
  const LoginMsg sent = LoginMsg::Decode(f);
  if (sent.account != login.account) return fail("account name longer than 16 bytes");
  if (sent.ticket != login.ticket) return fail("second login text longer than 228 bytes");
  return f;
}

}  // namespace tarvo
