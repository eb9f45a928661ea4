#pragma once
// The trick in play: the play to beat, who made it, and the passes since.

#include <vector>

namespace tarvo::server {

struct Trick {
  std::vector<int> toBeat;  // card ids; empty on a free lead
  int kind = 0;             // the play type of toBeat
  int seat = -1;            // who played it: the trick's winner so far
  int passes = 0;

  void Beaten(const std::vector<int>& ids, int playType, int bySeat) {
    toBeat = ids;
    kind = playType;
    seat = bySeat;
    passes = 0;
  }
  // Won: the winner leads freely; `seat` still names it.
  void Close() {
    toBeat.clear();
    kind = 0;
    passes = 0;
  }
};

}  // namespace tarvo::server
