// The side windows' widgets, offscreen: placed over the table, following
// their models, and turning clicks into model changes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <array>
#include <functional>

#include "view/layout.h"
#include "view/picture_tables.h"
#include "widgets/chat_windows.h"
#include "widgets/exit_dialog_windows.h"
#include "widgets/invalid_play_notice.h"
#include "widgets/player_card_window.h"
#include "widgets/ranking_window.h"
#include "widgets/score_window.h"
#include "widgets/settings_window.h"
#include "widgets/table_window.h"

namespace tarvo {
namespace {

// Shows a bare 1024 by 768 parent at (100, 40) for each test, so the side windows have a table to
// centre over.
class SideWidgetTest : public ::testing::Test {
 protected:
  SideWidgetTest() {
    table.setGeometry(100, 40, 1024, 768);
    table.show();
  }
  QPoint Centred(const QWidget& w) const {
    // Where a window of w's size would stand if centred over the table's current screen place.
    const ScreenPoint at = CentredOver(ScreenPlaceOf(&table), w.width(), w.height());
    return QPoint(at.x, at.y);
  }
  QWidget table;
  PictureCache pictures;
};

// The window must stay where it was first centred. After the table moves, hiding and showing it
// again must leave it at the old spot, not centre it over the table's new place.
TEST_F(SideWidgetTest, ScoreWindowIsCentredOnlyWhenCreated) {
  ScoreSheet model;
  model.Show(true);
  ScoreWindow w(&table, pictures, model);
  w.Sync();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.pos(), Centred(w));
  const QPoint first = w.pos();
  table.move(300, 200);  // the table moves between two hands
  model.Show(false);
  w.Sync();
  EXPECT_FALSE(w.isVisible());
  model.Show(true);
  w.Sync();
  EXPECT_EQ(w.pos(), first);
  EXPECT_NE(w.pos(), Centred(w));
}

TEST_F(SideWidgetTest, ScoreWindowListsCarryTheLinesAndTheColumnColour) {
  ScoreSheet model;
  // Lines are given for lists 1 and 5 only. List 1 must show two items, and list 5's text must
  // come through unchanged.
  model.State[1] = {"底分: 100", "倍数: 2"};
  model.State[5] = {"合计: +200"};
  model.SetColumnColor(1, 255);
  model.Show(true);
  ScoreWindow w(&table, pictures, model);
  w.Sync();
  ASSERT_EQ(w.List(1)->count(), 2);
  EXPECT_EQ(w.List(5)->item(0)->text(), QString::fromUtf8("合计: +200"));
  // After SetColumnColor(1, 255), the test expects red text in lists 1 and 5 and black text in
  // list 0.
  EXPECT_EQ(w.List(1)->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(w.List(5)->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(w.List(0)->palette().color(QPalette::Text), QColor(0, 0, 0));
}

TEST_F(SideWidgetTest, AClickOnEitherMarkHidesTheScoreWindow) {
  // Each mark gets a fresh model and window. One click must hide both and fire onChanged exactly
  // once.
  for (int mark : {0, 1}) {
    ScoreSheet model;
    model.Show(true);
    ScoreWindow w(&table, pictures, model);
    int changes = 0;
    w.onChanged = [&] { ++changes; };
    w.Sync();
    QTest::mouseClick(&w, Qt::LeftButton, {}, ScoreWindow::MarkArea(mark).center());
    EXPECT_FALSE(model.visible) << mark;
    EXPECT_FALSE(w.isVisible()) << mark;
    EXPECT_EQ(changes, 1);
  }
}

class RankingWidgetTest : public SideWidgetTest {
 protected:
  RankingWidgetTest() {
    // Three hands numbered 1 to 3, and four grade columns of three results each, one column per
    // player.
    model.Num = {"1", "2", "3"};
    model.Grade = {
        {{"120", "0", "-40"}, {"-60", "35", "0"}, {"-30", "-35", "80"}, {"-30", "0", "-40"}}};
    model.Show(true);
    w.Sync();
  }
  // Clicks the centre of a row in the list's viewport, where the items receive mouse events. The
  // double click follows the single one, as a person's would.
  void ClickRow(int list, int row, bool twice) {
    QListWidget* l = w.List(list);
    const QPoint at = l->visualItemRect(l->item(row)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
  }
  Ranking model;
  ScoreSheet score;
  RankingWindow w{&table, pictures, model, score};
};

TEST_F(RankingWidgetTest, ClickingGrade2SelectsTheSameRowInAllFiveLists) {
  ClickRow(3, 1, false);  // Grade(2)
  // Lists 0 to 4 are the number list and the four grade lists. A click in any of them moves the
  // current row of all five.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(w.List(k)->currentRow(), 1) << k;
  ClickRow(0, 2, false);  // Num
  for (int k = 0; k < 5; ++k) EXPECT_EQ(w.List(k)->currentRow(), 2) << k;
}

// Each player's total stands under that player's result list, the same
// way under each of the four.
TEST_F(RankingWidgetTest, EachTotalStandsUnderItsOwnResultList) {
  // Grabs the window before and after all four totals are set. Pixels that changed below the
  // lists, within each list's columns, show where that total was drawn.
  const QImage without = w.grab().toImage();
  model.sunScore = {"-888", "-888", "-888", "-888"};
  model.Touch();
  w.Sync();
  const QImage with = w.grab().toImage();
  const int below = w.List(1)->geometry().bottom() + 1;
  std::array<double, Ranking::kColumns> offset{};
  for (int i = 0; i < Ranking::kColumns; ++i) {
    const QRect list = w.List(i + 1)->geometry();
    int first = -1, last = -1;
    for (int x = list.left(); x <= list.right(); ++x)
      for (int y = below; y < w.height(); ++y)
        if (with.pixel(x, y) != without.pixel(x, y)) {
          if (first < 0) first = x;
          last = x;
        }
    ASSERT_GE(first, 0) << "no total under list " << i;
    // The centre of the changed pixels, measured from the list's left edge. For example, pixels
    // changed from x=110 to x=150 under a list at 100 give 30. All four offsets must agree within
    // one pixel.
    offset[i] = (first + last) / 2.0 - list.left();
  }
  for (int i = 1; i < Ranking::kColumns; ++i) EXPECT_NEAR(offset[i], offset[0], 1.0) << i;
}

TEST_F(RankingWidgetTest, DoubleClickShowsTheHandColouredAndInFront) {
  std::vector<int> shown;
  model.showRecord = [&](int hand) { shown.push_back(hand); };
  // Row 1 must be reported to showRecord as hand 2. The score sheet must colour only player 1's
  // column, become visible and be asked to come to the front at least once.
  ClickRow(1, 1, true);  // Grade(0), hand 2: players 0 and 3 have exactly 0
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), 2);
  EXPECT_EQ(score.columnColor, (std::array<uint32_t, 4>{0, 255, 0, 0}));
  EXPECT_TRUE(score.visible);
  EXPECT_GE(score.frontRequests, 1u);
}

TEST_F(SideWidgetTest, ExitDialogIsCentredEachTimeAndItsButtonsCallTheHooks) {
  ExitDialog model;
  int oks = 0;
  model.onOk = [&] { ++oks; };
  const PictureTables t = BuildPictureTables(1.0f);
  // Uses the dialog button pictures built at scale 1.0 for the OK and cancel faces.
  ExitDialogWindow w(&table, pictures, model, t.DialogButtonIds[0], t.DialogButtonIds[2]);
  model.Toggle(true, false);
  w.Sync();
  EXPECT_EQ(w.pos(), Centred(w));
  // Cancel hides the dialog without calling onOk.
  QTest::mouseClick(&w, Qt::LeftButton, {}, w.Buttons().cancel.center());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(oks, 0);
  // The table is moved while the dialog is hidden, so the reopened dialog must centre over the
  // table's new place.
  table.move(260, 120);
  model.Toggle(false, false);
  w.Sync();
  EXPECT_EQ(w.pos(), Centred(w));  // centred again, over the table's new place
  QTest::mouseClick(&w, Qt::LeftButton, {}, w.Buttons().ok.center());
  EXPECT_EQ(oks, 1);
  EXPECT_FALSE(model.visible);
}

TEST_F(SideWidgetTest, InvalidPlayNoticeClosesOnlyByItsMarks) {
  InvalidPlayNotice model;
  model.Show(true);
  InvalidPlayWindow w(&table, pictures, model);
  w.Sync();
  EXPECT_EQ(w.pos(), Centred(w));
  // The notice is expected to stay on top. A click on its text must leave it open, and only a
  // click on its mark closes it.
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(60, 40));  // on the words
  EXPECT_TRUE(model.visible);
  QTest::mouseClick(&w, Qt::LeftButton, {}, InvalidPlayWindow::MarkArea().center());
  EXPECT_FALSE(model.visible);
  EXPECT_FALSE(w.isVisible());
}

// The real table window with its side windows over it: where the keyboard is.
class KeyboardFocusTest : public ::testing::Test {
 protected:
  // Builds the table in order: surface, screen size, picture tables at the layout's scale, layout
  // before showing, window geometry, layout after showing, then the first sync and show.
  KeyboardFocusTest() {
    DefineTableSurface(surface);
    ApplyScreenSize(1024, 768, surface, layout);
    tables = BuildPictureTables(layout.ScaleX);
    LayoutBeforeShow(surface, layout, tables);
    window = std::make_unique<TableWindow>(surface, layout, pictures);
    window->ApplyGeometry();
    LayoutAfterShow(surface, layout, tables);
    window->Table()->Sync();
    window->show();
  }
  // The widget that currently receives key events in the application.
  static QWidget* Keyboard() { return QApplication::focusWidget(); }
  QWidget* Table() { return window->Table(); }
  QWidget* ChatLine() { return window->Table()->ChatLine(); }
  void ClickChatLine() { QTest::mouseClick(ChatLine(), Qt::LeftButton, {}, QPoint(5, 5)); }

  Surface surface;
  TableLayout layout;
  PictureTables tables;
  PictureCache pictures;
  std::unique_ptr<TableWindow> window;
};

TEST_F(KeyboardFocusTest, TheTableHasTheKeysAtStartAndTheChatLineWhenChosen) {
  // Waits until the table window is active, since focus only settles after that.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_EQ(Keyboard(), Table()) << "at start";
  ClickChatLine();
  EXPECT_EQ(Keyboard(), ChatLine()) << "clicked";
  // Tab moves the keys between the chat line and the table in both directions.
  QTest::keyClick(ChatLine(), Qt::Key_Tab);
  EXPECT_EQ(Keyboard(), Table()) << "Tab from the chat line";
  QTest::keyClick(Table(), Qt::Key_Tab);
  EXPECT_EQ(Keyboard(), ChatLine()) << "Tab from the table";
}

// A settings target whose options all read off and which ignores every change.
struct NoSwitches : SettingsTarget {
  bool IsOn(SettingOption) const override { return false; }
  void Set(SettingOption, bool) override {}
};

TEST_F(KeyboardFocusTest, AfterASideWindowClosesTheTableHasTheKeys) {
  NoSwitches switches;
  SoundSettings settings(switches, true);
  ScoreSheet score;
  Ranking ranking;
  ChatHistory history;
  QuickReplies replies;
  PlayerCard card;
  Players players;
  // The player card is opened for seat 1, so that seat needs a nickname.
  players.info[1].nickname = "Bo";
  QWidget* t = window.get();
  struct Side {
    const char* name;
    std::function<SideWindow*()> make;
    std::function<void(bool)> show;
    bool takesKeys;  // the player card never takes them
  };
  // Each entry builds one side window over the table window and opens or closes its model. The
  // player card's Open result is cast to void so that both branches of the conditional have the
  // same type.
  const Side sides[] = {
      {"settings", [&] { return new SettingsWindow(t, pictures, settings); },
       [&](bool on) { on ? settings.Open() : settings.Ok(); }, true},
      {"score", [&] { return new ScoreWindow(t, pictures, score); },
       [&](bool on) { score.Show(on); }, true},
      {"ranking", [&] { return new RankingWindow(t, pictures, ranking, score); },
       [&](bool on) { ranking.Show(on); }, true},
      {"chat history", [&] { return new ChatHistoryWindow(t, pictures, history, false); },
       [&](bool on) { history.Show(on); }, true},
      {"quick replies", [&] { return new QuickReplyWindow(t, pictures, replies, false); },
       [&](bool on) { on ? replies.PressPhrase(1) : replies.Hide(); }, true},
      {"player card", [&] { return new PlayerCardWindow(t, pictures, card); },
       [&](bool on) { on ? void(card.Open(1, players, {})) : card.Close(); }, false},
  };
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  for (const Side& side : sides) {
    SCOPED_TRACE(side.name);
    // Owned only for this round, so each side window is destroyed before the next one is built.
    std::unique_ptr<SideWindow> w(side.make());
    // Moves the keys to the chat line first, so returning them to the table after closing shows a
    // real move.
    if (side.takesKeys) ClickChatLine();  // the person was typing
    side.show(true);
    w->Sync();
    ASSERT_TRUE(w->isVisible());
    if (side.takesKeys) {
      // Activating the side window stands for clicking into it. The test waits until the system
      // reports its window as focused.
      w->activateWindow();  // clicked into, it has the keyboard
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return QGuiApplication::focusWindow() == w->windowHandle(); }, 2000));
    } else {
      EXPECT_EQ(Keyboard(), Table()) << "the card takes no keys";
    }
    side.show(false);
    w->Sync();
    ASSERT_FALSE(w->isVisible());
    // After closing, the keys must return to the table within two seconds and the table window
    // must be active again. On failure the message names the class holding the keys, or nobody.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Keyboard() == Table(); }, 2000))
        << "the keys are at " << (Keyboard() ? Keyboard()->metaObject()->className() : "nobody");
    EXPECT_TRUE(window->isActiveWindow());
  }
}

}  // namespace
}  // namespace tarvo
