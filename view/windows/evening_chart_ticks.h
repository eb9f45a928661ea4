#pragma once
// Round tick values for the evening chart's axes: steps of 1, 2 or 5 times a
// power of ten, from a multiple of the step at or below the low end to one at
// or above the high end. A span of one value is widened around it; bounds
// that are not finite give the ticks 0 and 1.

#include <vector>

namespace tarvo {

// About `steps` steps (at most steps + 1) over [low, high], each at least
// `smallestStep` (1 for whole hands).
std::vector<double> NiceTicks(double low, double high, int steps, double smallestStep = 0);

}  // namespace tarvo
