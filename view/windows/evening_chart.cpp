/*
 * Turns the ranking's rows into one running coin line per view position, scales both axes with
 * NiceTicks, and maps hands and coins to pixels inside the area given by Place. Follow must run
 * before any mapping or hit test, since it fills the lines and the ticks these read.
 */
#include "view/windows/evening_chart.h"

#include <algorithm>
#include <cmath>

#include "view/windows/evening_chart_ticks.h"
#include "view/windows/score_sheet.h"

namespace tarvo {

bool EveningChart::Follow(const Ranking& ranking) {
  // revision_ starts with all bits set, so the first call differs from a new ranking's revision.
  if (revision_ == ranking.revision) return false;
  revision_ = ranking.revision;
  names_ = ranking.ID;
  const int rows = ranking.LastRow() + 1;
  for (int seat = 0; seat < kSeats; ++seat) {
    std::vector<double>& line = coins_[seat];
    std::vector<double>& results = results_[seat];
    line.assign(1, 0.0);
    results.clear();
    for (int row = 0; row < rows; ++row) {
      results.push_back(ranking.ResultAt(seat, row));
      line.push_back(line.back() + results.back());
    }
  }
  Scale();
  return true;
}

double EveningChart::CoinsAfter(int seat, int hand) const {
  if (seat < 0 || seat >= kSeats || hand < 0 || hand > Hands()) return 0.0;
  return coins_[seat][hand];
}

// Both axes take in 0: the start of the evening, and the line between won and lost.
void EveningChart::Scale() {
  double low = 0, high = 0;
  for (const auto& line : coins_)
    for (double c : line) {
      low = std::min(low, c);
      high = std::max(high, c);
    }
  // With zero hands this still gives the hand ticks 0 and 1.
  handTicks_ = NiceTicks(0, std::max(Hands(), 1), kHandSteps, 1);
  coinTicks_ = NiceTicks(low, high, kCoinSteps, 1);
}

void EveningChart::Place(const ChartArea& area) { area_ = area; }

double EveningChart::XOf(double hand) const {
  const double first = handTicks_.front(), last = handTicks_.back();
  return area_.left + (hand - first) / (last - first) * area_.width;
}

double EveningChart::YOf(double coins) const {
  const double first = coinTicks_.front(), last = coinTicks_.back();
  // Y grows downward, so the lowest tick maps to the bottom edge: ticks from -10 to 20 over a
  // 300-pixel area at top 0 put 0 coins at y 200.
  return area_.top + area_.height - (coins - first) / (last - first) * area_.height;
}

ChartPoint EveningChart::PointOf(int seat, int hand) const {
  return {XOf(hand), YOf(CoinsAfter(seat, hand))};
}

ChartHit EveningChart::HitTest(double x, double y, double tolerance) const {
  ChartHit best;
  // Compares squared distances with tolerance squared; starting at hand 1 leaves out the shared
  // zero point, and the tie rule lets a point exactly at tolerance count.
  double nearest = tolerance * tolerance;
  for (int seat = 0; seat < kSeats; ++seat)
    for (int hand = 1; hand <= Hands(); ++hand) {
      const ChartPoint p = PointOf(seat, hand);
      const double d = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
      if (d < nearest || (d == nearest && !best.Found())) {
        nearest = d;
        best = {hand - 1, seat};
      }
    }
  return best;
}

std::string EveningChart::Tooltip(int row) const {
  if (row < 0 || row >= Hands()) return "";
  std::string text = "第 " + std::to_string(row + 1) + " 局";
  for (int seat = 0; seat < kSeats; ++seat) {
    const double result = results_[seat][row];
    text += "\n";
    if (!names_[seat].empty()) text += names_[seat] + "　";
    text += ShownLine(FinalScoreLine(result > 0, std::abs(result)));
  }
  return text;
}

}  // namespace tarvo
