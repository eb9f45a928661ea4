#include "view/picture_tables.h"

#include <gtest/gtest.h>

#include <set>

#include "view/layout.h"
#include "view/picture_sizes.h"

namespace tarvo {
namespace {

// A card face code is suit index x 16 + face value (3..15), 16 and 17 for the
// jokers, 18 for the back.
bool IsFaceCode(int code) {
  const int value = code % 16;
  return (code < 64 && value >= 3 && value <= 15) || code == 16 || code == 17 || code == 18;
}

TEST(PictureTables, FullScaleCardFacesAreTheirOwnCodes) {
  PictureTables t = BuildPictureTables(1.0f);
  for (int code = 0; code < 64; ++code)
    EXPECT_EQ(t.CardPictureIds[code], IsFaceCode(code) ? code : 0) << code;
}

// The reduced faces are numbered 300 + 13 x suit + k, k = 1 for the ace, 2 for
// the two, else the face value; 353 and 354 are the jokers.
TEST(PictureTables, ReducedScaleCardFacesFollowTheSmallNumbering) {
  PictureTables t = BuildPictureTables(kReducedScale);
  for (int code = 0; code < 64; ++code) {
    SCOPED_TRACE(code);
    if (!IsFaceCode(code)) {
      EXPECT_EQ(t.CardPictureIds[code], 0);
      continue;
    }
    const int suit = code / 16, value = code % 16;
    int expected = 0;
    if (code == 16 || code == 17)
      expected = 353 + (code - 16);
    else if (code == 18)
      expected = 18;
    else
      expected = 300 + 13 * suit + (value == 14 ? 1 : value == 15 ? 2 : value);
    EXPECT_EQ(t.CardPictureIds[code], expected);
    if (code != 18)  // the back serves both scales
      EXPECT_LT(SizeOfPicture(expected).width, SizeOfPicture(code).width);
  }
}

TEST(PictureTables, MenuButtonsInBothScales) {
  PictureTables full = BuildPictureTables(1.0f);
  PictureTables small = BuildPictureTables(kReducedScale);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(full.MenuButtonIds[i], 150 + i) << i;
    // Send keeps its picture; the others have small ones.
    EXPECT_EQ(small.MenuButtonIds[i], i < 2 ? 150 + i : 281 + i) << i;
  }
}

TEST(PictureTables, TheOtherTables) {
  for (float scale : {1.0f, kReducedScale}) {
    PictureTables t = BuildPictureTables(scale);
    // The list as given: play, hint, pass (normal, hover, greyed), fork,
    // sort, previous trick, restore, hook, decline (shown with the pass pictures).
    const std::array<int, 27> actions = {178, 179, 180, 181, 182, 183, 184, 185, 186,
                                         434, 435, 435, 187, 188, 189, 190, 191, 192,
                                         0,   0,   0,   436, 437, 0,   184, 185, 0};
    EXPECT_EQ(t.ActionButtonIds, actions);
    for (const auto& fan : t.FanBackIds)
      for (int k = 0; k < 14; ++k) EXPECT_EQ(fan[k], 260 + k);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(t.DialogButtonIds[i], 170 + i);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(t.AvatarIds[i], 240 + i);
    EXPECT_EQ(t.ReadyMarkIds, (std::array{280, 281, 282, 280}));
    EXPECT_EQ(t.PlaceBadgeIds, (std::array{360, 361, 362}));
    // The decline button shows the pass picture and hovers with it.
    EXPECT_EQ(t.ActionNormal(8), t.ActionNormal(static_cast<int>(Action::Pass)));
    EXPECT_EQ(t.ActionHover(8), t.ActionHover(static_cast<int>(Action::Pass)));
  }
}

TEST(PictureTables, EveryTableEntryNamesAPictureWithASize) {
  for (float scale : {1.0f, kReducedScale}) {
    PictureTables t = BuildPictureTables(scale);
    std::vector<int> all;
    for (int id : t.CardPictureIds) all.push_back(id);
    for (const auto& fan : t.FanBackIds) all.insert(all.end(), fan.begin(), fan.end());
    all.insert(all.end(), t.MenuButtonIds.begin(), t.MenuButtonIds.end());
    all.insert(all.end(), t.DialogButtonIds.begin(), t.DialogButtonIds.end());
    all.insert(all.end(), t.ActionButtonIds.begin(), t.ActionButtonIds.end());
    all.insert(all.end(), t.AvatarIds.begin(), t.AvatarIds.end());
    for (int id : all) {
      if (id != 0) {
        EXPECT_TRUE(SizeOfPicture(id).Valid()) << id;
      }
    }
  }
}

TEST(CardCodes, ImpossibleCodes) {
  for (int ok : {3, 15, 16, 17, 18, 19, 58, 63, 67, 80, 81, 127})
    EXPECT_FALSE(IsImpossibleCardCode(ok)) << ok;
  for (int bad : {0, 2, 32, 33, 34, 48, 64, 66, 98, 112, 114, 128, -1})
    EXPECT_TRUE(IsImpossibleCardCode(bad)) << bad;
}

}  // namespace
}  // namespace tarvo

#include "view/card_pictures.h"
#include "view/picture_ids.h"

namespace tarvo {
namespace {

class CardPictureTest : public ::testing::Test {
 protected:
  CardPictureTest() { LayOutTable(1024, 768, s, l, t); }
  bool Show(int view, int slot, int code) {
    return ShowCardPicture(s, t, view, slot, code, [&] { ++impossible; });
  }
  Surface s;
  TableLayout l;
  PictureTables t;
  int impossible = 0;
};

TEST_F(CardPictureTest, FacesGoOnTheSeatsCardPictures) {
  EXPECT_TRUE(Show(2, 4, 58));
  EXPECT_EQ(s.At(Ui::CardsAtView2, 4).picture, 58);
  EXPECT_TRUE(Show(0, 13, 17));
  EXPECT_EQ(s.At(Ui::CardsAtView0, 13).picture, 17);
  EXPECT_EQ(s.At(Ui::CardsAtView0, 13).width, 90);  // card pictures keep their size
  EXPECT_EQ(impossible, 0);
}

TEST_F(CardPictureTest, ReducedScaleUsesTheSmallFaces) {
  Surface small;
  TableLayout sl;
  PictureTables st;
  LayOutTable(800, 600, small, sl, st);
  EXPECT_TRUE(ShowCardPicture(small, st, 1, 0, 14, nullptr));
  EXPECT_EQ(small.At(Ui::CardsAtView1, 0).picture, 301);
}

TEST_F(CardPictureTest, ImpossibleCodesDrawNothingAndLeaveTheTable) {
  s.At(Ui::CardsAtView1, 0).picture = 33;
  for (int code : {2, 33, 128, -5}) EXPECT_FALSE(Show(1, 0, code)) << code;
  EXPECT_EQ(impossible, 4);
  EXPECT_EQ(s.At(Ui::CardsAtView1, 0).picture, 33);
}

TEST_F(CardPictureTest, CodesWithoutAFaceShowTheBackAndBadPlacesAreIgnored) {
  EXPECT_TRUE(Show(3, 2, 100));
  EXPECT_EQ(s.At(Ui::CardsAtView3, 2).picture, pic::kCardBack);
  EXPECT_FALSE(Show(4, 0, 20));
  EXPECT_TRUE(Show(0, 14, 20));  // no such picture: nothing on the table changes
  EXPECT_EQ(impossible, 0);
}

}  // namespace
}  // namespace tarvo
