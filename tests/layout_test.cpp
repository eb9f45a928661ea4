#include "view/layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "view/picture_ids.h"
#include "view/picture_sizes.h"
#include "view/window_frame.h"

namespace tarvo {
namespace {

struct Table {
  Surface s;
  TableLayout l;
  PictureTables t;
  explicit Table(int w, int h) { LayOutTable(w, h, s, l, t); }
};

struct Screen {
  int w, h;
};
constexpr Screen kScreens[] = {{1024, 768}, {1280, 1024}, {1280, 720}, {800, 600}};

std::string Describe(const Element& e) { return e.name + "(" + std::to_string(e.index) + ")"; }

bool Inside(const TwipsRect& in, const TwipsRect& out) {
  return in.left >= out.left && in.top >= out.top && in.left + in.width <= out.left + out.width &&
         in.top + in.height <= out.top + out.height;
}

bool Overlap(const Element& a, const Element& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// Every element of the table, item by item.
template <typename Fn>
void ForEachElement(Surface& s, Fn fn) {
  for (size_t k = 0; k < kUiArrayCount; ++k) {
    const Ui array = static_cast<Ui>(k);
    for (int i = 0; i < s.Count(array); ++i) fn(s.At(array, i));
  }
}

TEST(ScreenSize, ScaleAndFrameFollowTheScreen) {
  struct Case {
    Screen screen;
    bool reduced, frame;
  } cases[] = {{{1024, 768}, false, false},
               {{1280, 1024}, false, true},
               {{1280, 720}, true, true},
               {{800, 600}, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.w) + "x" + std::to_string(c.screen.h));
    Table t(c.screen.w, c.screen.h);
    const WindowGeometry& g = t.l.geometry;
    const float scale = c.reduced ? kReducedScale : 1.0f;
    EXPECT_EQ(t.l.ScaleX, scale);
    EXPECT_EQ(t.l.ScaleY, scale);
    EXPECT_EQ(g.framePainted, c.frame);
    const TwipsRect screen{0, 0, c.screen.w * kTwipsPerPixel, c.screen.h * kTwipsPerPixel};
    EXPECT_TRUE(Inside(g.window, screen));
    EXPECT_TRUE(Inside(g.pic1, g.window));
    // Without a frame the table is the whole screen; with one the side edges match.
    if (!c.frame) {
      EXPECT_EQ((std::array{g.window.width, g.window.height}),
                (std::array{screen.width, screen.height}));
      EXPECT_EQ((std::array{g.pic1.width, g.pic1.height}),
                (std::array{screen.width, screen.height}));
    } else {
      EXPECT_EQ(g.pic1.left, g.window.width - g.pic1.left - g.pic1.width);
    }
    EXPECT_EQ(t.s.width, g.pic1.width / kTwipsPerPixel);
    EXPECT_EQ(t.s.height, g.pic1.height / kTwipsPerPixel);
    // The table drawn for 1024 x 768 fits the surface at its scale.
    EXPECT_GE(t.s.width, t.l.X(1024));
    EXPECT_GE(t.s.height, t.l.Y(768));
    const Element& bottom = t.s.At(Ui::BottomStrip);
    EXPECT_EQ(bottom.top + bottom.height, t.s.height);
  }
}

TEST(ScreenSize, ReducedScaleSwapsTheBackgroundAndStretchesTheStrips) {
  Table full(1024, 768), small(800, 600);
  EXPECT_EQ(full.s.picture, pic::kTableGreen);
  EXPECT_EQ(small.s.picture, pic::kTableSmall);
  for (Ui strip : {Ui::TopStrip, Ui::BottomStrip}) {
    SCOPED_TRACE(UiName(strip));
    EXPECT_FALSE(full.s.At(strip).stretch);
    EXPECT_EQ(full.s.At(strip).width, full.s.width);
    EXPECT_TRUE(small.s.At(strip).stretch);
    EXPECT_EQ(small.s.At(strip).width, small.s.width);
  }
  EXPECT_EQ(small.s.At(Ui::BottomStrip).height, small.l.Y(full.s.At(Ui::BottomStrip).height));
  EXPECT_LT(small.s.At(MessageList::Upper).fontSize, full.s.At(MessageList::Upper).fontSize);
}

// Labels are moved, not sized, in the reduced layout, and their text is
// clipped, so only their corner has to be inside; the location strip's stated
// rectangle reaches two pixels past the right edge and is clipped there.
// The single-density cards are packed apart so that an empty table pages in
// none of them: it shows no card picture, and every card or fan of backs the
// tables can show is one.
TEST(Layout, CardPicturesComeOnlyWithTheDeal) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
    Table table(screen.w, screen.h);
    EXPECT_FALSE(IsCardPicture(table.s.picture));
    int shown = 0;
    ForEachElement(table.s, [&](const Element& e) {
      if (!e.visible || e.picture == 0) return;
      ++shown;
      EXPECT_FALSE(IsCardPicture(e.picture)) << Describe(e) << " " << e.picture;
    });
    EXPECT_GT(shown, 10);
    int cards = 0;
    for (int id : table.t.CardPictureIds) {
      if (id == 0) continue;
      ++cards;
      EXPECT_TRUE(IsCardPicture(id)) << id;
    }
    EXPECT_GE(cards, 54);  // a deck with its two jokers
    for (const auto& fans : table.t.FanBackIds)
      for (int id : fans) EXPECT_TRUE(IsCardPicture(id)) << id;
  }
}

TEST(Layout, EverythingShownLiesInsideTheSurface) {
  for (Screen screen : kScreens) {
    Table t(screen.w, screen.h);
    SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
    ForEachElement(t.s, [&](const Element& e) {
      // Action buttons, marks and fans are placed now and shown later.
      const bool shownLater = e.array == Ui::ActionButtons || e.array == Ui::ReadyMark ||
                              e.array == Ui::PlaceBadge || e.array == Ui::BackFan;
      if (!e.visible && !shownLater) return;
      EXPECT_GE(e.left, 0) << Describe(e);
      EXPECT_GE(e.top, 0) << Describe(e);
      EXPECT_LT(e.left, t.s.width) << Describe(e);
      EXPECT_LT(e.top, t.s.height) << Describe(e);
      if (e.kind == ElementKind::Label) return;
      const int overhang = e.array == Ui::LocationStrip ? 2 : 0;
      EXPECT_LE(e.left + e.width, t.s.width + overhang) << Describe(e);
      EXPECT_LE(e.top + e.height, t.s.height) << Describe(e);
    });
  }
}

// Each reduced rectangle is the full one times the scale, within the rounding
// of a value computed from other rounded values. Labels keep their size; the
// strips and the message lines have sizes of their own in the reduced layout;
// the sort column keeps its margin from the right edge.
TEST(Layout, ReducedIsFullTimesTheScale) {
  Table full(1024, 768), small(800, 600);
  int compared = 0;
  ForEachElement(full.s, [&](const Element& f) {
    if (f.array == Ui::TopStrip || f.array == Ui::BottomStrip || f.array == Ui::MessageLines ||
        f.array == Ui::ReducedCloth || f.array == Ui::GreenCloth || f.array == Ui::BlueCloth)
      return;
    const bool sortColumn = f.array == Ui::ActionButtons && f.index >= 4 && f.index <= 6;
    const Element& r = small.s.At(f.array, f.index);
    const std::array<int, 4> from{f.left, f.top, f.width, f.height};
    const std::array<int, 4> to{r.left, r.top, r.width, r.height};
    for (int k = 0; k < 4; ++k) {
      if (sortColumn && k < 2) continue;
      // Labels, and pictures that take their picture's size, keep their size;
      // bubbles are sized when one is shown.
      if (k >= 2 && (f.kind == ElementKind::Label || !f.stretch || f.array == Ui::Bubble)) continue;
      EXPECT_NEAR(to[k], from[k] * kReducedScale, 2.0) << Describe(f) << " value " << k;
    }
    ++compared;
  });
  EXPECT_GT(compared, 100);
  EXPECT_EQ(small.l.HandLeft, small.l.X(full.l.HandLeft));
  EXPECT_EQ(small.l.DeckX, small.l.X(full.l.DeckX));
  // The sort column stands as far from the right edge in both.
  for (Action a : {Action::Sort, Action::PreviousTrick, Action::Restore}) {
    EXPECT_EQ(full.s.width - full.s.At(a).left - full.s.At(a).width,
              small.s.width - small.s.At(a).left - small.s.At(a).width);
  }
}

TEST(Layout, ButtonsShownTogetherDoNotOverlap) {
  // The turn's buttons, then the answer buttons, always with the menu and chat.
  const std::vector<std::vector<Action>> together = {
      {Action::Play, Action::Hint, Action::Pass, Action::Fork, Action::Sort, Action::PreviousTrick},
      {Action::Hook, Action::Decline, Action::Sort, Action::Restore},
  };
  for (Screen screen : kScreens) {
    Table t(screen.w, screen.h);
    SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
    for (const auto& group : together) {
      std::vector<const Element*> shown;
      for (int i = 0; i < kMenuCount; ++i) shown.push_back(&t.s.At(Ui::MenuButtons, i));
      shown.push_back(&t.s.At(Ui::ChatLine));
      for (Action a : group) shown.push_back(&t.s.At(a));
      for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
          EXPECT_FALSE(Overlap(*shown[i], *shown[j]))
              << Describe(*shown[i]) << " and " << Describe(*shown[j]);
    }
  }
}

TEST(Layout, MenuButtonsFormTwoRowsOfFourAndStartIsLocked) {
  for (Screen screen : {Screen{1024, 768}, Screen{800, 600}}) {
    Table t(screen.w, screen.h);
    const Element& chat = t.s.At(Menu::Chat);
    const Element& records = t.s.At(Menu::Records);
    EXPECT_GT(records.top, chat.top);
    const int pitch = t.s.At(Menu::Start).left - chat.left;
    EXPECT_GT(pitch, chat.width - 1);
    for (int i = 1; i <= 8; ++i) {
      SCOPED_TRACE(i);
      const Element& b = t.s.At(Ui::MenuButtons, i);
      const int column = (i - 1) % 4;
      EXPECT_EQ(b.top, i <= 4 ? chat.top : records.top);
      EXPECT_EQ(b.left, chat.left + column * pitch);
      EXPECT_EQ(b.width, chat.width);
      EXPECT_EQ(b.height, chat.height);
    }
    EXPECT_LT(t.s.At(Menu::Send).left + t.s.At(Menu::Send).width, chat.left);
    for (int i = 0; i < kMenuCount; ++i) {
      EXPECT_EQ(t.s.At(Ui::MenuButtons, i).picture, t.t.MenuNormal(i)) << i;
      EXPECT_EQ(t.l.buttons.menuLock[static_cast<Menu>(i)], i == static_cast<int>(Menu::Start))
          << i;
    }
  }
}

TEST(Layout, ActionButtonsStartHiddenWithTheirNormalPictures) {
  for (Screen screen : {Screen{1024, 768}, Screen{800, 600}}) {
    Table t(screen.w, screen.h);
    const Element& play = t.s.At(Action::Play);
    for (int i = 0; i < kActionCount; ++i) {
      const Element& b = t.s.At(Ui::ActionButtons, i);
      EXPECT_EQ(b.picture, t.t.ActionNormal(i)) << i;
      EXPECT_FALSE(b.visible) << i;
      EXPECT_FALSE(b.enabled) << i;
    }
    // Play, hint, pass and fork stand in one row at equal steps.
    const int step = t.s.At(Action::Hint).left - play.left;
    EXPECT_GT(step, play.width);
    for (Action a : {Action::Hint, Action::Pass, Action::Fork, Action::Hook, Action::Decline})
      EXPECT_EQ(t.s.At(a).top, play.top);
    EXPECT_NEAR(t.s.At(Action::Fork).left - t.s.At(Action::Pass).left, step, 1);
    EXPECT_EQ(t.s.At(Action::Restore).left, t.s.At(Action::PreviousTrick).left);
    EXPECT_EQ(t.s.At(Action::Restore).top, t.s.At(Action::PreviousTrick).top);
  }
}

TEST(Layout, TheTopFanIsCentredBetweenTheSideFans) {
  for (Screen screen : {Screen{1024, 768}, Screen{800, 600}}) {
    Table t(screen.w, screen.h);
    auto centre = [&](int i) {
      const Element& fan = t.s.At(Ui::BackFan, i);
      return fan.left + fan.width / 2.0;
    };
    EXPECT_NEAR(centre(1), (centre(0) + centre(2)) / 2, 1.0);
    EXPECT_EQ(t.s.At(Ui::BackFan, 0).top, t.s.At(Ui::BackFan, 2).top);
    EXPECT_LT(t.s.At(Ui::BackFan, 1).top, t.s.At(Ui::BackFan, 0).top);
  }
}

TEST(Layout, PiecesThatBelongTogetherStayTogether) {
  for (Screen screen : {Screen{1024, 768}, Screen{800, 600}}) {
    Table t(screen.w, screen.h);
    auto rect = [&](const Element& e) { return TwipsRect{e.left, e.top, e.width, e.height}; };
    // The countdown inside its box; the advertisement inside the logo frame's reach.
    EXPECT_TRUE(Inside(rect(t.s.At(Ui::CountdownDigits)), rect(t.s.At(Ui::CountdownBox))));
    EXPECT_EQ(t.s.At(Ui::AdvertView).left, t.s.At(Ui::LogoFrame).left + 2);
    EXPECT_EQ(t.s.At(Ui::AdvertView).top, t.s.At(Ui::LogoFrame).top + 2);
    // The top bubble hangs off the lower right of the top avatar.
    const Element& top = t.s.At(Ui::Avatar, 2);
    EXPECT_EQ(t.s.At(Ui::Bubble, 2).left, std::lround(top.left + 0.8 * top.width));
    EXPECT_EQ(t.s.At(Ui::Bubble, 2).top, std::lround(top.top + 0.8 * top.height));
    // Two message lines one under the other, the chat line below them.
    const Element& sys0 = t.s.At(MessageList::Upper);
    const Element& sys1 = t.s.At(MessageList::Lower);
    EXPECT_EQ(sys1.top, sys0.top + sys0.height);
    EXPECT_EQ(sys1.left, sys0.left);
    EXPECT_GE(t.s.At(Ui::ChatLine).top, sys1.top + sys1.height);
    // The three opponents' panels share a row; each seat's name, coins and level stack.
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(t.s.At(Ui::Avatar, i).top, t.s.At(Ui::Avatar, 1).top);
      EXPECT_EQ(t.s.At(Ui::Nickname, i).top, t.s.At(Ui::Nickname, 1).top);
    }
    for (int i = 0; i <= 3; ++i) {
      EXPECT_EQ(t.s.At(Ui::Coins, i).left, t.s.At(Ui::Nickname, i).left);
      EXPECT_LT(t.s.At(Ui::Nickname, i).top, t.s.At(Ui::Coins, i).top);
      EXPECT_LT(t.s.At(Ui::Coins, i).top, t.s.At(Ui::LevelTitle, i).top);
    }
    // A hand holds at most 14 cards, so every seat has 14 card pictures.
    for (int view = 0; view < 4; ++view) EXPECT_EQ(t.s.Count(CardsAtView(view)), 14);
    for (int k = 0; k < 20; ++k) {
      EXPECT_EQ(t.l.fanSizes[k].width, kFanSizes[k].width);
      EXPECT_EQ(t.l.fanSizes[k].height, kFanSizes[k].height);
    }
  }
}

TEST(WindowFrame, PiecesFollowTheWindowSize) {
  // Screens larger than the table both ways: a frame on all four sides.
  for (Screen screen : {Screen{1280, 1024}, Screen{1600, 1200}}) {
    Table t(screen.w, screen.h);
    const TwipsRect window = t.l.geometry.window;
    const TwipsRect whole{0, 0, window.width, window.height};
    const PictureSize skinSize = SizeOfPicture(pic::kSkin);
    const TwipsRect skin{0, 0, skinSize.width * kTwipsPerPixel, skinSize.height * kTwipsPerPixel};
    WindowFrame f = BuildWindowFrame(window.width, window.height);
    long long covered = 0;
    for (const FramePiece& piece : f.pieces) {
      EXPECT_TRUE(Inside(piece.window, whole));
      EXPECT_TRUE(Inside(piece.skin, skin));
      covered += 1LL * piece.window.width * piece.window.height;
    }
    // The pieces cover the frame around the table exactly.
    const TwipsRect pic1 = t.l.geometry.pic1;
    EXPECT_EQ(covered, 1LL * window.width * window.height - 1LL * pic1.width * pic1.height);
    EXPECT_TRUE(Inside(f.close, whole));
    EXPECT_LT(f.minimise.left + f.minimise.width, f.close.left);
    EXPECT_EQ(f.dragStrip.left + f.dragStrip.width, f.minimise.left);
    EXPECT_LE(f.dragStrip.height, pic1.top);
  }
}

TEST(Surface, CreatedItemsCopyItemZeroHidden) {
  Surface s;
  Element& e = s.Define(Ui::CardsAtView1, ElementKind::Picture, 5, 6, 80, 108);
  e.stretch = true;
  Element& copy = s.Create(Ui::CardsAtView1, 3);
  EXPECT_EQ(copy.index, 3);
  EXPECT_EQ(copy.width, 80);
  EXPECT_TRUE(copy.stretch);
  EXPECT_FALSE(copy.visible);
  EXPECT_EQ(s.Count(Ui::CardsAtView1), 4);
  EXPECT_EQ(s.Find(Ui::CardsAtView1, 2), nullptr);
}

TEST(Surface, HitTestTakesTheFrontmostVisibleEnabledElement) {
  Surface s;
  Element& back = s.Define(Ui::GreenCloth, ElementKind::Picture, 0, 0, 100, 100);
  Element& front = s.Define(Ui::BlueCloth, ElementKind::Picture, 50, 50, 100, 100);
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
  s.Define(Ui::Avatar, ElementKind::Picture, 0, 0, 10, 10);
  Element& bad = s.At(Ui::Avatar, 9);
  bad.visible = true;
  bad.left = 99;
  EXPECT_EQ(s.PaintOrder().size(), 1u);
  EXPECT_EQ(s.At(Ui::Avatar, 0).left, 0);
  EXPECT_EQ(&s.At(Ui::LogoFrame), &s.At(Ui::Avatar, -1));  // an array never defined
}

TEST(ElementPicture, ElementsThatDoNotStretchTakeThePictureSize) {
  Element bubble;
  bubble.width = bubble.height = 81;
  SetElementPicture(bubble, pic::kPassBubble[0]);  // a picture element that does not stretch
  EXPECT_EQ(bubble.width, SizeOfPicture(pic::kPassBubble[0]).width);
  EXPECT_EQ(bubble.height, SizeOfPicture(pic::kPassBubble[0]).height);
  EXPECT_NE(bubble.width, 81);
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
