#pragma once
// Texts that come from outside (the server's messages, names) and are written
// to standard error, usually a terminal: a control character there is a
// command to the terminal (escape sequences move the cursor, rewrite what is
// shown, retitle the window), so none goes through.

#include <string>
#include <string_view>

namespace tarvo {

// The UTF-8 text without C0 control characters other than line feed and tab,
// without DEL and without C1 control characters (U+0080 to U+009F); bytes
// that are not UTF-8 become U+FFFD.
std::string TerminalSafe(std::string_view utf8);

}  // namespace tarvo
