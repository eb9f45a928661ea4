#pragma once
// The player card Information as data: nine facts about the player whose
// avatar the mouse is over, placed under that player's panel.

#include <array>
#include <cstdint>
#include <string>

namespace tarvo {

struct PlayerCard {
  static constexpr int kRows = 9;
  std::array<std::string, kRows> Inf;  // values, UTF-8
  int view = -1;                       // whose card it is
  int leftTw = 0, topTw = 0;           // screen place, twips
  bool visible = false;

  uint64_t revision = 0;
  void Touch() { ++revision; }
};

}  // namespace tarvo
