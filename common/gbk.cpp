/*
 * Converts text between UTF-8 and GBK. UTF-8 is decoded by hand into code points, and each
 * non-ASCII code point goes to iconv as four little-endian UTF-32 bytes and comes back as GBK. GBK
 * goes the other way one byte or byte pair at a time through a second descriptor, and the result
 * is encoded to UTF-8 by hand. Each direction has one Converter per thread, opened on first use.
 * Bad input never stops a conversion: it becomes '?' or U+FFFD.
 */
#include "common/gbk.h"

#include <iconv.h>

#include <cerrno>

namespace tarvo {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One iconv descriptor per direction, opened on first use; the program is
// single-threaded on its user-interface thread, the server likewise per table
// loop, so a thread_local keeps helpers and tests safe as well.
class Converter {
 public:
  // If iconv_open fails, cd_ stays (iconv_t)-1, ok() is false and Step returns 0, so every
  // non-ASCII character turns into '?' or U+FFFD.
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts one unit of input; returns bytes consumed (0 on an invalid or
  // incomplete sequence) and appends the output.
  size_t Step(const char* in, size_t inLen, std::string& out) {
    if (!ok()) return 0;
    // Resets the conversion state so that an earlier failed call leaves nothing behind for this
    // one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buf[16];
    char* inPtr = const_cast<char*>(in);
    size_t inLeft = inLen;
    char* outPtr = buf;
    size_t outLeft = sizeof buf;
    size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
    size_t consumed = inLen - inLeft;
    // Failure counts only when nothing was consumed; a partial conversion, or one that ran out of
    // output room, still hands back what it converted.
    if (r == static_cast<size_t>(-1) && errno != E2BIG && consumed == 0) return 0;
    out.append(buf, static_cast<size_t>(outPtr - buf));
    return consumed;
  }

 private:
  iconv_t cd_;
};

Converter& ToGbk() {
  // thread_local gives each thread its own descriptor, because an iconv descriptor carries state
  // between calls.
  thread_local Converter c("CP936", "UTF-32LE");
  return c;
}

Converter& FromGbk() {
  thread_local Converter c("UTF-32LE", "CP936");
  return c;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Standard UTF-8 by range: U+00E9, for example, becomes C3 A9.
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::string GbkOfCodePoint(char32_t cp) {
  if (cp < 0x80) return std::string(1, static_cast<char>(cp));
  char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF),
                static_cast<char>((cp >> 16) & 0xFF), static_cast<char>((cp >> 24) & 0xFF)};
  std::string out;
  // All four input bytes must be consumed and one or two GBK bytes must come out; anything else
  // becomes '?'.
  if (ToGbk().Step(in, 4, out) != 4 || out.empty() || out.size() > 2) return "?";
  return out;
}

std::u32string CodePointsOfUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    // Length from the lead byte: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; a continuation
    // byte or F8 and up gives 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // A bad or truncated sequence yields one U+FFFD and moves on by one byte, so its continuation
    // bytes each yield their own U+FFFD.
    if (len == 0 || i + len > s.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Masks the lead byte down to its payload bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4.
    char32_t cp = len == 1 ? b : b & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 80 decodes to 0, below kMin[2] of 0x80), values past 0x10FFFF,
    // and surrogates.
    if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

std::string Utf8OfCodePoints(std::u32string_view cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t cp : cps) AppendUtf8(out, cp);
  return out;
}

std::string GbkOfUtf8(std::string_view utf8) {
  std::string out;
  for (char32_t cp : CodePointsOfUtf8(utf8)) out += GbkOfCodePoint(cp);
  return out;
}

std::string Utf8OfGbk(std::string_view gbk) {
  std::string out;
  size_t i = 0;
  while (i < gbk.size()) {
    auto b = static_cast<unsigned char>(gbk[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    std::string u32;
    // Tries a byte pair first, or just the lead byte at the end of the text.
    size_t take = (i + 1 < gbk.size()) ? 2 : 1;
    size_t used = FromGbk().Step(gbk.data() + i, take, u32);
    // If the pair is not a valid character, the lead byte is tried alone.
    if (used == 0 && take == 2) used = FromGbk().Step(gbk.data() + i, 1, u32);
    if (u32.size() >= 8) used = 1;  // a single-byte code (0x80) followed by another character
    // With no code point out, U+FFFD is written and only one byte is skipped, so the next byte is
    // read again as a start.
    if (used == 0 || u32.size() < 4) {
      AppendUtf8(out, kReplacement);
      ++i;
      continue;
    }
    // The first four output bytes, little-endian, are the first code point.
    char32_t cp = static_cast<unsigned char>(u32[0]) | (static_cast<unsigned char>(u32[1]) << 8) |
                  (static_cast<unsigned char>(u32[2]) << 16) |
                  (static_cast<char32_t>(static_cast<unsigned char>(u32[3])) << 24);
    AppendUtf8(out, cp);
    i += used;
  }
  return out;
}

}  // namespace tarvo
