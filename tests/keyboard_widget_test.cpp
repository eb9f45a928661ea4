// Play by keys through the real table widget, offscreen: key events on the
// surface widget reach the real input and game flow; the chat line keeps
// its typing.

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "flow_fixture.h"
#include "widgets/surface_widget.h"

namespace tarvo {
namespace {

using testing::FlowTable;

struct KeyedWidget : ::testing::Test {
  KeyedWidget() {
    f.SeatAll();
    f.Deal("3 5 6 7 9 J K");
    widget.SetEvents(&f.input);
    widget.Sync();
    widget.show();
    widget.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&widget));
    widget.setFocus();
  }
  // As the window does at every sync.
  void Synced() {
    f.input.Keyboard().Follow();
    widget.Sync();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(&widget, key, mods);
    Synced();
  }
  void Keys(std::initializer_list<Qt::Key> keys) {
    for (Qt::Key k : keys) Key(k);
  }
  int Focus() { return f.input.Keyboard().FocusedSlot(); }
  QRect MarkPlace() {
    const Element& m = f.s.At(Ui::KeyMark);
    return QRect(m.left, m.top, m.width, m.height);
  }

  FlowTable f;
  PictureCache pictures;
  SurfaceWidget widget{f.s, pictures};
};

TEST_F(KeyedWidget, AWholeTurnByKeysAlone) {
  f.LocalTurn(3, kPhaseTurn, "5", kSingle);
  const QImage before = widget.grab().toImage();
  Keys({Qt::Key_Right, Qt::Key_Right, Qt::Key_Right});
  ASSERT_EQ(Focus(), 2);
  // The mark is painted: the table above the focused card changed.
  const QImage marked = widget.grab().toImage();
  const QPoint tip = MarkPlace().center();
  EXPECT_NE(before.pixel(tip), marked.pixel(tip));
  const int second = CardIdOf(f.HandCard(2)), fourth = CardIdOf(f.HandCard(4));
  Keys({Qt::Key_Up, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space, Qt::Key_Left, Qt::Key_Down});
  EXPECT_EQ(f.RaisedSlots(), (std::vector<int>{2, 4}));
  Keys({Qt::Key_Left, Qt::Key_Down});  // the first raised down again
  EXPECT_EQ(f.RaisedSlots(), std::vector<int>{4});
  Key(Qt::Key_Return);
  auto sent = f.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, Cmd::Play);
  EXPECT_EQ(sent[0].play.answer, PlayAnswer::Play);
  EXPECT_EQ(sent[0].play.cardIds, std::vector<uint8_t>{static_cast<uint8_t>(fourth)});
  EXPECT_NE(second, fourth);
  EXPECT_EQ(f.HandCount(), 6);
}

TEST_F(KeyedWidget, TheMarkFollowsTheHandWhenCardsLeaveIt) {
  f.LocalTurn(3, kPhaseNewTrick);  // a lead: the last card, the lowest, will do
  Keys({Qt::Key_End, Qt::Key_Up});
  const QRect atLast = MarkPlace();
  Key(Qt::Key_Enter);  // the keypad's Enter plays too
  ASSERT_EQ(f.Sent().size(), 1u);
  ASSERT_EQ(f.HandCount(), 6);
  EXPECT_EQ(Focus(), 5);
  const Element& last = f.HandPicture(5);
  const QRect mark = MarkPlace();
  EXPECT_TRUE(f.s.At(Ui::KeyMark).visible);
  EXPECT_GE(mark.left(), last.left);
  EXPECT_LE(mark.right(), last.left + last.width);
  EXPECT_LT(mark.bottom(), last.top);
  EXPECT_NE(mark, atLast) << "the hand closed up";
}

TEST_F(KeyedWidget, TypingInTheChatLineMovesNoMarkAndPlaysNothing) {
  f.LocalTurn(3, kPhaseTurn, "5", kSingle);
  Keys({Qt::Key_Right, Qt::Key_Right, Qt::Key_Up});
  ASSERT_EQ(f.RaisedSlots(), std::vector<int>{1});
  QLineEdit* chat = widget.ChatLine();
  chat->setFocus();
  ASSERT_TRUE(chat->hasFocus());
  QTest::keyClicks(chat, "hp s");
  for (Qt::Key k : {Qt::Key_Left, Qt::Key_Home, Qt::Key_End, Qt::Key_Right, Qt::Key_Up,
                    Qt::Key_Down, Qt::Key_Space, Qt::Key_Return}) {
    QTest::keyClick(chat, k);
    Synced();
  }
  EXPECT_EQ(chat->text(), QStringLiteral("hp s "));
  EXPECT_EQ(Focus(), 1);
  EXPECT_EQ(f.RaisedSlots(), std::vector<int>{1});
  EXPECT_TRUE(f.Sent().empty()) << "Enter in the chat line plays nothing";
  EXPECT_EQ(f.events.Count("hint"), 0);
}

TEST_F(KeyedWidget, EscapeF1AndAltCKeepTheirMeaning) {
  Keys({Qt::Key_Right, Qt::Key_Right});
  Key(Qt::Key_Escape);
  Key(Qt::Key_Alt);
  Key(Qt::Key_C, Qt::AltModifier);
  Key(Qt::Key_F1);
  EXPECT_EQ(f.side.calls, (std::vector<std::string>{"ToggleExitDialog", "ShowChatHistory",
                                                    "CloseSideWindows", "MinimizeTableAndLobby"}));
  EXPECT_EQ(Focus(), 1);
  EXPECT_TRUE(f.RaisedSlots().empty());
}

// F1 typed in the chat line is the chat line's hide key, wired as the client
// wires it: it acts once, hiding the side windows (from the chat line they
// are hidden, not unloaded) and minimising the table and the lobby once.
TEST_F(KeyedWidget, F1TypedInTheChatLineActsOnce) {
  widget.onChatKey = [this](int vk) { f.input.Keys().KeyDown(KeyTarget::ChatLine, vk); };
  QLineEdit* chat = widget.ChatLine();
  chat->setFocus();
  ASSERT_TRUE(chat->hasFocus());
  QTest::keyClick(chat, Qt::Key_F1);
  Synced();
  EXPECT_EQ(f.side.calls, (std::vector<std::string>{"CloseSideWindows", "MinimizeTableAndLobby"}));
  EXPECT_EQ(f.side.closedFrom, std::vector<KeyTarget>{KeyTarget::ChatLine});
  EXPECT_TRUE(f.state.WindowHidden);
}

TEST_F(KeyedWidget, TheButtonsTellTheirKeys) {
  struct Case {
    uint8_t phase;
    uint8_t option;
    std::vector<Action> shown;
  };
  for (const Case& c :
       {Case{2, kOptionNone, {Action::Play, Action::Hint, Action::Pass, Action::Sort}},
        Case{2, kOptionFork, {Action::Fork}}, Case{0, kOptionFork, {Action::Fork, Action::Decline}},
        Case{0, 2, {Action::Hook, Action::Decline}}}) {
    f.Feed(testing::Turn(f.Mask(3), f.Mask(0), c.phase, "5", kSingle, c.option));
    Synced();
    for (Action a : c.shown) {
      const Element& b = f.s.At(a);
      ASSERT_TRUE(b.visible) << static_cast<int>(a);
      const QPoint at(b.left + b.width / 2, b.top + b.height / 2);
      QHelpEvent help(QEvent::ToolTip, at, widget.mapToGlobal(at));
      QApplication::sendEvent(&widget, &help);
      EXPECT_EQ(QToolTip::text().toStdString(), b.tip) << static_cast<int>(a);
      EXPECT_FALSE(b.tip.empty());
    }
  }
}

}  // namespace
}  // namespace tarvo
