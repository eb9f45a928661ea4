/*
 * Decodes the UTF-8 text into code points, erases every one IsControl flags, and encodes the rest
 * back as UTF-8.
 */
#include "common/terminal_text.h"

#include "common/gbk.h"

namespace tarvo {
namespace {

bool IsControl(char32_t c) {
  if (c == U'\n' || c == U'\t') return false;
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

std::string TerminalSafe(std::string_view utf8) {
  std::u32string kept = CodePointsOfUtf8(utf8);
  std::erase_if(kept, IsControl);
  return Utf8OfCodePoints(kept);
}

}  // namespace tarvo
