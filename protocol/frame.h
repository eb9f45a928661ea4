#pragma once
// A frame: every message between client and server is exactly 272 bytes.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvo {

inline constexpr size_t kFrameSize = 272;
using Frame = std::array<uint8_t, kFrameSize>;

inline constexpr size_t kCommandOffset = 3;
inline constexpr size_t kSeatOffset = 6;
inline constexpr size_t kPayloadOffset = 16;
inline constexpr size_t kEchoOffset = 260;  // two bytes

// A fresh zero-filled frame with its command and the sender's seat mask.
inline Frame MakeFrame(uint8_t command, uint8_t seatMask) {
  Frame f{};
  f[kCommandOffset] = command;
  f[kSeatOffset] = seatMask;
  return f;
}

struct EchoToken {
  uint8_t b0 = 0;
  uint8_t b1 = 0;
  friend bool operator==(const EchoToken&, const EchoToken&) = default;
};

inline EchoToken EchoOf(const Frame& f) { return {f[kEchoOffset], f[kEchoOffset + 1]}; }
inline Frame WithEcho(Frame f, EchoToken t) {
  f[kEchoOffset] = t.b0;
  f[kEchoOffset + 1] = t.b1;
  return f;
}

}  // namespace tarvo
