#include "view/hover.h"

#include <gtest/gtest.h>

#include "view/picture_ids.h"

namespace tarvo {
namespace {

class HoverTest : public ::testing::Test {
 protected:
  HoverTest() { LayOutTable(1024, 768, s, l, t); }
  void Over(const char* name, int i = 0) { hover.OnMouseMove(&s.At(name, i)); }
  int Picture(const char* name, int i = 0) { return s.At(name, i).picture; }

  Surface s;
  TableLayout l;
  PictureTables t;
  TableState state;
  HoverFeedback hover{s, t, l.buttons, state};
};

TEST_F(HoverTest, MenuButtonLightsAndIsRestoredByTheStripOrTheSurface) {
  Over("AnNiu", 3);
  EXPECT_EQ(Picture("AnNiu", 3), 159);  // settings, hover
  Over("AnNiu", 5);                     // straight onto another: the first stays lit
  EXPECT_EQ(Picture("AnNiu", 3), 159);
  EXPECT_EQ(Picture("AnNiu", 5), 163);
  Over("Nid", 0);  // a label is not a leave surface
  EXPECT_EQ(Picture("AnNiu", 3), 159);
  Over("imgDilan");
  EXPECT_EQ(Picture("AnNiu", 3), 158);
  EXPECT_EQ(Picture("AnNiu", 5), 162);
  Over("AnNiu", 0);
  EXPECT_EQ(Picture("AnNiu", 0), 151);
  hover.OnMouseMove(nullptr);  // the table surface
  EXPECT_EQ(Picture("AnNiu", 0), 150);
}

TEST_F(HoverTest, StartButtonShowsStartBeforeTheFirstHandAndContinueAfter) {
  Over("AnNiu", 2);
  EXPECT_EQ(Picture("AnNiu", 2), 155);  // entry 5
  hover.OnMouseMove(nullptr);
  EXPECT_EQ(Picture("AnNiu", 2), 154);
  state.GameCount = 1;
  Over("AnNiu", 2);
  EXPECT_EQ(Picture("AnNiu", 2), 157);  // entry 7, continue
  hover.OnMouseMove(nullptr);
  EXPECT_EQ(Picture("AnNiu", 2), 156);
  state.GameCount = 0;
  state.NotStarted = false;  // start pressed
  Over("AnNiu", 2);
  EXPECT_EQ(Picture("AnNiu", 2), 157);
}

TEST_F(HoverTest, ActionButtonsRestoreTheirOwnPictures) {
  const int hovers[9] = {179, 182, 185, 435, 188, 190, 192, 437, 185};
  const int normals[9] = {178, 181, 184, 434, 187, 189, 191, 436, 184};
  for (int i = 0; i <= 8; ++i) {
    Over("Operation", i);
    EXPECT_EQ(Picture("Operation", i), hovers[i]) << i;
  }
  Over("imgDilan");
  for (int i = 0; i <= 8; ++i) EXPECT_EQ(Picture("Operation", i), normals[i]) << i;
}

TEST_F(HoverTest, DeclineButtonRestoresThePassPicture) {
  Over("Operation", 8);
  hover.OnMouseMove(nullptr);
  EXPECT_EQ(Picture("Operation", 8), 184);
  EXPECT_FALSE(l.buttons.actionHover[8]);
}

TEST_F(HoverTest, PhraseButtonsLeaveOverTheLocationStrip) {
  Over("imgword1");
  Over("imgword2");
  EXPECT_EQ(Picture("imgword1"), 518);
  EXPECT_EQ(Picture("imgword2"), 519);
  hover.OnMouseMove(nullptr);  // the surface does not restore phrases
  EXPECT_EQ(Picture("imgword1"), 518);
  Over("imgLocation");
  EXPECT_EQ(Picture("imgword1"), 516);
  EXPECT_EQ(Picture("imgword2"), 517);
}

TEST_F(HoverTest, AvatarsOpenAndStripsCloseThePlayerCard) {
  std::vector<int> opened;
  int closed = 0;
  hover.openInfo = [&](int v) { opened.push_back(v); };
  hover.closeInfo = [&] { ++closed; };
  Over("Tou", 2);
  Over("imgDinglan");
  Over("imgDilan");
  hover.OnMouseMove(nullptr);
  EXPECT_EQ(opened, std::vector<int>{2});
  EXPECT_EQ(closed, 3);
}

TEST(FrameButtonsTest, HoverOnFirstMovePressedOnDownNormalAfterLeaving) {
  ButtonFlags flags;
  FrameButtons f(pic::kCloseNormal, pic::kMinNormal, flags);
  f.MoveOver(f.close);
  EXPECT_EQ(f.close.picture, pic::kCloseNormal + 1);
  f.close.MouseDown();
  EXPECT_EQ(f.close.picture, pic::kCloseNormal + 2);
  f.MoveOver(f.close);  // not the first move: stays pressed
  EXPECT_EQ(f.close.picture, pic::kCloseNormal + 2);
  f.close.MouseUp();
  EXPECT_EQ(f.close.picture, pic::kCloseNormal + 1);
  f.MoveAway();
  EXPECT_EQ(f.close.picture, pic::kCloseNormal);
  EXPECT_EQ(f.minimise.picture, pic::kMinNormal);
  EXPECT_TRUE(flags.frameHover);
}

TEST(WindowRestore, EndsTheHiddenState) {
  TableState s;
  s.WindowHidden = s.ShortTurns = s.AutoOn = true;
  s.TurnSeconds = 0;
  s.SavedTurnSeconds = 20;
  s.TimeoutCount = 3;
  EndHiddenState(s);
  EXPECT_FALSE(s.WindowHidden || s.ShortTurns || s.AutoOn);
  EXPECT_EQ(s.TurnSeconds, 20);
  EXPECT_EQ(s.TimeoutCount, 0);
  s.AutoOn = true;
  s.TimeoutCount = 2;
  EndHiddenState(s);  // not hidden: only the time-outs are forgiven
  EXPECT_TRUE(s.AutoOn);
  EXPECT_EQ(s.TimeoutCount, 0);
}

}  // namespace
}  // namespace tarvo
