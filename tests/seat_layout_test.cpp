// Where the seat layout puts cards, clock and turn buttons: the positions
// once, worked out by hand at the full, the reduced and a doubled scale, and
// the rules every fan keeps. The flow tests check that the flow asks for the
// right thing; the pixels are checked here.

#include "view/seat_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace tarvo {
namespace {

constexpr float kScales[] = {1.0f, kReducedScale, 2.0f};

TableLayout AtScale(float scale) {
  TableLayout l;
  l.ScaleX = l.ScaleY = scale;
  std::copy(std::begin(kFanSizes), std::end(kFanSizes), l.fanSizes.begin());
  return l;
}

constexpr FanArithmetic kAllArithmetic[] = {FanArithmetic::Nearest, FanArithmetic::EdgeFirst,
                                            FanArithmetic::Truncated};

// Worked by hand. At full scale, 14 hand cards on the local anchor (500)
// start at 500 - (14 × 0.11 + 0.39) × 90 = 326.3 and card 13 lies
// 13 × 0.22 × 90 = 257.4 further: 583.7, to the nearest pixel 584; the edge
// first, 326 + 257.4 = 583.4 gives 583; cut, 583.
TEST(SeatLayout, FanCardsWhereEachArithmeticPutsThem) {
  struct Case {
    float scale;
    int view, n, k, width;
    int nearest, edgeFirst, truncated;
  };
  const Case cases[] = {
      {1.0f, 0, 14, 13, 90, 584, 583, 583},
      {1.0f, 0, 1, 0, 90, 455, 455, 455},
      {1.0f, 1, 2, 1, 80, 213, 213, 212},
      {1.0f, 3, 5, 4, 80, 756, 755, 755},
      {1.0f, 2, 3, 2, 80, 470, 470, 470},
      // Reduced: the anchors are 391, 195, 391, 602; cards 70 (hand) and 63 wide.
      {kReducedScale, 0, 14, 13, 70, 455, 455, 411},
      {kReducedScale, 0, 1, 0, 70, 356, 356, 355},
      {kReducedScale, 1, 2, 1, 63, 166, 166, 162},
      {kReducedScale, 3, 5, 4, 63, 591, 591, 579},
      {kReducedScale, 2, 3, 2, 63, 368, 368, 362},
      // Doubled: the truncated step is scaled once more, so its fans spread twice as wide.
      {2.0f, 0, 14, 13, 180, 1167, 1168, 1682},
      {2.0f, 0, 1, 0, 180, 910, 910, 910},
      {2.0f, 1, 2, 1, 160, 425, 425, 460},
      {2.0f, 3, 5, 4, 160, 1512, 1512, 1652},
      {2.0f, 2, 3, 2, 160, 941, 940, 1011},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " view " + std::to_string(c.view) + " card " +
                 std::to_string(c.k) + " of " + std::to_string(c.n));
    const TableLayout l = AtScale(c.scale);
    const SeatLayout seats(l);
    EXPECT_EQ(seats.FanCardLeft(FanArithmetic::Nearest, c.view, c.n, c.k, c.width), c.nearest);
    EXPECT_EQ(seats.FanCardLeft(FanArithmetic::EdgeFirst, c.view, c.n, c.k, c.width), c.edgeFirst);
    EXPECT_EQ(seats.FanCardLeft(FanArithmetic::Truncated, c.view, c.n, c.k, c.width), c.truncated);
  }
}

// The fan's middle falls on the anchor: the start leaves room for half a fan
// of hand cards (0.78 + 0.22 n of them, less 0.05 of a card).
TEST(SeatLayout, HandCardFansAreCentredOnTheAnchor) {
  for (float scale : kScales) {
    const TableLayout l = AtScale(scale);
    const SeatLayout seats(l);
    const int w = seats.HandCardSize().width;
    for (FanArithmetic a : kAllArithmetic) {
      // The truncated step is scaled twice: its fan is centred at full scale only.
      if (a == FanArithmetic::Truncated && scale != 1.0f) continue;
      for (int view = 0; view < kSeatCount; ++view) {
        for (int n = 1; n <= kCardPicturesPerSeat; ++n) {
          const int first = seats.FanCardLeft(a, view, n, 0, w);
          const int last = seats.FanCardLeft(a, view, n, n - 1, w);
          const double middle = (first + last + w) / 2.0;
          EXPECT_NEAR(middle, seats.PlayAnchor(view).left, 0.05 * w + 1)
              << scale << " " << static_cast<int>(a) << " view " << view << " n " << n;
        }
      }
    }
  }
}

TEST(SeatLayout, FanStepsAreEqual) {
  for (float scale : kScales) {
    const TableLayout l = AtScale(scale);
    const SeatLayout seats(l);
    for (int w : {seats.HandCardSize().width, seats.PlayedCardSize().width}) {
      for (FanArithmetic a : kAllArithmetic) {
        const double step = 0.22 * w * (a == FanArithmetic::Truncated ? scale : 1.0f);
        for (int n = 2; n <= kCardPicturesPerSeat; ++n)
          for (int k = 0; k + 1 < n; ++k)
            EXPECT_NEAR(seats.FanCardLeft(a, 3, n, k + 1, w) - seats.FanCardLeft(a, 3, n, k, w),
                        step, 1.0)
                << scale << " " << static_cast<int>(a) << " n " << n << " k " << k;
      }
    }
  }
}

// The variants differ by rounding alone where nothing rescales the step.
TEST(SeatLayout, AtFullScaleEveryArithmeticAgreesWithinAPixel) {
  const TableLayout l = AtScale(1.0f);
  const SeatLayout seats(l);
  for (int w : {90, 80})
    for (int view = 0; view < kSeatCount; ++view)
      for (int n = 1; n <= kCardPicturesPerSeat; ++n)
        for (int k = 0; k < n; ++k) {
          const int nearest = seats.FanCardLeft(FanArithmetic::Nearest, view, n, k, w);
          EXPECT_NEAR(seats.FanCardLeft(FanArithmetic::EdgeFirst, view, n, k, w), nearest, 1);
          EXPECT_NEAR(seats.FanCardLeft(FanArithmetic::Truncated, view, n, k, w), nearest, 1);
        }
}

TEST(SeatLayout, TheHandAndTheDealUseTheirOwnArithmetic) {
  for (float scale : kScales) {
    const TableLayout l = AtScale(scale);
    const SeatLayout seats(l);
    const int w = seats.HandCardSize().width;
    for (int n = 1; n <= kCardPicturesPerSeat; ++n) {
      EXPECT_EQ(seats.DealtHandLeft(n), seats.DealtCardLeft(n, 0, w));
      for (int k = 0; k < n; ++k) {
        EXPECT_EQ(seats.HandCardLeft(n, k, w),
                  seats.FanCardLeft(FanArithmetic::Nearest, 0, n, k, w));
        EXPECT_EQ(seats.DealtCardLeft(n, k, w),
                  seats.FanCardLeft(FanArithmetic::EdgeFirst, 0, n, k, w));
      }
    }
  }
}

TEST(SeatLayout, HandCardsStandAtTheHandLineOrAboveIt) {
  struct Case {
    float scale;
    int handTop, raised, leadHint;  // the hand line is 565 at full scale
  };
  // Raised: a fifth of the card's height higher, cut to the pixel (120 / 5 =
  // 24; reduced 94 / 5 = 18.8 from 441). The lead hint: 20 pixels at any scale.
  for (Case c : {Case{1.0f, 565, 541, 545}, Case{kReducedScale, 441, 422, 421},
                 Case{2.0f, 1130, 1082, 1110}}) {
    const TableLayout l = AtScale(c.scale);
    const SeatLayout seats(l);
    const int h = seats.HandCardSize().height;
    EXPECT_EQ(seats.HandTop(), c.handTop) << c.scale;
    EXPECT_EQ(seats.HandCardTop(CardLift::Lowered, h), c.handTop) << c.scale;
    EXPECT_EQ(seats.HandCardTop(CardLift::Raised, h), c.raised) << c.scale;
    EXPECT_EQ(seats.HandCardTop(CardLift::LeadHint, h), c.leadHint) << c.scale;
  }
}

TEST(SeatLayout, CardSizesAndAnchorsScaleFromTheFullTable) {
  const TableLayout fullLayout = AtScale(1.0f);
  const SeatLayout full(fullLayout);
  for (float scale : kScales) {
    const TableLayout l = AtScale(scale);
    const SeatLayout seats(l);
    for (int view = 0; view < kSeatCount; ++view) {
      EXPECT_EQ(seats.PlayAnchor(view).left, l.X(full.PlayAnchor(view).left));
      EXPECT_EQ(seats.PlayAnchor(view).top, l.Y(full.PlayAnchor(view).top));
    }
    EXPECT_EQ(seats.HandCardSize().width, l.X(full.HandCardSize().width));
    EXPECT_EQ(seats.HandCardSize().height, l.Y(full.HandCardSize().height));
    EXPECT_EQ(seats.PlayedCardSize().width, l.X(full.PlayedCardSize().width));
    EXPECT_EQ(seats.PlayedCardSize().height, l.Y(full.PlayedCardSize().height));
    EXPECT_LT(seats.PlayedCardSize().width, seats.HandCardSize().width);
    EXPECT_EQ(seats.HandTop(), l.Y(full.HandTop()));
  }
}

TEST(SeatLayout, PlayAreasSitAroundTheTableAndClearOfTheHand) {
  for (float scale : kScales) {
    const TableLayout l = AtScale(scale);
    const SeatLayout seats(l);
    const Spot bottom = seats.PlayAnchor(0), left = seats.PlayAnchor(1), top = seats.PlayAnchor(2),
               right = seats.PlayAnchor(3);
    EXPECT_EQ(bottom.left, top.left);
    EXPECT_LT(left.left, bottom.left);
    EXPECT_GT(right.left, bottom.left);
    EXPECT_EQ(left.top, right.top);
    EXPECT_LT(top.top, left.top);
    EXPECT_GT(bottom.top, left.top);
    EXPECT_LE(bottom.top + seats.PlayedCardSize().height, seats.HandTop()) << scale;
  }
}

TEST(SeatLayout, PlayedCardsLieTruncatedOnTheAnchorAndRevealedOnesToTheNearestPixel) {
  for (float scale : kScales) {
    const TableLayout l = AtScale(scale);
    const SeatLayout seats(l);
    const int w = seats.PlayedCardSize().width;
    for (int view = 0; view < kSeatCount; ++view) {
      for (int n = 1; n <= kCardPicturesPerSeat; ++n) {
        for (int k = 0; k < n; ++k) {
          const Spot played = seats.PlayedCard(view, n, k, w);
          EXPECT_EQ(played.left, seats.FanCardLeft(FanArithmetic::Truncated, view, n, k, w));
          EXPECT_EQ(played.top, seats.PlayAnchor(view).top);
          const Spot revealed = seats.RevealedCard(view, n, k, w);
          const int nearest = seats.FanCardLeft(FanArithmetic::Nearest, view, n, k, w);
          EXPECT_EQ(revealed.top, seats.PlayAnchor(view).top);
          // The right seat's cards move clear of its backs, 100 further right.
          if (view == 3) {
            EXPECT_NEAR(revealed.left, nearest + 100 * scale, 1.0) << scale << " " << n << "/" << k;
          } else {
            EXPECT_EQ(revealed.left, nearest) << scale << " view " << view;
          }
        }
      }
    }
  }
}

TEST(SeatLayout, BacksAreStretchedToTheFanTableOnlyOffTheFullScale) {
  for (float scale : kScales) {
    const TableLayout l = AtScale(scale);
    const SeatLayout seats(l);
    EXPECT_EQ(seats.BacksStretched(), scale != 1.0f);
    // A fuller fan is wider (not always taller: the drawn fans tilt).
    for (int count = 1; count < kCardPicturesPerSeat; ++count)
      EXPECT_GT(seats.BacksSize(count + 1).width, seats.BacksSize(count).width) << count;
    const PictureSize one = seats.BacksSize(1);
    EXPECT_EQ(one.width, l.X(kFanSizes[0].width));
    EXPECT_EQ(one.height, l.Y(kFanSizes[0].height));
  }
}

TEST(SeatLayout, TheTopBacksStayCentredAsTheyThin) {
  // Drawn at full scale: up to four cards the fan moves right by 15 a card
  // fewer; from four on it stands at its home.
  const TableLayout full = AtScale(1.0f);
  const SeatLayout drawn(full);
  const int home = drawn.BacksHome(2).left;
  for (int count = 1; count < 4; ++count)
    EXPECT_EQ(drawn.TopBacksLeft(count, 0), drawn.TopBacksLeft(count + 1, 0) + 15) << count;
  for (int count = 4; count <= kCardPicturesPerSeat; ++count)
    EXPECT_EQ(drawn.TopBacksLeft(count, 0), home) << count;
  // Stretched: the middle of the fan stays put.
  for (float scale : {kReducedScale, 2.0f}) {
    const TableLayout l = AtScale(scale);
    const SeatLayout seats(l);
    const int middle =
        seats.TopBacksLeft(1, seats.BacksSize(1).width) + seats.BacksSize(1).width / 2;
    for (int count = 2; count <= kCardPicturesPerSeat; ++count) {
      const int w = seats.BacksSize(count).width;
      EXPECT_NEAR(seats.TopBacksLeft(count, w) + w / 2, middle, 1) << scale << " " << count;
    }
  }
}

TEST(SeatLayout, BacksStandAtTheirSeats) {
  for (float scale : kScales) {
    const TableLayout l = AtScale(scale);
    const SeatLayout seats(l);
    EXPECT_LT(seats.BacksHome(1).left, seats.BacksHome(2).left);
    EXPECT_LT(seats.BacksHome(2).left, seats.BacksHome(3).left);
    EXPECT_LT(seats.BacksHome(2).top, seats.BacksHome(1).top);
    EXPECT_EQ(seats.BacksHome(1).top, seats.BacksHome(3).top);
  }
}

TEST(SeatLayout, CountdownStandsBesideEachSeat) {
  for (float k : {1.0f, kReducedScale}) {
    const TableLayout l = AtScale(k);
    const SeatLayout seats(l);
    const int w = l.X(81);  // the clock's width
    const double want[4][2] = {
        {750 * k, 600 * k}, {0.2 * w, 200 * k}, {575 * k, 90 * k}, {1024 * k - 1.2 * w, 200 * k}};
    for (int view = 0; view < kSeatCount; ++view) {
      const Spot box = seats.CountdownBox(view, w);
      EXPECT_NEAR(box.left, want[view][0], 1.0) << k << " " << view;
      EXPECT_NEAR(box.top, want[view][1], 1.0) << k << " " << view;
      EXPECT_GE(box.left, 0);
      EXPECT_LE(box.left + w, l.X(1024));
      const Spot number = seats.CountdownNumber(box);
      EXPECT_NEAR(number.left, box.left + 48 * k, 1.0) << view;
      EXPECT_NEAR(number.top, box.top + 5 * k, 1.0) << view;
    }
  }
}

TEST(SeatLayout, TurnButtonsRunLeftwardsAndMakeRoomForTheFork) {
  for (float k : {1.0f, kReducedScale}) {
    const TableLayout l = AtScale(k);
    const SeatLayout seats(l);
    const int w = l.X(60);  // an action button's width
    for (bool offered : {true, false}) {
      const std::array<int, 3> lefts = seats.TurnButtonLefts(offered, w);
      EXPECT_EQ(lefts[0], std::lround((offered ? 520 : 560) * k)) << k;
      // Each a button and three tenths further left, cut to the pixel.
      for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(lefts[i + 1], lefts[i] - 1.3 * w, 1.0) << k << " " << i;
      if (offered) {
        EXPECT_LE(lefts[0] + w, seats.ForkButtonLeft()) << k;
      }
    }
    EXPECT_EQ(seats.ForkButtonLeft(), std::lround(600 * k));
  }
}

}  // namespace
}  // namespace tarvo
