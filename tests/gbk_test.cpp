#include "common/gbk.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(Gbk, AsciiIsOneBytePerCharacter) { EXPECT_EQ(GbkOfUtf8("Tarvo 42"), "Tarvo 42"); }

TEST(Gbk, ChineseIsTwoBytesLeadFirst) {
  // 过 is B9 FD, 中 is D6 D0 in GBK.
  EXPECT_EQ(GbkOfUtf8("过中"), std::string("\xB9\xFD\xD6\xD0"));
  EXPECT_EQ(Utf8OfGbk("\xB9\xFD\xD6\xD0"), "过中");
}

TEST(Gbk, RoundTripsMixedText) {
  const std::string text = "第一名 ok！";
  EXPECT_EQ(Utf8OfGbk(GbkOfUtf8(text)), text);
}

TEST(Gbk, CharacterWithoutCodeBecomesQuestionMark) {
  EXPECT_EQ(GbkOfUtf8("a\xF0\x9F\x98\x80"
                      "b"),
            "a?b");  // an emoji has no GBK code
}

TEST(Gbk, InvalidSequencesDecodeToReplacementCharacter) {
  // A lone lead byte at the end, and a lead byte followed by a byte that is no trail byte.
  EXPECT_EQ(Utf8OfGbk("A\xB9"), "A\xEF\xBF\xBD");
  EXPECT_EQ(Utf8OfGbk("\xB9\x7F"
                      "B"),
            "\xEF\xBF\xBD\x7F"
            "B");
  EXPECT_EQ(Utf8OfGbk("\xFF"), "\xEF\xBF\xBD");
}

TEST(Gbk, MalformedUtf8BecomesReplacementCodePoint) {
  std::u32string cps = CodePointsOfUtf8("a\xC3");
  ASSERT_EQ(cps.size(), 2u);
  EXPECT_EQ(cps[1], U'\uFFFD');
}

}  // namespace
}  // namespace tarvo
