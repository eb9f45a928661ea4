// Texts written to a terminal carry no control characters: what a server
// sends cannot move the cursor, rewrite the screen or retitle the window.

#include "common/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo {
namespace {

using namespace std::string_literals;

TEST(TerminalSafe, KeepsTextAndDropsControlCharacters) {
  struct Case {
    const char* what;
    std::string text, shown;
  } cases[] = {
      {"plain text", "table closed", "table closed"},
      {"Chinese", "本桌已结束，欢迎再来！", "本桌已结束，欢迎再来！"},
      {"line feed and tab", "a\nb\tc", "a\nb\tc"},
      {"escape sequences", "\x1b[2J\x1b]0;title\x07now", "[2J]0;titlenow"},
      {"carriage return and backspace", "ok\rfake\b\b", "okfake"},
      {"a zero byte inside", "a\0b"s, "ab"},
      {"the last C0 and the first printable", "\x1f \x7e", " ~"},
      {"DEL", "a\x7f", "a"},
      {"C1 as UTF-8: CSI, NEL, APC",
       "\xC2\x9B"
       "31m\xC2\x85\xC2\x9F",
       "31m"},
      {"the first character after C1", "\xC2\xA0", "\xC2\xA0"},
      {"a lone C1 byte is no UTF-8",
       "a\x9B"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalSafe(c.text), c.shown) << c.what;
}

}  // namespace
}  // namespace tarvo
