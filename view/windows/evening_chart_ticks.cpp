#include "view/windows/evening_chart_ticks.h"

#include <algorithm>
#include <cmath>

namespace tarvo {
namespace {

// The smallest of 1, 2, 5 and 10 times a power of ten that is at least `rough`.
double RoundStep(double rough) {
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= rough) return m * power;
  return 10 * power;
}

}  // namespace

std::vector<double> NiceTicks(double low, double high, int steps, double smallestStep) {
  if (!std::isfinite(low) || !std::isfinite(high)) return {0, 1};
  if (low > high) std::swap(low, high);
  if (low == high) {
    const double pad = std::max(std::abs(low) / 10, std::max(smallestStep, 1.0));
    low -= pad;
    high += pad;
  }
  steps = std::max(steps, 1);
  // One step more than asked at most: the rounded ends can each add a part.
  double step = RoundStep(std::max((high - low) / steps, smallestStep));
  double first = std::floor(low / step) * step;
  double last = std::ceil(high / step) * step;
  while ((last - first) / step > steps + 0.5) {
    step = RoundStep(step * 1.01);
    first = std::floor(low / step) * step;
    last = std::ceil(high / step) * step;
  }
  std::vector<double> ticks;
  const int n = static_cast<int>(std::lround((last - first) / step));
  for (int k = 0; k <= n; ++k) ticks.push_back(first + k * step);
  return ticks;
}

}  // namespace tarvo
