#pragma once
// A seat's chat allowance: a short burst, then a steady rate, on the table's
// clock. Lines past it are dropped; the sender hears of it once per flood,
// and a quiet spell long enough to fill the allowance again ends the flood.

#include <cstdint>

namespace tarvo::server {

// A person typing fast, or a few quick replies clicked in a row, stays under
// both: a burst of 8 lines, then one line every 500 ms (2 a second).
inline constexpr int kChatBurstLines = 8;
inline constexpr int64_t kChatLineEveryMs = 500;

class ChatLimit {
 public:
  enum class Verdict { Relay, DropAndTell, Drop };
  // A line arrives at `now`.
  Verdict Take(int64_t now);

 private:
  static constexpr int64_t kFullMs = kChatBurstLines * kChatLineEveryMs;
  int64_t credit_ = kFullMs;  // ms of allowance left; a line costs kChatLineEveryMs
  int64_t last_ = -1;         // -1: no line yet
  bool told_ = false;         // the sender heard of this flood
};

}  // namespace tarvo::server
