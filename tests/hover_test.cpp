/*
 * Tests hover feedback on the laid-out table. A 1024×768 layout fills a Surface, and HoverFeedback
 * receives each element under the mouse, or nullptr for the table surface, through OnMouseMove.
 * Hovering swaps in a hover picture, and only certain surfaces restore the normal picture, each
 * for its own group of buttons. FrameButtons is tested on its own: the normal picture plus 1 is
 * hover and plus 2 is pressed.
 */
#include "view/hover.h"

#include <gtest/gtest.h>

#include "view/picture_ids.h"

namespace tarvo {
namespace {

class HoverTest : public ::testing::Test {
 protected:
  // Each test starts from a fresh layout of s, l and t.
  HoverTest() { LayOutTable(1024, 768, s, l, t); }
  template <typename... Handle>
  void Over(Handle... handle) {
    hover.OnMouseMove(&s.At(handle...));
  }
  template <typename... Handle>
  int Picture(Handle... handle) {
    return s.At(handle...).picture;
  }

  Surface s;
  TableLayout l;
  PictureTables t;
  TableState state;
  // Declared last, so the members it holds are already constructed when it is.
  HoverFeedback hover{s, t, l.buttons, state};
};

TEST_F(HoverTest, MenuButtonLightsAndIsRestoredByTheStripOrTheSurface) {
  Over(Menu::Settings);
  EXPECT_EQ(Picture(Menu::Settings), 159);  // settings, hover
  // Hover pictures are one above the normal ones, for example 159 over 158.
  Over(Menu::Records);                      // straight onto another: the first stays lit
  EXPECT_EQ(Picture(Menu::Settings), 159);
  EXPECT_EQ(Picture(Menu::Records), 163);
  Over(Ui::Nickname, 0);  // a label is not a leave surface
  // The bottom strip restores every lit menu button at once.
  EXPECT_EQ(Picture(Menu::Settings), 159);
  Over(Ui::BottomStrip);
  EXPECT_EQ(Picture(Menu::Settings), 158);
  EXPECT_EQ(Picture(Menu::Records), 162);
  Over(Menu::Send);
  EXPECT_EQ(Picture(Menu::Send), 151);
  // The table surface restores the lit menu button.
  hover.OnMouseMove(nullptr);  // the table surface
  EXPECT_EQ(Picture(Menu::Send), 150);
}

TEST_F(HoverTest, StartButtonShowsStartBeforeTheFirstHandAndContinueAfter) {
  Over(Menu::Start);
  EXPECT_EQ(Picture(Menu::Start), 155);  // entry 5
  hover.OnMouseMove(nullptr);
  EXPECT_EQ(Picture(Menu::Start), 154);
  state.GameCount = 1;
  Over(Menu::Start);
  // Once a game has been played, or start has been pressed (below), the start button shows the
  // continue pictures 156 and 157 instead of 154 and 155.
  EXPECT_EQ(Picture(Menu::Start), 157);  // entry 7, continue
  hover.OnMouseMove(nullptr);
  EXPECT_EQ(Picture(Menu::Start), 156);
  state.GameCount = 0;
  state.NotStarted = false;  // start pressed
  Over(Menu::Start);
  EXPECT_EQ(Picture(Menu::Start), 157);
}

TEST_F(HoverTest, ActionButtonsRestoreTheirOwnPictures) {
  const int hovers[9] = {179, 182, 185, 435, 188, 190, 192, 437, 185};
  // Index 8 shares its pictures with index 2.
  const int normals[9] = {178, 181, 184, 434, 187, 189, 191, 436, 184};
  for (int i = 0; i <= 8; ++i) {
    Over(Ui::ActionButtons, i);
    EXPECT_EQ(Picture(Ui::ActionButtons, i), hovers[i]) << i;
  }
  Over(Ui::BottomStrip);
  for (int i = 0; i <= 8; ++i) EXPECT_EQ(Picture(Ui::ActionButtons, i), normals[i]) << i;
}

TEST_F(HoverTest, DeclineButtonRestoresThePassPicture) {
  Over(Action::Decline);
  hover.OnMouseMove(nullptr);
  EXPECT_EQ(Picture(Action::Decline), 184);
  // Leaving also clears the button's hover flag.
  EXPECT_FALSE(l.buttons.actionHover[Action::Decline]);
}

TEST_F(HoverTest, PhraseButtonsLeaveOverTheLocationStrip) {
  Over(Ui::QuickReply1);
  Over(Ui::QuickReply2);
  EXPECT_EQ(Picture(Ui::QuickReply1), 518);
  EXPECT_EQ(Picture(Ui::QuickReply2), 519);
  // Phrase buttons keep their hover picture over the table surface; only the location strip
  // restores them to 516 and 517.
  hover.OnMouseMove(nullptr);  // the surface does not restore phrases
  EXPECT_EQ(Picture(Ui::QuickReply1), 518);
  Over(Ui::LocationStrip);
  EXPECT_EQ(Picture(Ui::QuickReply1), 516);
  EXPECT_EQ(Picture(Ui::QuickReply2), 517);
}

TEST_F(HoverTest, AvatarsOpenAndStripsCloseThePlayerCard) {
  std::vector<int> opened;
  int closed = 0;
  hover.openInfo = [&](int v) { opened.push_back(v); };
  hover.closeInfo = [&] { ++closed; };
  Over(Ui::Avatar, 2);
  Over(Ui::TopStrip);
  Over(Ui::BottomStrip);
  hover.OnMouseMove(nullptr);
  EXPECT_EQ(opened, std::vector<int>{2});
  // One open for avatar 2; the top strip, the bottom strip and the surface each close it, giving
  // 3.
  EXPECT_EQ(closed, 3);
}

TEST(FrameButtonsTest, HoverOnFirstMovePressedOnDownNormalAfterLeaving) {
  ButtonFlags flags;
  FrameButtons f(pic::kCloseNormal, pic::kMinNormal, flags);
  f.MoveOver(f.close);
  EXPECT_EQ(f.close.picture, pic::kCloseNormal + 1);
  f.close.MouseDown();
  EXPECT_EQ(f.close.picture, pic::kCloseNormal + 2);
  // While the button is pressed, a move over it keeps the pressed picture.
  f.MoveOver(f.close);  // not the first move: stays pressed
  EXPECT_EQ(f.close.picture, pic::kCloseNormal + 2);
  f.close.MouseUp();
  EXPECT_EQ(f.close.picture, pic::kCloseNormal + 1);
  f.MoveAway();
  // Leaving restores the normal picture of both frame buttons.
  EXPECT_EQ(f.close.picture, pic::kCloseNormal);
  EXPECT_EQ(f.minimise.picture, pic::kMinNormal);
  EXPECT_TRUE(flags.frameHover);
}

}  // namespace
}  // namespace tarvo
