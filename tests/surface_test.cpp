/*
 * Covers the table surface: every Ui array is defined under its own name, typed handles (Action,
 * Menu, CardsAtView) resolve to fixed array indexes, and the surface lists the pictures a frame
 * shows. It also covers what At returns for a bad index. Most tests use LaidOutTable, which lays
 * the table out at 1024 by 768 before each test.
 */
#include "view/surface.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "view/layout.h"
#include "view/picture_sizes.h"

namespace tarvo {
namespace {

class LaidOutTable : public ::testing::Test {
 protected:
  // Fills the surface, layout and picture tables for a 1024×768 window. The bad-index test
  // hit-tests at (500, 300), which lies inside that area.
  LaidOutTable() { LayOutTable(1024, 768, s, l, t); }
  Surface s;
  TableLayout l;
  PictureTables t;
};

TEST(TypedHandles, EveryArrayIsDefinedUnderItsOwnName) {
  Surface s;
  DefineTableSurface(s);
  // Casting each number below kUiArrayCount to Ui relies on the arrays being numbered from 0
  // without gaps. Find(array) is expected to return the element at index 0.
  for (size_t k = 0; k < kUiArrayCount; ++k) {
    const Ui array = static_cast<Ui>(k);
    SCOPED_TRACE(std::string(UiName(array)));
    const Element* e = s.Find(array);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->array, array);
    EXPECT_EQ(e->name, UiName(array));
    EXPECT_EQ(e->index, 0);
    EXPECT_GE(s.Count(array), 1);
  }
}

TEST(TypedHandles, CardImagesOfEachViewPosition) {
  const struct {
    int view;
    Ui array;
    const char* name;
  } cases[] = {
      {0, Ui::CardsAtView0, "cardImage0"},
      {1, Ui::CardsAtView1, "cardImage1"},
      {2, Ui::CardsAtView2, "cardImage2"},
      {3, Ui::CardsAtView3, "cardImage3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CardsAtView(c.view), c.array) << c.view;
    EXPECT_EQ(UiName(CardsAtView(c.view)), c.name) << c.view;
  }
}

// What a frame painted now shows, each picture once, the cloth first: the
// pictures decoded ahead of the first frame.
TEST_F(LaidOutTable, ShownPicturesAreTheClothThenEachVisiblePictureOnce) {
  // The expected list is the surface's own picture first, then every nonzero picture of a visible
  // Picture or Button element in paint order, with no number repeated.
  const std::vector<int> shown = s.ShownPictures();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), s.picture);
  std::vector<int> painted;
  for (const Element* e : s.PaintOrder())
    if ((e->kind == ElementKind::Picture || e->kind == ElementKind::Button) && e->picture != 0)
      painted.push_back(e->picture);
  for (int n : painted) EXPECT_NE(std::find(shown.begin(), shown.end(), n), shown.end()) << n;
  std::vector<int> sorted = shown;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "each once";

  // Avatar 1 gets a picture number that no other element uses. Once the avatar is hidden, that
  // number must drop out of the list.
  Element& hidden = s.At(Ui::Avatar, 1);
  hidden.visible = false;
  hidden.picture = 4321;  // a number nothing else shows
  const std::vector<int> after = s.ShownPictures();
  EXPECT_EQ(std::find(after.begin(), after.end(), 4321), after.end()) << "hidden: not shown";
}

TEST_F(LaidOutTable, ActionsAreOperationItems) {
  const struct {
    Action action;
    int index;
  } cases[] = {
      {Action::Play, 0},    {Action::Hint, 1}, {Action::Pass, 2},
      {Action::Fork, 3},    {Action::Sort, 4}, {Action::PreviousTrick, 5},
      {Action::Restore, 6}, {Action::Hook, 7}, {Action::Decline, 8},
  };
  // The nine actions map in order onto indexes 0 to 8 of the Operation array. Comparing addresses
  // checks that At(action) refers to that same element.
  ASSERT_EQ(s.Count(Ui::ActionButtons), kActionCount);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const Element& e = s.At(c.action);
    EXPECT_EQ(&e, &s.At(Ui::ActionButtons, c.index));
    EXPECT_EQ(e.array, Ui::ActionButtons);
    EXPECT_EQ(e.name, "Operation");
    EXPECT_EQ(e.index, c.index);
  }
}

TEST_F(LaidOutTable, MenusAreAnNiuItems) {
  const struct {
    Menu menu;
    int index;
  } cases[] = {
      {Menu::Send, 0},     {Menu::Chat, 1},  {Menu::Start, 2},
      {Menu::Settings, 3}, {Menu::Hide, 4},  {Menu::Records, 5},
      {Menu::History, 6},  {Menu::Rules, 7}, {Menu::Exit, 8},
  };
  ASSERT_EQ(s.Count(Ui::MenuButtons), kMenuCount);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const Element& e = s.At(c.menu);
    EXPECT_EQ(&e, &s.At(Ui::MenuButtons, c.index));
    EXPECT_EQ(e.array, Ui::MenuButtons);
    EXPECT_EQ(e.index, c.index);
  }
}

// An out-of-range or negative index prints one "tarvo: no element" line to stderr and returns a
// hidden scratch element that Find does not report. Even when made visible at 0,0 and 2000 by
// 2000, covering the point (500, 300), the scratch is neither painted nor hit.
TEST_F(LaidOutTable, BadIndexesYieldAHiddenScratchOutsideThePaintOrder) {
  const struct {
    Ui array;
    int index;
    const char* line;
  } cases[] = {
      {Ui::ActionButtons, 9, "tarvo: no element Operation(9)\n"},
      {Ui::ActionButtons, -1, "tarvo: no element Operation(-1)\n"},
      {Ui::Avatar, 4, "tarvo: no element Tou(4)\n"},
      {Ui::ChatLine, 1, "tarvo: no element Chat(1)\n"},
      {Ui::CardsAtView3, 14, "tarvo: no element cardImage3(14)\n"},
  };
  // The paint count is taken before any case, so each case checks that its scratch element added
  // nothing to the order.
  const size_t painted = s.PaintOrder().size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ::testing::internal::CaptureStderr();
    Element& scratch = s.At(c.array, c.index);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
    EXPECT_FALSE(scratch.visible);
    EXPECT_EQ(s.Find(c.array, c.index), nullptr);
    scratch.visible = true;  // a stray write shows nothing on the table
    scratch.left = scratch.top = 0;
    scratch.width = scratch.height = 2000;
    const auto order = s.PaintOrder();
    EXPECT_EQ(order.size(), painted);
    EXPECT_EQ(std::find(order.begin(), order.end(), &scratch), order.end());
    EXPECT_NE(s.HitTest(500, 300), &scratch);
  }
}

}  // namespace
}  // namespace tarvo
