#pragma once
// The flow table of flow_table.h with the checks the flow tests share.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "flow_table.h"

namespace tarvo::testing {

class FlowTable : public FlowTableCore {
 public:
  using FlowTableCore::FlowTableCore;
  ~FlowTable() { EXPECT_EQ(undelivered, 0) << "a fed frame never left the receive ring"; }

  // Hand consistency: slots name distinct pictures 0..13, each visible.
  void ExpectHandConsistent() {
    ASSERT_GE(HandCount(), 0);
    ASSERT_LE(HandCount(), kCardPicturesPerSeat);
    std::vector<int> images;
    for (int k = 0; k < HandCount(); ++k) {
      const int image = state.Seats[0].slots[k].image;
      ASSERT_GE(image, 0);
      ASSERT_LT(image, kCardPicturesPerSeat);
      EXPECT_TRUE(s.At(Ui::CardsAtView0, image).visible) << "slot " << k;
      EXPECT_TRUE(IsDeckFace(FaceValueOf(HandCard(k)))) << "slot " << k;
      images.push_back(image);
    }
    std::sort(images.begin(), images.end());
    EXPECT_EQ(std::adjacent_find(images.begin(), images.end()), images.end());
  }
};

}  // namespace tarvo::testing
