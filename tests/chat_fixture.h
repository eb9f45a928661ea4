#pragma once
// Four seated players as the chat sees them: the local player Ann at view 0,
// Bo, Cy and Di to the left, top and right.

#include <array>
#include <string>

#include "chat/chat_input.h"
#include "model/table_state.h"

namespace tarvo::test {

inline constexpr uint8_t kLocalMask = 4;
inline const std::array<std::string, 4> kNames{"Ann", "Bo", "Cy", "Di"};

inline void SeatFourPlayers(TableState& state) {
  state.Seats[0].seatMask = kLocalMask;
  for (int mask : {1, 2, 4, 8}) state.Seats[state.ViewPosOf(mask)].seatMask = mask;
  for (int v = 0; v < 4; ++v) state.PlayerInfo.info[v].nickname = kNames[v];
  state.LoggedIn = true;
}

// The 800 ms pace timer, counting its starts.
struct CountingPace : PaceTimer {
  int starts = 0;
  void Start() override { ++starts; }
};

}  // namespace tarvo::test
