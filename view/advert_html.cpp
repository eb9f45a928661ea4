#include "view/advert_html.h"

namespace tarvo {
namespace {

constexpr std::string_view kBreakOpportunity = "\xE2\x80\x8B";  // U+200B ZERO WIDTH SPACE
constexpr size_t kLongestEntity = 32;
constexpr size_t npos = std::string_view::npos;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool SameNoCase(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != lower[i]) return false;
  return true;
}

size_t FindNoCase(std::string_view s, std::string_view lower, size_t from) {
  for (size_t i = from; i + lower.size() <= s.size(); ++i)
    if (SameNoCase(s.substr(i, lower.size()), lower)) return i;
  return npos;
}

// "<" opens markup before a letter, "/", "!" or "?"; otherwise it is text.
bool OpensMarkup(std::string_view html, size_t at) {
  if (html[at] != '<' || at + 1 >= html.size()) return false;
  const char next = html[at + 1];
  return IsLetter(next) || next == '/' || next == '!' || next == '?';
}

// A comment to its "-->", a tag to its ">" outside quoted values; the rest
// of the page when it is not closed.
std::string_view MarkupAt(std::string_view html, size_t at) {
  if (html.substr(at, 4) == "<!--") {
    const size_t end = html.find("-->", at + 4);
    return html.substr(at, end == npos ? npos : end + 3 - at);
  }
  char quote = 0;
  char before = 0;  // the last character outside a quoted value and spaces
  for (size_t i = at + 1; i < html.size(); ++i) {
    const char c = html[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if ((c == '"' || c == '\'') && before == '=') {
      quote = c;
    } else if (c == '>') {
      return html.substr(at, i + 1 - at);
    } else if (!IsSpace(c)) {
      before = c;
    }
  }
  return html.substr(at);
}

// The element a start tag opens when its contents are not text: a script or
// a style sheet.
std::string_view RawTextElementOf(std::string_view tag) {
  for (std::string_view name : {std::string_view("script"), std::string_view("style")}) {
    if (tag.size() <= name.size() + 1 || !SameNoCase(tag.substr(1, name.size()), name)) continue;
    const char after = tag[name.size() + 1];
    if (IsSpace(after) || after == '>' || after == '/') return name;
  }
  return {};
}

// "&name;" or "&#123;" is one character of the text; a lone "&" is one too.
size_t EntityLength(std::string_view html, size_t at) {
  size_t i = at + 1;
  while (i < html.size() && i - at <= kLongestEntity &&
         (IsLetter(html[i]) || IsDigit(html[i]) || html[i] == '#'))
    ++i;
  return i > at + 1 && i < html.size() && html[i] == ';' ? i + 1 - at : 1;
}

// One UTF-8 character: its lead byte and the continuation bytes that follow.
size_t CharLength(std::string_view html, size_t at) {
  const auto lead = static_cast<unsigned char>(html[at]);
  const size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  size_t n = 1;
  while (n < expected && at + n < html.size() &&
         (static_cast<unsigned char>(html[at + n]) & 0xC0) == 0x80)
    ++n;
  return n;
}

}  // namespace

std::string LayableAdvertHtml(std::string_view html) {
  std::string out;
  size_t word = 0;  // characters since the last space
  for (size_t at = 0; at < html.size();) {
    std::string_view unit;
    const bool text = !OpensMarkup(html, at);
    if (text) {
      unit = html.substr(at, html[at] == '&' ? EntityLength(html, at) : CharLength(html, at));
    } else {
      unit = MarkupAt(html, at);
      if (const std::string_view raw = RawTextElementOf(unit); !raw.empty()) {
        const size_t end = FindNoCase(html, "</" + std::string(raw), at + unit.size());
        unit = html.substr(at, end == npos ? npos : end - at);
      }
    }
    const bool space = text && unit.size() == 1 && IsSpace(unit[0]);
    const bool breakFirst = text && !space && word == kAdvertWordChars;
    if (out.size() + (breakFirst ? kBreakOpportunity.size() : 0) + unit.size() >
        kAdvertLaidOutBytes)
      break;
    if (breakFirst) {
      out += kBreakOpportunity;
      word = 0;
    }
    if (text) word = space ? 0 : word + 1;
    out += unit;
    at += unit.size();
  }
  return out;
}

}  // namespace tarvo
