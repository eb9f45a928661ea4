/*
 * Runs ChatInput against the table's real QLineEdit inside SurfaceWidget, wrapped by
 * ChatLineEditBox. Key and text-change callbacks are wired as in the client, and QTest sends real
 * Qt key events. Most tests use the counting pace, which never fires by itself. One test uses
 * ChatPaceTimer to show Enter coming back after its interval. ChatHistoryWindow is checked for
 * hiding on Alt then C.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "chat/chat_input.h"
#include "chat_fixture.h"
#include "protocol/messages.h"
#include "tests/link_rig.h"
#include "widgets/chat_line_box.h"
#include "widgets/chat_windows.h"
#include "widgets/surface_widget.h"

namespace tarvo {
namespace {

using test::kNames;

// The real chat line of the table, its keys and changes wired as in the client.
class ChatLineTest : public ::testing::Test, public testing::LinkRig<> {
 protected:
  ChatLineTest() {
    // Gives the surface its chat line text box element.
    s.Define(Ui::ChatLine, ElementKind::TextBox, 10, 10, 300, 20);
    test::SeatFourPlayers(state);
    // Keys and edits of the line reach ChatInput only through these two callbacks.
    widget.onChatKey = [this](int vk) { input.KeyDown(vk); };
    widget.onChatTextChanged = [this] { input.TextChanged(); };
    // Shown so QTest key clicks reach the line.
    widget.show();
  }
  QLineEdit* Line() { return widget.ChatLine(); }
  std::vector<ChatMsg> Sent() {
    std::vector<ChatMsg> sent;
    while (auto f = link.TakeSendFrame()) sent.push_back(ChatMsg::Decode(*f));
    return sent;
  }

  Surface s;
  PictureCache pictures;
  SurfaceWidget widget{s, pictures};
  ChatHistory history;
  ChatLineEditBox box{widget.ChatLine()};
  test::CountingPace pace;
  ChatInput input{state, link, history, box, pace};
};

TEST_F(ChatLineTest, EnterSendsAndASecondQuickEnterIsRefused) {
  QTest::keyClicks(Line(), "hi");
  QTest::keyClick(Line(), Qt::Key_Return);
  QTest::keyClicks(Line(), "more");
  // Refused: the counting pace has not been told it elapsed.
  QTest::keyClick(Line(), Qt::Key_Return);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, kNames[0] + "说道： hi");
  EXPECT_EQ(history.lines, std::vector<std::string>{kTooFastLine});
  EXPECT_TRUE(Line()->text().isEmpty());
}

TEST_F(ChatLineTest, OneBackspaceIntoTheAddressRemovesItWhole) {
  QTest::keyClicks(Line(), "hello");
  input.AddressPlayer(2);
  const QString prefix = QString::fromStdString("你对" + kNames[2] + "说 ：");
  EXPECT_EQ(Line()->text(), prefix + "hello");
  // Prefix and text are all single UTF-16 units, so the end equals text().size().
  EXPECT_EQ(Line()->cursorPosition(), Line()->text().size());
  // The cursor is put just after the prefix, so one Backspace reaches into the address.
  Line()->setCursorPosition(static_cast<int>(prefix.size()));
  QTest::keyClick(Line(), Qt::Key_Backspace);
  EXPECT_EQ(Line()->text(), QStringLiteral("hello"));
  // After the whole prefix goes, the cursor stays after "hello".
  EXPECT_EQ(Line()->cursorPosition(), 5);
  EXPECT_EQ(input.Target(), 0);
}

TEST_F(ChatLineTest, EnterWithOnlyTheAddressSendsNothing) {
  input.AddressPlayer(1);
  QTest::keyClick(Line(), Qt::Key_Return);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(pace.starts, 1);
}

TEST_F(ChatLineTest, ALineOfOnlySpacesIsNotSent) {
  for (bool fullWidth : {false, true}) {
    // Elapsed before each try, so only the blank check can stop the line.
    input.PaceElapsed();
    Line()->clear();
    if (fullWidth)
      Line()->insert(QStringLiteral("\u3000 "));  // as an input method commits it
    else
      QTest::keyClicks(Line(), "   ");
    QTest::keyClick(Line(), Qt::Key_Return);
    EXPECT_TRUE(Sent().empty()) << (fullWidth ? "full-width space" : "spaces");
  }
  input.PaceElapsed();
  QTest::keyClicks(Line(), " ok");
  QTest::keyClick(Line(), Qt::Key_Return);
  EXPECT_EQ(Sent().size(), 1u) << "the same line with a word goes out";
}

TEST_F(ChatLineTest, PaceTimerAllowsEnterAgainAfterItsInterval) {
  ChatInput* fired = nullptr;
  // The callback reads fired when the timer runs, so it can be set after paced exists.
  ChatPaceTimer timer([&] { fired->PaceElapsed(); });
  ChatInput paced{state, link, history, box, timer};
  fired = &paced;
  // Return now goes to paced rather than the fixture's input.
  widget.onChatKey = [&](int vk) { paced.KeyDown(vk); };
  QTest::keyClicks(Line(), "a");
  QTest::keyClick(Line(), Qt::Key_Return);
  EXPECT_FALSE(paced.MayEnter());
  // Allows three intervals before giving up.
  EXPECT_TRUE(QTest::qWaitFor([&] { return paced.MayEnter(); }, 3 * kChatPaceMs));
}

TEST(ChatHistoryWindowTest, ShowsTheLinesAndHidesWithAltThenC) {
  QWidget table;
  table.resize(800, 600);
  table.show();
  PictureCache pictures;
  ChatHistory history;
  history.Add("one");
  history.Add("two");
  // Show comes before Sync so the window opens visible.
  history.Show(true);
  ChatHistoryWindow window(&table, pictures, history, false);
  window.Sync();
  ASSERT_TRUE(window.isVisible());
  ASSERT_EQ(window.List()->count(), 2);
  EXPECT_EQ(window.List()->item(1)->text(), QStringLiteral("two"));
  // Alt and C as two separate clicks, not Alt held with C.
  QTest::keyClick(window.List(), Qt::Key_Alt);
  QTest::keyClick(window.List(), Qt::Key_C);
  EXPECT_FALSE(history.visible);
  EXPECT_FALSE(window.isVisible());
}

// Alt then C typed at the history window while it has the keyboard puts it
// away: its list takes the keys the window gets.
TEST(ChatHistoryWindowTest, AltThenCTypedAtTheActiveWindowHidesIt) {
  QWidget table;
  table.resize(800, 600);
  table.show();
  PictureCache pictures;
  ChatHistory history;
  history.Add("one");
  history.Show(true);
  ChatHistoryWindow window(&table, pictures, history, false);
  window.Sync();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Keys go where the keyboard is, as the window system sends them.
  QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Alt);
  QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_C, Qt::AltModifier);
  EXPECT_FALSE(history.visible);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace tarvo
