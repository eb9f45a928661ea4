// What of an advertisement page the panel lays out: long words get break
// opportunities in their text only, and a long page is cut, never inside a
// tag, an entity or a character.

#include "view/advert_html.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo {
namespace {

// The three UTF-8 bytes of U+200B are what the layout is expected to insert as a break
// opportunity, and what WithoutBreaks strips again.
const std::string kBreak = "\xE2\x80\x8B";  // U+200B

// Concatenates n copies of s; n of 0 gives an empty string.
std::string Times(size_t n, const std::string& s) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// Each search resumes at the same index after the erase, because the erase shifts the rest left;
// two breaks in a row are therefore both removed.
std::string WithoutBreaks(std::string s) {
  for (size_t at = s.find(kBreak); at != std::string::npos; at = s.find(kBreak, at))
    s.erase(at, kBreak.size());
  return s;
}

TEST(AdvertHtml, LongWordsBreakInTextOnly) {
  // A run of exactly n characters stays whole, and a run of n + 1 gets one break before its last
  // character, as the second case shows.
  const size_t n = kAdvertWordChars;
  const std::string word = Times(n, "w");
  // At three words long, this token would get breaks if it were taken for text, so it shows that
  // attributes, comments, scripts and style sheets are skipped.
  const std::string longToken = Times(3 * n, "t");
  struct Case {
    const char* what;
    std::string page, laidOut;
  } cases[] = {
      {"a word as long as allowed", word + " " + word, word + " " + word},
      {"one letter more", word + "w", word + kBreak + "w"},
      {"a break every n letters", Times(3, word) + "w",
       word + kBreak + word + kBreak + word + kBreak + "w"},
      {"spaces start a new word", word + "\n" + word + "\t" + word,
       word + "\n" + word + "\t" + word},
      {"the word goes on through inline tags", word + "<b>w</b>", word + "<b>" + kBreak + "w</b>"},
      {"attributes are not text", "<img src=\"" + longToken + "\">",
       "<img src=\"" + longToken + "\">"},
      {"a quoted > does not end the tag", "<a title='x>" + longToken + "'>" + word + "</a>",
       "<a title='x>" + longToken + "'>" + word + "</a>"},
      {"comments are not text", "<!-- a > b " + longToken + " -->",
       "<!-- a > b " + longToken + " -->"},
      {"scripts and style sheets are not text",
       "<STYLE>p{font:" + longToken + "}</style><script>" + longToken + "</script>" + word + "w",
       "<STYLE>p{font:" + longToken + "}</style><script>" + longToken + "</script>" + word +
           kBreak + "w"},
      {"an entity is one character", Times(n + 1, "&amp;"), Times(n, "&amp;") + kBreak + "&amp;"},
      {"a lone & and < are text", Times(n, "&") + "< b", Times(n, "&") + kBreak + "< b"},
      {"two-byte characters stay whole", Times(n + 1, "\xC3\xA9"),
       Times(n, "\xC3\xA9") + kBreak + "\xC3\xA9"},
      {"three-byte characters stay whole", Times(n + 1, "广"), Times(n, "广") + kBreak + "广"},
  };
  // The whole output is compared, so a missing, extra or misplaced break fails the case, and the
  // case's description names it.
  for (const Case& c : cases) EXPECT_EQ(LayableAdvertHtml(c.page), c.laidOut) << c.what;
}

// Cut pages: what is laid out is the page's beginning, within the bound, and
// ends where a tag, an entity or a character ends.
TEST(AdvertHtml, ALongPageIsCutAtAWholeUnit) {
  // "<p>" plus kAdvertLaidOutBytes copies of "x " is 3 + 2 × bound bytes, more than twice the
  // bound, so every page below must be cut. The cases built from its prefixes set a tag, an entity
  // or a character so that it straddles the bound.
  const std::string filler = "<p>" + Times(kAdvertLaidOutBytes, "x ");
  struct Case {
    const char* what;
    std::string page;
    std::string endsWith;  // what the laid-out part ends with
  } cases[] = {
      {"words", filler, "x"},
      {"a tag across the bound", filler.substr(0, kAdvertLaidOutBytes - 5) + "<img src=\"a.png\">",
       "x "},
      {"an entity across the bound", filler.substr(0, kAdvertLaidOutBytes - 3) + "&nbsp;", "x "},
      {"a character across the bound", filler.substr(0, kAdvertLaidOutBytes - 1) + "广", " "},
      {"a tag never closed", "<p>a<img src=\"" + Times(2 * kAdvertLaidOutBytes, "s"), "<p>a"},
      {"a script never closed", "<p>a<script>" + Times(2 * kAdvertLaidOutBytes, "s"), "<p>a"},
  };
  for (const Case& c : cases) {
    // Tags every failure in this loop body with the case's description.
    SCOPED_TRACE(c.what);
    const std::string laidOut = LayableAdvertHtml(c.page);
    EXPECT_LE(laidOut.size(), kAdvertLaidOutBytes);
    // Even a tag or script that never closes leaves its beginning, "<p>a", to lay out.
    EXPECT_GT(laidOut.size(), 0u);
    // Breaks are the only bytes the layout adds, so with them removed the result must be an exact
    // prefix of the page.
    const std::string kept = WithoutBreaks(laidOut);
    EXPECT_EQ(c.page.substr(0, kept.size()), kept) << "the page's beginning";
    // A cut inside a tag, entity or character would end with a partial unit instead of this
    // suffix.
    EXPECT_TRUE(kept.ends_with(c.endsWith));
  }
}

}  // namespace
}  // namespace tarvo
