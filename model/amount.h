#pragma once
// Coins and scores travel as integers but are kept as reals, as the table
// always has; they are shown as whole decimal numbers.

#include <cstdio>
#include <string>

namespace tarvo {

inline std::string AmountText(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

}  // namespace tarvo
