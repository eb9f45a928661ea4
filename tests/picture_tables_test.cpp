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
  } cases[] = {{14, 301}, {15, 302}, {3, 303}, {13, 313}, {30, 314}, {63, 341},
               {16, 353}, {17, 354}, {18, 18}};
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
  for (int ok : {3, 15, 16, 17, 18, 19, 58, 63, 67, 80, 81, 127}) EXPECT_FALSE(IsImpossibleCardCode(ok)) << ok;
  for (int bad : {0, 2, 32, 33, 34, 48, 64, 66, 98, 112, 114, 128, -1}) EXPECT_TRUE(IsImpossibleCardCode(bad)) << bad;
}

}  // namespace
}  // namespace tarvo
