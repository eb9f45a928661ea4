#pragma once
// The part of an advertisement page the panel lays out. The panel is a few
// lines high, and the text layout the light view uses takes seconds for a
// long page and a second or more for every word thousands of letters long,
// on the window's thread: a server's page must not freeze the table.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvo {

// The page's first bytes, UTF-8, markup included; the rest is dropped.
inline constexpr size_t kAdvertLaidOutBytes = 64 * 1024;
// A run of text without a space longer than this gets an invisible break
// opportunity (U+200B) after every this many characters.
inline constexpr size_t kAdvertWordChars = 40;

// The page cut and broken as above, without cutting inside a tag, a comment,
// an entity or a character; the texts of tags, scripts and style sheets are
// left as they are.
std::string LayableAdvertHtml(std::string_view utf8);

}  // namespace tarvo
