/*
 * Feeds ChatMsg frames through ReceivedChat and checks the history, the two-line message area on
 * the table surface, the blink task and the voice file callback. Messages are encoded and decoded
 * first, so the frame layout is tested as well. FilterChat, AddWrapped and VoiceFileName are also
 * checked directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "chat/chat_filter.h"
#include "chat/chat_wrap.h"
#include "chat/received_chat.h"
#include "chat/voice_line.h"
#include "chat_fixture.h"
#include "common/gbk.h"
#include "view/layout.h"

namespace tarvo {
namespace {

using test::kNames;

class ReceivedChatTest : public ::testing::Test {
 protected:
  ReceivedChatTest() {
    // The surface needs its table elements before Area can look up the message lines.
    DefineTableSurface(surface);
    test::SeatFourPlayers(state);
    // Voice file names are collected instead of played.
    chat.voiceLine = [this](const std::string& f) { voices.push_back(f); };
  }
  // Messages carry seat masks, so tests name a view and send that seat's mask.
  uint8_t MaskOf(int view) const { return state.Seats[view].seatMask; }
  // Through the real frame layout, as the dispatcher hands it on.
  void Receive(const ChatMsg& m) { chat.OnChat(ChatMsg::Decode(m.Encode())); }
  const std::vector<std::string>& Area(int item) {
    return surface.At(Ui::MessageLines, item).items;
  }

  TableState state;
  TickTasks tasks;
  Surface surface;
  ChatHistory history;
  ReceivedChat chat{state, tasks, surface, history};
  std::vector<std::string> voices;
};

TEST_F(ReceivedChatTest, NoticeIsShownAsSentWithoutFilterOrBlink) {
  const std::string text = "Ann: fuck 王八蛋";
  // Sender 0 is a notice: shown unfiltered and without blinking.
  Receive({.sender = 0, .text = text});
  EXPECT_EQ(history.lines, std::vector<std::string>{text});
  EXPECT_EQ(Area(0), std::vector<std::string>{text});
  EXPECT_EQ(state.BlinkCount, 0);
  EXPECT_FALSE(tasks.On(Task::Blink));
}

TEST_F(ReceivedChatTest, PlayerLineIsFilteredAndBlinksTheChatButton) {
  Receive({.sender = MaskOf(1), .text = "Bo说道： fuck 王八蛋!"});
  ASSERT_EQ(history.lines.size(), 1u);
  // Removing "fuck" and "王八蛋" leaves the spaces around them, hence two spaces before "!".
  EXPECT_EQ(history.lines[0], "Bo说道：  !");
  EXPECT_EQ(state.BlinkCount, 8);
  EXPECT_TRUE(tasks.On(Task::Blink));
  // The blink starts with its counter at 0.
  EXPECT_EQ(tasks.Counter(Task::Blink), 0);
}

// Lines that keep coming while nobody types (a flooding server or player):
// after every line the history holds at most its bound, and it holds the
// newest lines, the same as an unbounded history's last ones.
TEST_F(ReceivedChatTest, AFloodKeepsOnlyTheNewestLines) {
  std::vector<std::string> all;
  // Three times the bound, so the history fills and is trimmed well past its first overflow.
  for (size_t n = 0; n < 3 * ChatHistory::kKeptLines; ++n) {
    // Every seventh line long enough to wrap onto several.
    const std::string text =
        "notice " + std::to_string(n) + (n % 7 ? "" : " " + std::string(3 * kChatWrapColumns, 'w'));
    Receive({.sender = 0, .text = text});
    // The same wrapping into an unbounded vector gives the lines the history should end with.
    AddWrapped(all, text, kChatWrapColumns);
    ASSERT_LE(history.lines.size(), ChatHistory::kKeptLines) << n;
  }
  ASSERT_EQ(history.lines.size(), ChatHistory::kKeptLines);
  EXPECT_TRUE(std::equal(history.lines.begin(), history.lines.end(),
                         all.end() - static_cast<std::ptrdiff_t>(ChatHistory::kKeptLines)));
  // topIndex points at the newest line.
  EXPECT_EQ(history.topIndex, static_cast<int>(history.lines.size()) - 1);
}

TEST(ChatFilter, RemovesEveryOccurrenceCaseSensitively) {
  // Both lowercase copies go, even run together, while "SHIT" stays.
  EXPECT_EQ(FilterChat("shitshit a SHIT"), " a SHIT");
  // The longer form goes first: nothing of it is left behind.
  EXPECT_EQ(FilterChat("你这王八蛋"), "你这");
  EXPECT_EQ(FilterChat("你好"), "你好");
}

TEST_F(ReceivedChatTest, PrivateLinesNameBothAndShowTheLocalPlayerAsYou) {
  struct Case {
    int from, to;
    std::string shown;
  } cases[] = {
      {0, 2, "你对" + kNames[2] + "说道： hi 你"},
      {1, 0, kNames[1] + "对你说道： hi 你"},
      // Between two others the local name stays.
      {1, 3, kNames[1] + "对" + kNames[3] + "说道： hi Ann"},
  };
  for (const Case& c : cases) {
    // Cleared per case so each one checks a single line.
    history.Clear();
    // The local name in the text becomes 你 only when the local player is sender or target.
    Receive({.sender = MaskOf(c.from), .target = MaskOf(c.to), .text = "hi Ann"});
    EXPECT_EQ(history.lines, std::vector<std::string>{c.shown}) << c.from << "->" << c.to;
  }
}

TEST_F(ReceivedChatTest, OwnPublicLineShowsTheLocalNameAsYou) {
  Receive({.sender = MaskOf(0), .text = "Ann说道： ok"});
  EXPECT_EQ(history.lines, std::vector<std::string>{"你说道： ok"});
}

TEST_F(ReceivedChatTest, MessageAreaKeepsTheLastTwoLines) {
  // With no sender each line is a notice; area 0 holds the second-newest line and area 1 the
  // newest.
  for (const char* line : {"one", "two", "three"}) Receive({.text = line});
  EXPECT_EQ(Area(0), std::vector<std::string>{"two"});
  EXPECT_EQ(Area(1), std::vector<std::string>{"three"});
}

TEST_F(ReceivedChatTest, MessageAreaShowsAtMost45Characters) {
  const std::string longLine(60, 'x');
  Receive({.text = longLine});
  EXPECT_EQ(Area(0), std::vector<std::string>{longLine.substr(0, kMessageAreaChars)});
}

TEST_F(ReceivedChatTest, ZeroByteEndsTheText) {
  Frame f = ChatMsg{.text = "abcdefgh"}.Encode();
  // The frame's text starts at byte 16, so byte 20 is 'e' and the decoded text stops after "abcd".
  f[20] = 0;
  chat.OnChat(ChatMsg::Decode(f));
  EXPECT_EQ(history.lines, std::vector<std::string>{"abcd"});
}

TEST(AddWrapped, BreaksWhereTheColumnsRunOut) {
  // Each 中 takes two columns.
  std::u32string wide(30, U'中');
  struct Case {
    std::string text;
    size_t firstChars;  // the rest follows a space on the second line
  } cases[] = {
      {std::string(60, 'a'), 45},    // 44 columns full, the 45th kept
      {Utf8OfCodePoints(wide), 23},  // 22 double-width characters fill 44
      {std::string(20, 'a'), 20},    // fits: one line
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    AddWrapped(lines, c.text, kChatWrapColumns);
    const std::u32string all = CodePointsOfUtf8(c.text);
    std::vector<std::string> expected{Utf8OfCodePoints(all.substr(0, c.firstChars))};
    // These lengths give one line or two: 60 'a' split 45 + 15, 30 中 split 23 + 7.
    if (c.firstChars < all.size())
      expected.push_back(" " + Utf8OfCodePoints(all.substr(c.firstChars)));
    EXPECT_EQ(lines, expected) << c.text;
  }
}

TEST(AddWrapped, EveryLineAfterTheFirstStaysNearTheWidth) {
  std::vector<std::string> lines;
  AddWrapped(lines, std::string(200, 'b'), kChatWrapColumns);
  ASSERT_GT(lines.size(), 2u);
  std::string joined = lines[0];
  for (size_t i = 1; i < lines.size(); ++i) {
    // Each continuation starts with one space and, being ASCII, holds at most kChatWrapColumns + 1
    // bytes.
    ASSERT_EQ(lines[i][0], ' ');
    EXPECT_LE(lines[i].size(), static_cast<size_t>(kChatWrapColumns) + 1);
    // Dropping the leading spaces rebuilds the text, so wrapping loses no character.
    joined += lines[i].substr(1);
  }
  EXPECT_EQ(joined, std::string(200, 'b'));
}

TEST_F(ReceivedChatTest, VoiceLineOfAnotherPlayerNamesAFileInTheVoiceFolder) {
  PlayerRecord& bo = state.PlayerInfo.info[1];
  bo.voiceSet = "A";
  bo.voiceId = "07";
  bo.sex = 1;
  bo.voiceKind = 2;
  Receive({.sender = MaskOf(1),
           .voice = true,
           .voiceLetter = 'b',
           .voiceNumber = 12,
           .text = "Bo说道： hi"});
  // The parts appear in order: "A", "07", sex 1, kind 2, letter 'b', number 12.
  EXPECT_EQ(voices, std::vector<std::string>{"vA0712b12.wav"});
}

TEST_F(ReceivedChatTest, OwnLinesPlayNoVoice) {
  Receive({.sender = MaskOf(0), .voice = true, .voiceLetter = 'a', .voiceNumber = 1, .text = "x"});
  EXPECT_TRUE(voices.empty());
}

TEST_F(ReceivedChatTest, VoiceBytesThatLeaveTheFolderGiveNoFile) {
  struct Case {
    std::string voiceSet, voiceId;
    uint8_t letter;
  } cases[] = {
      {"..", "", 'a'}, {"a/b", "1", 'a'}, {"", "../x", 'a'}, {"A", "1", '/'},
      {"A", "1", '.'}, {"A", "1", '\\'},  {"A", "1", 0},     {"A", "中", 'a'},
  };
  for (const Case& c : cases) {
    PlayerRecord& bo = state.PlayerInfo.info[1];
    bo.voiceSet = c.voiceSet;
    bo.voiceId = c.voiceId;
    Receive({.sender = MaskOf(1),
             .voice = true,
             .voiceLetter = c.letter,
             .voiceNumber = 3,
             .text = "x"});
    // Each case is refused both by the direct call and on receipt, since voices stays empty.
    EXPECT_EQ(VoiceFileName(bo, c.letter, 3), "") << c.voiceSet << c.voiceId << c.letter;
  }
  EXPECT_TRUE(voices.empty());
  // A negative number would bring in a sign.
  PlayerRecord odd;
  // A negative sex would put a '-' into the name, so it gives "" too.
  odd.sex = -1;
  EXPECT_EQ(VoiceFileName(odd, 'a', 1), "");
}

}  // namespace
}  // namespace tarvo
