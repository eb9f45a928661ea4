// The evening chart's model: the lines summed from the ranking's rows, damaged
// rows, the round ticks, the hover hit test and the hovered hand's line.

#include "view/windows/evening_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "view/windows/evening_chart_ticks.h"

namespace tarvo {
namespace {

using Results = std::array<std::vector<long long>, Ranking::kColumns>;

// The ranking after these hands, each result written as the settlement writes it.
Ranking RankingOf(const Results& results) {
  // Each column gets a name and its results as decimal strings, and every row gets its 1-based
  // number. Touch follows the edits, as it does after the extra row in the next test, so a
  // following chart takes the rows in.
  Ranking r;
  for (int v = 0; v < Ranking::kColumns; ++v) {
    r.ID[v] = "玩家" + std::to_string(v + 1);
    for (long long x : results[v]) r.Grade[v].push_back(std::to_string(x));
  }
  for (size_t row = 0; row < results[0].size(); ++row) r.Num.push_back(std::to_string(row + 1));
  r.Touch();
  return r;
}

// The area is left, top, width and height. With the default (40, 30, 600, 400), the plot's
// bottom-left corner is (40, 430).
EveningChart ChartOf(const Ranking& r, ChartArea area = {40, 30, 600, 400}) {
  EveningChart c;
  c.Follow(r);
  c.Place(area);
  return c;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Seat 0 of the first table steps 120, 120, 80. The empty third table has no hands, so only
// CoinsAfter(v, 0) = 0 is checked.
TEST(EveningChart, EachLineStartsAtZeroAndAddsEachHandsResult) {
  const std::vector<Results> tables = {
      {{{120, 0, -40}, {-60, 35, 0}, {-30, -35, 80}, {-30, 0, -40}}},
      {{{-200, 97, -400, 1164, -8},
        {-300, 0, 776, -100, 16},
        {388, -100, -1600, 0, -4},
        {97, 0, 1164, -1064, -4}}},
      {{{}, {}, {}, {}}},
  };
  for (const Results& t : tables) {
    const EveningChart c = ChartOf(RankingOf(t));
    ASSERT_EQ(c.Hands(), static_cast<int>(t[0].size()));
    for (int v = 0; v < Ranking::kColumns; ++v) {
      long long sum = 0;
      EXPECT_EQ(c.CoinsAfter(v, 0), 0);
      for (int hand = 1; hand <= c.Hands(); ++hand) {
        sum += t[v][hand - 1];
        EXPECT_EQ(c.CoinsAfter(v, hand), sum) << "seat " << v << " hand " << hand;
      }
    }
  }
}

// Follow reports whether it took in a change: false for a ranking it already holds, true once a
// row is added and touched.
TEST(EveningChart, ANewHandInTheRankingIsTakenOnTheNextFollow) {
  Ranking r = RankingOf({{{10}, {-10}, {0}, {0}}});
  EveningChart c;
  EXPECT_TRUE(c.Follow(r));
  EXPECT_FALSE(c.Follow(r)) << "nothing changed";
  for (int v = 0; v < Ranking::kColumns; ++v) r.Grade[v].push_back(v == 0 ? "25" : "-5");
  r.Touch();
  EXPECT_TRUE(c.Follow(r));
  EXPECT_EQ(c.Hands(), 2);
  // 10 from the first hand plus 25 from the second.
  EXPECT_EQ(c.CoinsAfter(0, 2), 35);
}

// Whatever a damaged row holds, the line steps by 0 there (or by the most a
// seat can hold), every point is finite and stands inside the plot.
TEST(EveningChart, DamagedResultsCountZeroAndNothingLeavesThePlot) {
  // The step a seat takes when its text overflows upward, or the negative of this when it
  // overflows downward.
  const double most = static_cast<double>(std::numeric_limits<uint64_t>::max());
  struct Case {
    std::string text;
    double step;
  };
  // Text that cannot be read, or that is infinite or NaN, steps by 0. A leading number counts
  // ("40abc" gives 40, " -7" gives -7), while 23 digits saturate at the most and -1e30 at its
  // negative.
  const std::vector<Case> cases = {
      {"", 0},          {"abc", 0},    {"-", 0},     {"nan", 0},
      {"inf", 0},       {"-inf", 0},   {"1e999", 0}, {"99999999999999999999999", most},
      {"-1e30", -most}, {"40abc", 40}, {" -7", -7},
  };
  for (const Case& k : cases) {
    Ranking r = RankingOf({{{5, 0, 5}, {1, 1, 1}, {-3, -3, -3}, {2, 2, 2}}});
    r.Grade[0][1] = k.text;
    // With seat 3's list one row short, Hands stays 3 and that row adds nothing.
    r.Grade[3].pop_back();  // a row missing from one list
    r.Touch();
    const EveningChart c = ChartOf(r);
    ASSERT_EQ(c.Hands(), 3) << k.text;
    EXPECT_EQ(c.CoinsAfter(0, 2) - c.CoinsAfter(0, 1), k.step) << k.text;
    EXPECT_EQ(c.CoinsAfter(3, 3), c.CoinsAfter(3, 2)) << "a missing row counts 0";
    const ChartArea a = c.Area();
    for (int v = 0; v < Ranking::kColumns; ++v)
      for (int hand = 0; hand <= c.Hands(); ++hand) {
        const ChartPoint p = c.PointOf(v, hand);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << k.text;
        // Every y must lie between the plot's top and bottom, allowing 1e-6 for rounding.
        EXPECT_GE(p.y, a.top - 1e-6) << k.text;
        EXPECT_LE(p.y, a.top + a.height + 1e-6) << k.text;
      }
    EXPECT_EQ(LinesOf(c.Tooltip(1)).size(), 5u) << k.text;
  }
}

// A round step is 1, 2 or 5 times a power of ten. For example, 500 gives power 100 and m 5, so it
// is round, while 250 gives m 2.5, so it is not. The 1e-9 keeps exact powers such as 1000 from
// flooring one decade low through log10 rounding.
bool IsRoundStep(double step) {
  const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  const double m = step / power;
  return std::abs(m - 1) < 1e-9 || std::abs(m - 2) < 1e-9 || std::abs(m - 5) < 1e-9;
}

// NiceTicks(low, high, steps, smallest) must give evenly spaced round ticks that enclose the
// range, number at most steps + 2, never step below smallest, and include zero whenever the range
// crosses it.
TEST(EveningChartTicks, RoundEvenStepsCoverTheRangeAndMeetZero) {
  struct Case {
    double low, high;
    int steps;
    double smallest;
  };
  // The cases include flat ranges (0..0, 250..250), a single step, fractions with no smallest
  // step, a range beyond ±1e19, and an all-negative range.
  const std::vector<Case> cases = {
      {0, 12, 10, 1}, {-1700, 2300, 6, 1}, {-3, 0, 6, 1},     {0, 0, 6, 1},
      {0, 1, 10, 1},  {123, 125, 6, 0},    {-0.4, 0.7, 5, 0}, {-8e19, 4e19, 6, 1},
      {0, 7, 1, 1},   {250, 250, 6, 1},    {0, 99999, 6, 1},  {-50, -10, 4, 1},
  };
  for (const Case& k : cases) {
    const std::vector<double> t = NiceTicks(k.low, k.high, k.steps, k.smallest);
    ASSERT_GE(t.size(), 2u) << k.low << ".." << k.high;
    EXPECT_LE(t.size(), static_cast<size_t>(k.steps) + 2) << k.low << ".." << k.high;
    EXPECT_LE(t.front(), k.low);
    EXPECT_GE(t.back(), k.high);
    const double step = t[1] - t[0];
    EXPECT_GE(step, k.smallest);
    EXPECT_TRUE(IsRoundStep(step)) << step;
    for (size_t i = 1; i < t.size(); ++i) EXPECT_NEAR(t[i] - t[i - 1], step, step * 1e-9);
    if (k.low <= 0 && k.high >= 0) {
      EXPECT_TRUE(
          std::any_of(t.begin(), t.end(), [&](double v) { return std::abs(v) < step * 1e-9; }))
          << k.low << ".." << k.high;
    }
  }
  // An infinite or NaN upper bound must still yield only finite ticks.
  const double inf = std::numeric_limits<double>::infinity();
  for (double bad : {inf, -inf, std::nan("")})
    for (double v : NiceTicks(0, bad, 6, 1)) EXPECT_TRUE(std::isfinite(v));
}

// The running sums reach 550 (seat 0) and -920 (seat 1), so the coin ticks must enclose -920..550.
// The outermost ticks sit on the plot's edges, with the lowest coin tick at the bottom because y
// grows downward.
TEST(EveningChart, AxesTakeInEveryPointAndZero) {
  const EveningChart c = ChartOf(RankingOf({{{300, 250}, {-900, -20}, {50, 10}, {0, 0}}}));
  EXPECT_LE(c.CoinTicks().front(), -920);
  EXPECT_GE(c.CoinTicks().back(), 550);
  EXPECT_EQ(c.HandTicks().front(), 0);
  EXPECT_GE(c.HandTicks().back(), 2);
  const ChartArea a = c.Area();
  EXPECT_DOUBLE_EQ(c.XOf(c.HandTicks().front()), a.left);
  EXPECT_DOUBLE_EQ(c.XOf(c.HandTicks().back()), a.left + a.width);
  EXPECT_DOUBLE_EQ(c.YOf(c.CoinTicks().front()), a.top + a.height);
  EXPECT_DOUBLE_EQ(c.YOf(c.CoinTicks().back()), a.top);
}

// A ChartHit is the row (hand minus one) and then the seat. For example, PointOf(0, 2) answers as
// {1, 0}.
TEST(EveningChart, HoverPicksTheNearestPointWithinTheToleranceOnly) {
  // Seats 0 and 1 end hand 2 close together; seat 2 alone far below.
  const EveningChart c =
      ChartOf(RankingOf({{{100, 100}, {100, 90}, {-500, -500}, {0, 0}}}), {0, 0, 1000, 500});
  const double tol = 8;
  const ChartPoint a = c.PointOf(0, 2), b = c.PointOf(1, 2);
  ASSERT_GT(std::abs(a.y - b.y), 2) << "the case needs two points apart";
  ASSERT_LT(std::abs(a.y - b.y), 2 * tol) << "the case needs both within reach";
  const double dir = b.y > a.y ? 1 : -1;
  const double gap = std::abs(a.y - b.y);
  // Between the two, a little nearer one, then the other.
  EXPECT_EQ(c.HitTest(a.x, a.y + dir * gap * 0.4, tol), (ChartHit{1, 0}));
  EXPECT_EQ(c.HitTest(a.x, a.y + dir * gap * 0.6, tol), (ChartHit{1, 1}));
  // Straight on a point, and just within the tolerance of it.
  const ChartPoint far = c.PointOf(2, 1);
  EXPECT_EQ(c.HitTest(far.x, far.y, tol), (ChartHit{0, 2}));
  // An offset of 0.6 tol on both axes is about 0.85 tol away and counts; 0.8 tol on both is about
  // 1.13 tol away and does not. The tolerance is therefore a distance, not a box.
  EXPECT_EQ(c.HitTest(far.x + tol * 0.6, far.y + tol * 0.6, tol), (ChartHit{0, 2}));
  // Just past it, and far from every point.
  EXPECT_FALSE(c.HitTest(far.x + tol * 0.8, far.y + tol * 0.8, tol).Found());
  EXPECT_FALSE(c.HitTest(far.x, far.y - tol * 1.5, tol).Found());
  // The start of the evening is no hand.
  const ChartPoint start = c.PointOf(3, 0);
  // Hand 0 is only the start of the line, so even the empty chart's bottom-left corner hits
  // nothing.
  EXPECT_FALSE(c.HitTest(start.x, start.y, tol).Found());
  EXPECT_FALSE(ChartOf(RankingOf({{{}, {}, {}, {}}})).HitTest(40, 430, tol).Found());
}

// The first line carries the hand number. Each seat line starts with the seat's ID and holds the
// result's absolute value followed by 金币, with a minus sign only for a loss.
TEST(EveningChart, TheTooltipIsTheHandsNumberAndEachSeatsResult) {
  const Ranking r = RankingOf({{{-200, 97, 0}, {-300, 0, 776}, {388, -100, -1600}, {97, 3, 824}}});
  const EveningChart c = ChartOf(r);
  for (int row = 0; row < c.Hands(); ++row) {
    const std::vector<std::string> lines = LinesOf(c.Tooltip(row));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find(std::to_string(row + 1)), std::string::npos) << lines[0];
    for (int v = 0; v < Ranking::kColumns; ++v) {
      const std::string& line = lines[v + 1];
      const long long result = std::stoll(r.Grade[v][row]);
      EXPECT_EQ(line.rfind(r.ID[v], 0), 0u) << line;
      EXPECT_NE(line.find(std::to_string(std::llabs(result)) + "金币"), std::string::npos) << line;
      EXPECT_EQ(line.find('-') != std::string::npos, result < 0) << line;
    }
  }
  // Rows outside 0..Hands()-1 give an empty tooltip.
  EXPECT_EQ(c.Tooltip(-1), "");
  EXPECT_EQ(c.Tooltip(c.Hands()), "");
}

}  // namespace
}  // namespace tarvo
