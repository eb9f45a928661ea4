#include "media/wave_file.h"

#include <cstring>

namespace tarvo {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr int kMostChannels = 8;
constexpr uint32_t kLowestRate = 1000;
constexpr uint32_t kHighestRate = 384000;

uint32_t Le32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::optional<WavePcm> ReadPcm16Wave(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  WavePcm pcm;
  bool haveFormat = false;
  size_t at = 12;
  while (bytes.size() - at >= 8) {
    const uint8_t* chunk = bytes.data() + at;
    const uint32_t declared = Le32(chunk + 4);
    const size_t body = at + 8;
    // A data chunk cut short (a file copied in part) plays what is there.
    const size_t size = std::min<size_t>(declared, bytes.size() - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) return std::nullopt;
      const uint8_t* f = bytes.data() + body;
      const uint16_t format = Le16(f);
      const uint16_t channels = Le16(f + 2);
      const uint32_t rate = Le32(f + 4);
      const uint16_t bits = Le16(f + 14);
      if (format != kFormatPcm || bits != 16 || channels < 1 || channels > kMostChannels ||
          rate < kLowestRate || rate > kHighestRate)
        return std::nullopt;
      pcm.channels = channels;
      pcm.sampleRate = static_cast<int>(rate);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return std::nullopt;
      const size_t frameBytes = 2 * static_cast<size_t>(pcm.channels);
      const size_t usable = size - size % frameBytes;
      if (usable == 0) return std::nullopt;
      pcm.samples.resize(usable / 2);
      const uint8_t* d = bytes.data() + body;
      for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = static_cast<int16_t>(Le16(d + 2 * i));
      return pcm;
    }
    // Chunks are padded to an even length.
    const size_t next = body + static_cast<size_t>(declared) + (declared & 1);
    if (next <= at || next > bytes.size()) break;
    at = next;
  }
  return std::nullopt;
}

}  // namespace tarvo
