#include "view/layout.h"

#include <gtest/gtest.h>

#include "view/picture_ids.h"
#include "view/window_frame.h"

namespace tarvo {
namespace {

struct Table {
  Surface s;
  TableLayout l;
  PictureTables t;
  explicit Table(int w, int h) { LayOutTable(w, h, s, l, t); }
  template <typename... Handle>
  std::array<int, 4> Rect(Handle... handle) {
    const Element& e = s.At(handle...);
    return {e.left, e.top, e.width, e.height};
  }
};

TEST(ScreenSize, FourScreens) {
  struct Case {
    int w, h;
    float scale;
    bool frame;
    TwipsRect window, pic1;
    int surfaceW, surfaceH;
  } cases[] = {
      {1024, 768, 1.0f, false, {0, 0, 15360, 11520}, {0, 0, 15360, 11520}, 1024, 768},
      {1280, 1024, 1.0f, true, {0, 0, 15616, 11940}, {120, 300, 15376, 11520}, 1025, 768},
      {1280, 720, kReducedScale, true, {0, 0, 15616, 10800}, {120, 0, 15376, 10800}, 1025, 720},
      {800, 600, kReducedScale, false, {0, 0, 12000, 9000}, {0, 0, 12000, 9000}, 800, 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Table t(c.w, c.h);
    const WindowGeometry& g = t.l.geometry;
    EXPECT_EQ(t.l.ScaleX, c.scale);
    EXPECT_EQ(t.l.ScaleY, c.scale);
    EXPECT_EQ(g.framePainted, c.frame);
    EXPECT_EQ((std::array{g.window.left, g.window.top, g.window.width, g.window.height}),
              (std::array{c.window.left, c.window.top, c.window.width, c.window.height}));
    EXPECT_EQ((std::array{g.pic1.left, g.pic1.top, g.pic1.width, g.pic1.height}),
              (std::array{c.pic1.left, c.pic1.top, c.pic1.width, c.pic1.height}));
    EXPECT_EQ(t.s.width, c.surfaceW);
    EXPECT_EQ(t.s.height, c.surfaceH);
    // The bottom strip sits on the bottom of the surface in both scales.
    const Element& bottom = t.s.At(Ui::imgDilan);
    EXPECT_EQ(bottom.top + bottom.height, c.surfaceH);
  }
}

TEST(ScreenSize, ReducedScaleSwapsTheBackgroundAndShrinksTheStrips) {
  Table small(800, 600);
  EXPECT_EQ(small.s.picture, pic::kTableSmall);
  EXPECT_EQ(small.Rect(Ui::imgDilan), (std::array{0, 600 - 91, 800, 91}));
  EXPECT_EQ(small.Rect(Ui::imgDinglan), (std::array{0, 0, 800, 75}));
  EXPECT_TRUE(small.s.At(Ui::imgDilan).stretch);
  EXPECT_EQ(small.s.At(Ui::Sysmsg, 0).fontSize, 8);
  Table full(1024, 768);
  EXPECT_EQ(full.s.picture, pic::kTableGreen);
  EXPECT_EQ(full.Rect(Ui::imgDilan), (std::array{0, 651, 1024, 117}));
}

TEST(Layout, FullScaleSeatPanelsAndMarks) {
  Table t(1024, 768);
  EXPECT_EQ(t.Rect(Ui::Tou, 0), (std::array{10, 668, 85, 90}));
  EXPECT_EQ(t.Rect(Ui::Tou, 1), (std::array{7, 15, 70, 62}));
  EXPECT_EQ(t.Rect(Ui::Tou, 2), (std::array{350, 15, 70, 62}));
  EXPECT_EQ(t.Rect(Ui::Tou, 3), (std::array{693, 15, 70, 62}));
  EXPECT_EQ(t.Rect(Ui::Nid, 3), (std::array{852, 15, 161, 25}));
  EXPECT_EQ(t.Rect(Ui::Level, 2), (std::array{509, 64, 161, 17}));
  EXPECT_EQ(t.Rect(Ui::OK, 3), (std::array{900, 280, 70, 29}));
  EXPECT_EQ(t.Rect(Ui::first, 2), (std::array{460, 88, 70, 29}));
  EXPECT_FALSE(t.s.At(Ui::OK, 1).visible);
  EXPECT_TRUE(t.s.At(Ui::Tou, 3).visible);
  // The top bubble hangs off the lower right of the top avatar.
  EXPECT_EQ(t.s.At(Ui::Speak, 2).left, 350 + 56);
  EXPECT_EQ(t.s.At(Ui::Speak, 2).top, 15 + 50);
  EXPECT_EQ(t.Rect(Ui::LbpaiNum, 3), (std::array{704, 96, 97, 25}));
  EXPECT_EQ(t.Rect(Ui::shanImage, 1), (std::array{410, 92, 200, 200}));
}

TEST(Layout, MenuButtonsFormAGridAndStartIsLocked) {
  Table t(1024, 768);
  const int expected[9][2] = {{573, 730}, {648, 699}, {718, 699}, {788, 699}, {858, 699},
                              {648, 731}, {718, 731}, {788, 731}, {858, 731}};
  for (int i = 0; i <= 8; ++i) {
    SCOPED_TRACE(i);
    const Element& b = t.s.At(Ui::AnNiu, i);
    EXPECT_EQ(b.left, expected[i][0]);
    EXPECT_EQ(b.top, expected[i][1]);
    EXPECT_EQ(b.width, i == 0 ? 50 : 60);
    EXPECT_EQ(b.height, 30);
    EXPECT_EQ(b.picture, 150 + (i < 3 ? 2 * i : 2 * i + 2));
    EXPECT_EQ(t.l.buttons.menuLock[i], i == 2);
  }
}

TEST(Layout, ActionButtons) {
  Table t(1024, 768);
  const int lefts[4] = {400, 478, 556, 634};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(t.Rect(Ui::Operation, i), (std::array{lefts[i], 470, 60, 40}));
  EXPECT_EQ(t.Rect(Action::Hook), (std::array{520, 470, 60, 40}));
  EXPECT_EQ(t.Rect(Action::Decline), (std::array{440, 470, 60, 40}));
  EXPECT_EQ(t.Rect(Action::Sort), (std::array{1024 - 62 - 10, 654 - 50, 62, 25}));
  EXPECT_EQ(t.Rect(Action::PreviousTrick), (std::array{952, 654 - 75, 62, 25}));
  EXPECT_EQ(t.Rect(Action::Restore), t.Rect(Action::PreviousTrick));
  const int pictures[9] = {178, 181, 184, 434, 187, 189, 191, 436, 184};
  for (int i = 0; i <= 8; ++i) {
    const Element& b = t.s.At(Ui::Operation, i);
    EXPECT_EQ(b.picture, pictures[i]) << i;
    EXPECT_FALSE(b.visible);
    EXPECT_FALSE(b.enabled);
  }
}

TEST(Layout, TimerMessagesChatAndLogo) {
  Table t(1024, 768);
  EXPECT_EQ(t.Rect(Ui::Time_Img), (std::array{920, 778, 81, 38}));
  EXPECT_EQ(t.Rect(Ui::Number), (std::array{968, 783, 24, 24}));
  EXPECT_EQ(t.Rect(Ui::Sysmsg, 0), (std::array{312, 696, 281, 13}));
  EXPECT_EQ(t.Rect(Ui::Sysmsg, 1), (std::array{312, 709, 281, 13}));
  EXPECT_EQ(t.Rect(Ui::Lbchat), (std::array{594, 695, 25, 33}));
  EXPECT_EQ(t.Rect(Ui::Chat), (std::array{312, 732, 250, 33}));
  EXPECT_EQ(t.Rect(Ui::Bird), (std::array{936, 680, 82, 80}));
  EXPECT_EQ(t.Rect(Ui::WebBrowser1), (std::array{938, 682, 82, 80}));
  EXPECT_EQ(t.l.HandLeft, 300);
  EXPECT_EQ(t.l.DeckX, 800);
  EXPECT_EQ(t.l.fanSizes[13].width, 209);
  EXPECT_EQ(t.s.Count(Ui::cardImage3), 14);
  EXPECT_EQ(t.Rect(Ui::cardImage0, 13)[2], 90);
  EXPECT_EQ(t.Rect(Ui::cardImage2, 5)[3], 108);
}

TEST(Layout, ReducedScaleNumbers) {
  Table t(800, 600);
  EXPECT_EQ(t.Rect(Ui::Tou, 0), (std::array{8, 522, 66, 70}));
  EXPECT_EQ(t.Rect(Menu::Send), (std::array{448, 570, 39, 23}));
  EXPECT_EQ(t.Rect(Menu::Start)[0], 506 + 55);
  EXPECT_EQ(t.s.At(Action::Play).left, 313);
  EXPECT_EQ(t.s.At(Action::Hint).left, 374);
  EXPECT_EQ(t.s.At(Action::Fork).left, 496);
  EXPECT_EQ(t.Rect(Ui::Time_Img), (std::array{719, 608, 63, 30}));
  EXPECT_EQ(t.s.At(Ui::Number).fontSize, 12);
  EXPECT_EQ(t.Rect(Ui::Sysmsg, 0), (std::array{244, 542, 220, 10}));
  EXPECT_EQ(t.Rect(Ui::Sysmsg, 1)[1], 552);
  EXPECT_EQ(t.Rect(Ui::Chat), (std::array{244, 572, 195, 25}));
  EXPECT_EQ(t.l.HandLeft, 234);
  EXPECT_EQ(t.l.DeckX, 625);
  EXPECT_EQ(t.s.At(Ui::Level, 0).fontSize, 8);
  EXPECT_EQ(t.s.At(Ui::Cash, 2).fontSize, 8);
  EXPECT_EQ(t.s.At(Ui::LbpaiNum, 1).fontSize, 10);
  EXPECT_EQ(t.s.At(Menu::Chat).picture, 283);
}

TEST(WindowFrame, PiecesFollowTheWindowSize) {
  WindowFrame f = BuildWindowFrame(15616, 11940);
  EXPECT_EQ(f.pieces[1].window.width, 15616 - 240);
  EXPECT_EQ(f.pieces[2].window.left, 15616 - 120);
  EXPECT_EQ(f.pieces[4].window.height, 11940 - 420);
  EXPECT_EQ(f.pieces[7].skin.top, 3180);
  EXPECT_EQ(f.close.left, 15616 - 240 - 70);
  EXPECT_EQ(f.minimise.left, f.close.left - 240 - 30);
  EXPECT_EQ(f.dragStrip.width, f.minimise.left - 290);
  EXPECT_EQ(f.dragStrip.height, 290);
}

TEST(Surface, CreatedItemsCopyItemZeroHidden) {
  Surface s;
  Element& e = s.Define(Ui::cardImage1, ElementKind::Picture, 5, 6, 80, 108);
  e.stretch = true;
  Element& copy = s.Create(Ui::cardImage1, 3);
  EXPECT_EQ(copy.index, 3);
  EXPECT_EQ(copy.width, 80);
  EXPECT_TRUE(copy.stretch);
  EXPECT_FALSE(copy.visible);
  EXPECT_EQ(s.Count(Ui::cardImage1), 4);
  EXPECT_EQ(s.Find(Ui::cardImage1, 2), nullptr);
}

TEST(Surface, HitTestTakesTheFrontmostVisibleEnabledElement) {
  Surface s;
  Element& back = s.Define(Ui::pic3, ElementKind::Picture, 0, 0, 100, 100);
  Element& front = s.Define(Ui::pic4, ElementKind::Picture, 50, 50, 100, 100);
  EXPECT_EQ(s.HitTest(60, 60), &front);
  s.SendToBack(front);
  EXPECT_EQ(s.HitTest(60, 60), &back);
  s.BringToFront(front);
  front.enabled = false;
  EXPECT_EQ(s.HitTest(60, 60), &back);
  back.visible = false;
  EXPECT_EQ(s.HitTest(60, 60), nullptr);
  auto order = s.PaintOrder();
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(order[0], &front);
}

TEST(Surface, UnknownElementsAreDetachedScratch) {
  Surface s;
  s.Define(Ui::Tou, ElementKind::Picture, 0, 0, 10, 10);
  Element& bad = s.At(Ui::Tou, 9);
  bad.visible = true;
  bad.left = 99;
  EXPECT_EQ(s.PaintOrder().size(), 1u);
  EXPECT_EQ(s.At(Ui::Tou, 0).left, 0);
  EXPECT_EQ(&s.At(Ui::Bird), &s.At(Ui::Tou, -1));  // an array never defined
}

TEST(ElementPicture, ElementsThatDoNotStretchTakeThePictureSize) {
  Element bubble;
  bubble.width = bubble.height = 81;
  SetElementPicture(bubble, pic::kPassBubble[0]);  // a picture element that does not stretch
  EXPECT_EQ(bubble.width, 130);
  EXPECT_EQ(bubble.height, 101);
  Element button;
  button.stretch = true;
  button.width = 60;
  button.height = 30;
  SetElementPicture(button, 152, 77);
  EXPECT_EQ(button.width, 60);
  EXPECT_EQ(button.left, 77);
  EXPECT_EQ(button.picture, 152);
}

}  // namespace
}  // namespace tarvo
