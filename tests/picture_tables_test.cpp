#include "view/picture_tables.h"

#include <gtest/gtest.h>

#include <set>

#include "view/layout.h"
#include "view/picture_sizes.h"

namespace tarvo {
namespace {

TEST(PictureTables, FullScaleCardFaces) {
  PictureTables t = BuildPictureTables(1.0f);
  EXPECT_EQ(t.CardPictureIds[20], 20);
  EXPECT_EQ(t.CardPictureIds[17], 17);
  EXPECT_EQ(t.CardPictureIds[18], 18);
  EXPECT_EQ(t.CardPictureIds[63], 63);
  for (int empty : {0, 1, 2, 32, 33, 34, 19 + 13, 48})
    EXPECT_EQ(t.CardPictureIds[empty], 0) << empty;
}

TEST(PictureTables, ReducedScaleCardFaces) {
  PictureTables t = BuildPictureTables(kReducedScale);
  struct {
    int entry, id;
  } cases[] = {{14, 301}, {15, 302}, {3, 303},  {13, 313}, {30, 314},
               {63, 341}, {16, 353}, {17, 354}, {18, 18}};
  for (auto c : cases) EXPECT_EQ(t.CardPictureIds[c.entry], c.id) << c.entry;
}

TEST(PictureTables, MenuButtonsInBothScales) {
  PictureTables full = BuildPictureTables(1.0f);
  EXPECT_EQ(full.MenuButtonIds[0], 150);
  EXPECT_EQ(full.MenuButtonIds[19], 169);
  PictureTables small = BuildPictureTables(kReducedScale);
  EXPECT_EQ(small.MenuButtonIds[0], 150);
  EXPECT_EQ(small.MenuButtonIds[1], 151);
  EXPECT_EQ(small.MenuButtonIds[2], 283);
  EXPECT_EQ(small.MenuButtonIds[19], 300);
}

TEST(PictureTables, TheOtherTables) {
  for (float scale : {1.0f, kReducedScale}) {
    PictureTables t = BuildPictureTables(scale);
    EXPECT_EQ(t.ActionButtonIds[0], 178);
    EXPECT_EQ(t.ActionButtonIds[8], 186);
    EXPECT_EQ(t.ActionButtonIds[9], 434);
    EXPECT_EQ(t.ActionButtonIds[11], 435);
    EXPECT_EQ(t.ActionButtonIds[12], 187);
    EXPECT_EQ(t.ActionButtonIds[17], 192);
    EXPECT_EQ(t.ActionButtonIds[21], 436);
    EXPECT_EQ(t.ActionButtonIds[24], 184);
    EXPECT_EQ(t.ActionButtonIds[25], 185);
    for (int empty : {18, 19, 20, 23, 26}) EXPECT_EQ(t.ActionButtonIds[empty], 0);
    EXPECT_EQ(t.FanBackIds[2][13], 273);
    EXPECT_EQ(t.DialogButtonIds[7], 177);
    EXPECT_EQ(t.AvatarIds[19], 259);
    EXPECT_EQ(t.ReadyMarkIds, (std::array{280, 281, 282, 280}));
    EXPECT_EQ(t.PlaceBadgeIds, (std::array{360, 361, 362}));
    // The decline button shows the pass picture and hovers with it.
    EXPECT_EQ(t.ActionNormal(8), 184);
    EXPECT_EQ(t.ActionHover(8), 185);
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
  EXPECT_EQ(s.At(Ui::cardImage2, 4).picture, 58);
  EXPECT_TRUE(Show(0, 13, 17));
  EXPECT_EQ(s.At(Ui::cardImage0, 13).picture, 17);
  EXPECT_EQ(s.At(Ui::cardImage0, 13).width, 90);  // card pictures keep their size
  EXPECT_EQ(impossible, 0);
}

TEST_F(CardPictureTest, ReducedScaleUsesTheSmallFaces) {
  Surface small;
  TableLayout sl;
  PictureTables st;
  LayOutTable(800, 600, small, sl, st);
  EXPECT_TRUE(ShowCardPicture(small, st, 1, 0, 14, nullptr));
  EXPECT_EQ(small.At(Ui::cardImage1, 0).picture, 301);
}

TEST_F(CardPictureTest, ImpossibleCodesDrawNothingAndLeaveTheTable) {
  s.At(Ui::cardImage1, 0).picture = 33;
  for (int code : {2, 33, 128, -5}) EXPECT_FALSE(Show(1, 0, code)) << code;
  EXPECT_EQ(impossible, 4);
  EXPECT_EQ(s.At(Ui::cardImage1, 0).picture, 33);
}

TEST_F(CardPictureTest, CodesWithoutAFaceShowTheBackAndBadPlacesAreIgnored) {
  EXPECT_TRUE(Show(3, 2, 100));
  EXPECT_EQ(s.At(Ui::cardImage3, 2).picture, pic::kCardBack);
  EXPECT_FALSE(Show(4, 0, 20));
  EXPECT_TRUE(Show(0, 14, 20));  // no such picture: nothing on the table changes
  EXPECT_EQ(impossible, 0);
}

}  // namespace
}  // namespace tarvo
