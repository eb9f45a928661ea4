/*
 * Drives ChatInput through FakeBox, which stands in for the chat line, a LinkRig link, a
 * ChatHistory and a pace timer that only counts starts. Box and input refer to each other: the
 * fixture points box.input at input before any key. Each test types, presses Enter or the send
 * button, or addresses a seat. It then decodes the frames queued on the link back into ChatMsg and
 * checks the text, target, box contents and pace starts.
 */
#include "chat/chat_input.h"

#include <gtest/gtest.h>

#include "chat_fixture.h"
#include "common/gbk.h"
#include "common/virtual_keys.h"
#include "protocol/messages.h"
#include "tests/link_rig.h"

namespace tarvo {
namespace {

using test::kNames;

// A text box that behaves as the real one does for these keys.
struct FakeBox : ChatLineBox {
  // Text is held as code points, so the caret counts characters, not UTF-8 bytes, which the
  // multi-byte prefix needs.
  std::u32string text;
  size_t caret = 0;
  ChatInput* input = nullptr;
  std::string Text() const override { return Utf8OfCodePoints(text); }
  void SetText(const std::string& utf8) override {
    const std::u32string next = CodePointsOfUtf8(utf8);
    // The caret moves to the end even when the text is unchanged, but TextChanged fires only on a
    // real change.
    caret = next.size();
    if (next == text) return;
    text = next;
    input->TextChanged();
  }
  size_t Caret() const override { return caret; }
  void SetCaret(size_t p) override { caret = p; }
  void Focus() override {}

  void Type(const std::string& utf8) {
    // KeyDown comes before the edit and TextChanged after it, the order ChatInput sees from a real
    // line. 0 stands for a key with no special handling here.
    input->KeyDown(0);
    const std::u32string add = CodePointsOfUtf8(utf8);
    text.insert(caret, add);
    caret += add.size();
    input->TextChanged();
  }
  void Backspace() {
    input->KeyDown(kVkBack);
    // Backspace at the start edits nothing, so no change is reported.
    if (caret == 0) return;
    text.erase(--caret, 1);
    input->TextChanged();
  }
  void Enter() { input->KeyDown(kVkReturn); }
};

class ChatInputTest : public ::testing::Test, public testing::LinkRig<> {
 protected:
  ChatInputTest() {
    test::SeatFourPlayers(state);
    box.input = &input;
  }
  // Drains every queued frame, so each call sees only what was sent since the last one; tests call
  // it to discard earlier frames.
  std::vector<ChatMsg> Sent() {
    std::vector<ChatMsg> sent;
    while (auto f = link.TakeSendFrame()) sent.push_back(ChatMsg::Decode(*f));
    return sent;
  }
  // The address prefix ChatInput is expected to put before the typed text for a view's nickname.
  std::string Prefix(int view) { return "你对" + kNames[view] + "说 ："; }

  ChatHistory history;
  FakeBox box;
  test::CountingPace pace;
  // Declared last, so state, link, history, box and pace are all built before ChatInput takes
  // references to them.
  ChatInput input{state, link, history, box, pace};
};

TEST_F(ChatInputTest, EnterSendsTheLineWithTheOwnName) {
  box.Type("hi");
  box.Enter();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, kNames[0] + "说道： hi");
  EXPECT_EQ(sent[0].sender, test::kLocalMask);
  EXPECT_EQ(sent[0].target, 0);
  EXPECT_EQ(box.Text(), "");
  EXPECT_EQ(pace.starts, 1);
}

TEST_F(ChatInputTest, SecondEnterWithinThePaceIsRefusedAndTheTextDropped) {
  box.Type("hi");
  box.Enter();
  Sent();
  box.Type("again");
  box.Enter();
  EXPECT_TRUE(Sent().empty());
  // The refused line is replaced by kTooFastLine in the history and nothing goes out.
  EXPECT_EQ(history.lines, std::vector<std::string>{kTooFastLine});
  EXPECT_EQ(box.Text(), "");
  // Once the pace timer fires, Enter sends again.
  input.PaceElapsed();
  box.Type("later");
  box.Enter();
  ASSERT_EQ(Sent().size(), 1u);
}

TEST_F(ChatInputTest, SendButtonDoesNotWaitForThePace) {
  box.Type("a");
  box.Enter();
  box.Type("b");
  // The button sends while the pace from the first Enter is still running.
  input.SendButton();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].text, kNames[0] + "说道： b");
}

TEST_F(ChatInputTest, AvatarAddressesTheLineToThatSeat) {
  box.Type("hello");
  input.AddressPlayer(2);
  EXPECT_EQ(box.Text(), Prefix(2) + "hello");
  EXPECT_EQ(box.Caret(), CodePointsOfUtf8(box.Text()).size());
  box.Enter();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, "hello");
  // The target is that view's seat mask, not the view number.
  EXPECT_EQ(sent[0].target, state.Seats[2].seatMask);
  EXPECT_EQ(input.Prefix(), "");
}

TEST_F(ChatInputTest, SecondAvatarReplacesTheAddressAndKeepsTheText) {
  box.Type("hello");
  input.AddressPlayer(2);
  input.AddressPlayer(3);
  EXPECT_EQ(box.Text(), Prefix(3) + "hello");
  EXPECT_EQ(input.Target(), state.Seats[3].seatMask);
}

TEST_F(ChatInputTest, AvatarWithoutPlayerOrLoginAddressesNobody) {
  state.PlayerInfo.info[1].nickname.clear();
  input.AddressPlayer(1);
  // View 1 has no nickname and view 0 is the local player, so neither is addressed; after logging
  // out, view 2 is refused too.
  input.AddressPlayer(0);
  state.LoggedIn = false;
  input.AddressPlayer(2);
  EXPECT_EQ(box.Text(), "");
  EXPECT_EQ(input.Prefix(), "");
}

TEST_F(ChatInputTest, BackspaceIntoThePrefixRemovesTheWholeAddress) {
  input.AddressPlayer(1);
  box.Type("hello");
  // The caret sits just after the prefix, so Backspace eats its last character and ChatInput then
  // drops the rest of the address.
  box.caret = CodePointsOfUtf8(Prefix(1)).size();
  box.Backspace();
  EXPECT_EQ(box.Text(), "hello");
  EXPECT_EQ(input.Prefix(), "");
  EXPECT_EQ(input.Target(), 0);
  box.Enter();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, kNames[0] + "说道： hello");
  EXPECT_EQ(sent[0].target, 0);
}

TEST_F(ChatInputTest, BackspaceInTheTypedTextKeepsTheAddress) {
  input.AddressPlayer(1);
  box.Type("hello");
  box.Backspace();
  EXPECT_EQ(box.Text(), Prefix(1) + "hell");
  EXPECT_EQ(input.Prefix(), Prefix(1));
}

TEST_F(ChatInputTest, EnterWithOnlyThePrefixSendsNothingButStartsThePace) {
  input.AddressPlayer(3);
  box.Enter();
  EXPECT_TRUE(Sent().empty());
  // An Enter with nothing to send still starts the pace, so the next Enter is refused.
  EXPECT_FALSE(input.MayEnter());
  EXPECT_EQ(pace.starts, 1);
}

// Empty, spaces, tabs and the full-width space of the input methods.
const char* const kBlankLines[] = {"", " ", "    ", "\t ", "\u3000", " \u3000 \t"};

TEST_F(ChatInputTest, BlankLinesAreNeverSentByAnyWay) {
  enum class Way { Enter, SendButton, QuickReply };
  for (Way way : {Way::Enter, Way::SendButton, Way::QuickReply})
    for (bool addressed : {false, true})
      for (const char* blank : kBlankLines) {
        SCOPED_TRACE(::testing::Message() << "way " << static_cast<int>(way) << " addressed "
                                          << addressed << " [" << blank << "]");
        // A fresh ChatInput per case keeps the pace started by one case from refusing the next.
        // The box is rewired to it and cleared first.
        ChatInput fresh{state, link, history, box, pace};
        box.input = &fresh;
        box.SetText({});
        if (addressed) fresh.AddressPlayer(2);
        if (way == Way::QuickReply) {
          fresh.SendQuickReply(blank);
        } else {
          box.Type(blank);
          way == Way::Enter ? box.Enter() : fresh.SendButton();
        }
        EXPECT_TRUE(Sent().empty());
      }
}

TEST_F(ChatInputTest, SpacesAroundWordsDoNotStopALine) {
  box.Type(" \u3000hi ");
  box.Enter();
  // Lets the second Enter through.
  input.PaceElapsed();
  input.AddressPlayer(1);
  box.Type("  yo");
  box.Enter();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  // Spaces inside the line are kept as typed after the name prefix.
  EXPECT_EQ(sent[0].text, kNames[0] + "说道：  \u3000hi ");
  // An addressed line carries no name prefix.
  EXPECT_EQ(sent[1].text, "  yo");
  EXPECT_EQ(sent[1].target, state.Seats[1].seatMask);
}

TEST_F(ChatInputTest, SpectatorsSendNothing) {
  state.Spectating = true;
  box.Type("hi");
  box.Enter();
  box.Type("hi");
  input.SendButton();
  input.SendQuickReply("ready");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ChatInputTest, QuickReplyGoesToTheAddressedPlayer) {
  input.AddressPlayer(1);
  input.SendQuickReply("快点吧");
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, "快点吧");
  EXPECT_EQ(sent[0].target, state.Seats[1].seatMask);
  EXPECT_EQ(box.Text(), "");
  EXPECT_EQ(input.Prefix(), "");
}

TEST_F(ChatInputTest, HistoryIsClearedPastItsLimitAtTheNextKey) {
  for (size_t n : {ChatHistory::kLineLimit, ChatHistory::kLineLimit + 1}) {
    history.lines.assign(n, "line");
    box.Type("x");
    // At exactly kLineLimit lines the history is kept; at one more it is emptied by the next key.
    EXPECT_EQ(history.lines.size(), n > ChatHistory::kLineLimit ? 0u : n) << n;
  }
}

}  // namespace
}  // namespace tarvo
