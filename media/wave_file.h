#pragma once
// Sound files (RIFF WAVE) as the table plays them: uncompressed PCM of 8, 16,
// 24 or 32 bits or 32-bit float, read as 16-bit samples. Anything else, or a
// damaged file, reads as nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarvo {

struct WavePcm {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
};

std::optional<WavePcm> ReadWave(std::span<const uint8_t> bytes);

}  // namespace tarvo
