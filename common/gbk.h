#pragma once
// GBK (code page 936) is the encoding of every text in frames and data files.
// The rest of the program holds texts as UTF-8.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// The GBK bytes of one Unicode code point: one byte for ASCII, two for a
// double-byte character. A code point without a GBK code becomes '?', as the
// Windows conversion does.
std::string GbkOfCodePoint(char32_t cp);

// Code points of a UTF-8 text; malformed UTF-8 bytes become U+FFFD.
std::u32string CodePointsOfUtf8(std::string_view utf8);

std::string Utf8OfCodePoints(std::u32string_view cps);

// Whole-text conversions.
std::string GbkOfUtf8(std::string_view utf8);
// Invalid or truncated GBK sequences decode to U+FFFD, one per bad byte.
std::string Utf8OfGbk(std::string_view gbk);

}  // namespace tarvo
