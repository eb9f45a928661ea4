#pragma once
// The coach: each local turn set against what the strategy would have played
// in the same seat with the same knowledge. A turn where the two differ
// (by ranks: suits never matter) becomes a review line with a short reason
// and a cost, so the most costly lines can come first.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "coach/local_turns.h"
#include "replay/frame_log_reader.h"

namespace tarvo::coach {

struct ReviewLine {
  int hand = 0;
  int turn = 0;
  size_t position = 0;       // replay position of the turn
  std::vector<int> played;   // card ids; empty for a pass or a decline
  std::vector<int> advised;  // the same for the strategy's choice
  std::string reason;        // a few words, UTF-8
  // How much worse the played turn leaves the hand than the advice, in the
  // plan's units (the cost of the rest, less the lead it wins); never below 0.
  double cost = 0;
};

// The line of one turn; nothing when the strategy agrees.
std::optional<ReviewLine> ReviewTurn(const LocalTurn& turn);

// Every differing turn, most costly first; equal costs keep the log's order.
std::vector<ReviewLine> ReviewTurns(const std::vector<LocalTurn>& turns);

struct LogReview {
  std::vector<ReviewLine> lines;
  int hands = 0;     // deals in the log
  int turns = 0;     // local turns reviewed
  std::string stop;  // why the log ends early; empty when it was read whole
};

LogReview ReviewLog(const FrameLogRead& log);

}  // namespace tarvo::coach
