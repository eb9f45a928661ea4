#pragma once
// Chat lines laid out in display columns: a character with a one-byte code in
// the code page (ASCII) takes one column, any other two.

#include <string>
#include <vector>

namespace tarvo {

inline constexpr int kChatWrapColumns = 44;

bool IsSingleWidth(char32_t c);

// Appends a text as several lines of about `width` columns; lines after the
// first start with a space. The text ends at its first 0 character.
void AddWrapped(std::vector<std::string>& lines, const std::string& utf8, int width);

// The first n characters of a text.
std::string FirstChars(const std::string& utf8, size_t n);

}  // namespace tarvo
