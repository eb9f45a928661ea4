#pragma once
// The evening chart as data: each view position's coins won or lost at this
// table after each hand, drawn from the ranking's rows; where the points
// stand on a plot area of a given size, with round ticks on both axes; which
// point lies under the mouse, and that hand's score sheet line for it.
//
// The lines start at 0 and add each hand's result, so the last point is the
// total the ranking shows under its list. A result that is missing (a damaged
// row) or no number counts 0, as in the ranking's colouring.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "view/windows/ranking.h"

namespace tarvo {

struct ChartArea {
  double left = 0, top = 0, width = 0, height = 0;
};

struct ChartPoint {
  double x = 0, y = 0;
};

// A point of the chart: after hand `row` + 1, on the line of view `seat`.
struct ChartHit {
  int row = -1;
  int seat = -1;
  bool Found() const { return row >= 0; }
  friend bool operator==(const ChartHit&, const ChartHit&) = default;
};

class EveningChart {
 public:
  static constexpr int kSeats = Ranking::kColumns;
  static constexpr int kLocalSeat = 0;  // the local player's view position
  static constexpr int kHandSteps = 10;
  static constexpr int kCoinSteps = 6;

  // Takes the ranking's rows when they changed since the last call; true then.
  bool Follow(const Ranking& ranking);

  int Hands() const { return static_cast<int>(coins_[0].size()) - 1; }
  // Coins won or lost after hand k (k = 0: before the first hand, 0).
  double CoinsAfter(int seat, int hand) const;
  const std::string& Name(int seat) const { return names_[seat]; }

  // Lays the points and the ticks out over `area` (pixels, y down).
  void Place(const ChartArea& area);
  const ChartArea& Area() const { return area_; }
  ChartPoint PointOf(int seat, int hand) const;
  // Tick values: hands along x, coins along y.
  const std::vector<double>& HandTicks() const { return handTicks_; }
  const std::vector<double>& CoinTicks() const { return coinTicks_; }
  double XOf(double hand) const;
  double YOf(double coins) const;

  // The point of a hand nearest to (x, y), no farther than `tolerance`
  // pixels; on equal distance the lower view position (the local line first).
  ChartHit HitTest(double x, double y, double tolerance) const;
  // The hand's score sheet line: its number, then each seat's final result
  // as the sheet shows it, one seat a line.
  std::string Tooltip(int row) const;

 private:
  void Scale();

  uint64_t revision_ = ~0ull;
  std::array<std::vector<double>, kSeats> coins_{{{0}, {0}, {0}, {0}}};
  std::array<std::vector<double>, kSeats> results_{};
  std::array<std::string, kSeats> names_{};
  ChartArea area_;
  std::vector<double> handTicks_;
  std::vector<double> coinTicks_;
};

}  // namespace tarvo
