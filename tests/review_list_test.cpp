// The review window's model: lines kept most costly first, and a chosen line
// asking for its own turn's replay position.

#include "view/windows/review_list.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(ReviewList, KeepsTheMostCostlyFirstAndEqualCostsInTheirOrder) {
  ReviewList list;
  list.Fill({{"a", 0.4, 10}, {"b", 2.5, 20}, {"c", 0.4, 30}, {"d", 1.0, 40}});
  std::vector<std::string> order;
  for (const ReviewItem& item : list.Items()) order.push_back(item.text);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "d", "a", "c"}));
}

TEST(ReviewList, ChoosingALineAsksForItsPosition) {
  ReviewList list;
  std::vector<size_t> asked;
  list.onChoose = [&](size_t position) { asked.push_back(position); };
  list.Fill({{"low", 0.1, 7}, {"high", 3.0, 99}});
  list.Choose(0);
  list.Choose(1);
  list.Choose(2);  // no such row
  EXPECT_EQ(asked, (std::vector<size_t>{99, 7}));
}

TEST(ReviewList, ShowingAndTheSwitchBumpTheRevisionOnlyOnChange) {
  ReviewList list;
  std::vector<bool> saved;
  list.onAfterHandChanged = [&](bool on) { saved.push_back(on); };
  const uint64_t before = list.revision;
  list.Show(false);
  list.SetAfterHand(true);
  EXPECT_EQ(list.revision, before);
  list.Show(true);
  list.SetAfterHand(false);
  EXPECT_GT(list.revision, before);
  EXPECT_TRUE(list.Visible());
  EXPECT_EQ(saved, (std::vector<bool>{false}));
  EXPECT_FALSE(AfterHandSettingOn("0"));
  EXPECT_TRUE(AfterHandSettingOn(""));  // never saved: on
  EXPECT_TRUE(AfterHandSettingOn("1"));
}

}  // namespace
}  // namespace tarvo
