#include "chat/chat_wrap.h"

#include "common/gbk.h"

namespace tarvo {

bool IsSingleWidth(char32_t c) { return c < 0x80; }

// The break rule of the original list box: the first line keeps the character
// at which the width ran out, later lines leave it to the next one.
void AddWrapped(std::vector<std::string>& lines, const std::string& utf8, int width) {
  std::u32string chars = CodePointsOfUtf8(utf8);
  if (const size_t zero = chars.find(U'\0'); zero != std::u32string::npos) chars.resize(zero);
  const size_t n = chars.size();
  if (n == 0) return;
  // Positions count from 1, as in the rule.
  auto part = [&](size_t from, size_t to) {
    return Utf8OfCodePoints(std::u32string_view(chars).substr(from - 1, to - from + 1));
  };
  int columns = 0;
  size_t start = 1;
  for (size_t i = 1; i <= n; ++i) {
    if (columns >= width || i == n) {
      if (start == 1) {
        lines.push_back(part(1, i));
        start = i + 1;
      } else {
        lines.push_back(" " + part(start, i == n ? n : i - 1));
        start = i;
      }
      columns = 0;
    }
    columns += IsSingleWidth(chars[i - 1]) ? 1 : 2;
  }
}

std::string FirstChars(const std::string& utf8, size_t n) {
  std::u32string chars = CodePointsOfUtf8(utf8);
  if (chars.size() > n) chars.resize(n);
  return Utf8OfCodePoints(chars);
}

}  // namespace tarvo
