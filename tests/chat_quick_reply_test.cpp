#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "chat/quick_reply_file.h"
#include "common/gbk.h"
#include "packaging/install_layout.h"
#include "temp_folder.h"

namespace tarvo {
namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(QuickReplyFile, FillsBothListsFromTheGbkFile) {
  testing::TempFolder folder;
  const std::string path = folder.File("chat.txt");
  WriteFile(path,
            GbkOfUtf8("[chat]\r\nnum=2\r\n1=快点吧\r\n2=你好\r\n[chat1]\r\nnum=1\r\n1=再见\r\n"));
  QuickReplies replies;
  LoadQuickReplies(path, replies);
  EXPECT_EQ(replies.first, (std::vector<std::string>{"快点吧", "你好"}));
  EXPECT_EQ(replies.second, std::vector<std::string>{"再见"});
}

TEST(QuickReplyFile, MissingFileOrCountGivesEmptyLists) {
  testing::TempFolder folder;
  QuickReplies replies;
  replies.first = {"old"};
  LoadQuickReplies(folder.File("none.txt"), replies);
  EXPECT_TRUE(replies.first.empty());
  WriteFile(folder.File("chat.txt"), "[chat]\r\n1=x\r\n[chat1]\r\nnum=-3\r\n");
  LoadQuickReplies(folder.File("chat.txt"), replies);
  EXPECT_TRUE(replies.first.empty());
  EXPECT_TRUE(replies.second.empty());
}

TEST(QuickReplyFile, AHugeCountIsBounded) {
  testing::TempFolder folder;
  WriteFile(folder.File("chat.txt"), "[chat]\r\nnum=99999999\r\n1=x\r\n");
  QuickReplies replies;
  LoadQuickReplies(folder.File("chat.txt"), replies);
  EXPECT_EQ(replies.first.size(), static_cast<size_t>(kMaxQuickReplies));
  EXPECT_EQ(replies.first[0], "x");
}

// The phrases the built client finds beside itself, where the installed one
// finds share/tarvo's copy of the same file.
std::string ShippedQuickReplies() {
  return install::FindLayout(TARVO_BUILD_DIR "/client").quickReplies;
}

// Without a chat.txt of the program folder's own, both lists hold the shipped
// phrases, each a whole line read from the client's GBK.
TEST(ShippedQuickReplies, FillBothListsWhenTheProgramFolderHasNone) {
  testing::TempFolder programFolder;
  QuickReplies replies;
  LoadQuickReplies(QuickReplyFileToRead(programFolder.File("chat.txt"), ShippedQuickReplies()),
                   replies);
  ASSERT_FALSE(replies.first.empty());
  ASSERT_FALSE(replies.second.empty());
  for (const auto* list : {&replies.first, &replies.second}) {
    for (const std::string& line : *list) {
      SCOPED_TRACE(line);
      EXPECT_FALSE(line.empty());
      EXPECT_EQ(line.find("\xEF\xBF\xBD"), std::string::npos);  // no byte that was not GBK
      EXPECT_EQ(Utf8OfGbk(GbkOfUtf8(line)), line);
    }
  }
  // The phrase a table waiting on a slow player needs most.
  const auto& all = replies.second;
  EXPECT_NE(std::find(all.begin(), all.end(), "快点吧"), all.end());
}

TEST(ShippedQuickReplies, TheProgramFoldersOwnFileWins) {
  testing::TempFolder programFolder;
  const std::string own = programFolder.File("chat.txt");
  WriteFile(own, GbkOfUtf8("[chat]\r\nnum=1\r\n1=我自己的话\r\n"));
  QuickReplies replies;
  LoadQuickReplies(QuickReplyFileToRead(own, ShippedQuickReplies()), replies);
  EXPECT_EQ(replies.first, std::vector<std::string>{"我自己的话"});
  EXPECT_TRUE(replies.second.empty());  // replaced whole, not mixed with the shipped lists
}

TEST(QuickReplies, PhraseButtonsOpenSwitchAndClose) {
  QuickReplies r;
  r.PressPhrase(1);
  EXPECT_TRUE(r.visible);
  EXPECT_EQ(r.shownList, 1);
  r.PressPhrase(2);
  EXPECT_TRUE(r.visible);
  EXPECT_EQ(r.shownList, 2);
  r.PressPhrase(2);
  EXPECT_FALSE(r.visible);
}

}  // namespace
}  // namespace tarvo
