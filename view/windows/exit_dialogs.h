#pragma once
// The two ways out of a table as data: the exit confirmation frmExit and the
// notice that the game is over, frmOtherExit.

#include <cstdint>
#include <string>

namespace tarvo {

struct ExitDialog {
  bool visible = false;
  bool warningShown = false;  // Label2: leaving during a hand costs points
  uint64_t revision = 0;
  void Touch() { ++revision; }
};

struct OtherExitDialog {
  bool visible = false;
  std::string text;  // Label1, set by whoever shows it
  uint64_t revision = 0;
  void Touch() { ++revision; }
};

}  // namespace tarvo
