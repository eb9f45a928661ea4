#pragma once
// 16-bit PCM sound files (RIFF WAVE), the format of the table's music: the
// samples and what they need to be played. Anything else, or a damaged file,
// reads as nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarvo {

struct WavePcm {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved, little-endian on the wire
};

std::optional<WavePcm> ReadPcm16Wave(std::span<const uint8_t> bytes);

}  // namespace tarvo
