/*
 * Parses a RIFF WAVE byte buffer into interleaved 16-bit samples. ReadWave walks the chunks after
 * the 12-byte header. The fmt chunk sets channels, rate and an Encoding through EncodingOf, and
 * the first data chunk after it is converted sample by sample with Sample16 and returned at once.
 * A data chunk before any fmt, an unsupported format, channels or rate out of range, or no whole
 * frame yields nothing.
 */
#include "media/wave_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace tarvo {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
// The real format then stands in the first two bytes of the sub-format.
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The extensible fmt body must reach the sub-format's first two bytes at offset 24, so it needs 26
// bytes.
constexpr size_t kExtensibleFormatBytes = 26;
constexpr int kMostChannels = 8;
constexpr uint32_t kLowestRate = 1000;
constexpr uint32_t kHighestRate = 384000;

uint32_t Le32(const uint8_t* p) {
  // The top byte is widened before its shift, so a byte of 128 or more cannot run into the sign
  // bit of int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

enum class Encoding { Unsigned8, Signed16, Signed24, Signed32, Float32 };

std::optional<Encoding> EncodingOf(uint16_t format, uint16_t bits) {
  if (format == kFormatFloat) return bits == 32 ? std::optional(Encoding::Float32) : std::nullopt;
  if (format != kFormatPcm) return std::nullopt;
  switch (bits) {
    case 8:
      return Encoding::Unsigned8;
    case 16:
      return Encoding::Signed16;
    case 24:
      return Encoding::Signed24;
    case 32:
      return Encoding::Signed32;
    default:
      return std::nullopt;
  }
}

// The sample's top 16 bits (wider samples lose what no ear at the table hears).
int16_t Sample16(Encoding e, const uint8_t* p) {
  switch (e) {
    case Encoding::Unsigned8:
      // 8-bit samples are unsigned with 128 as silence: byte 0 gives -32768 and byte 255 gives
      // 32512.
      return static_cast<int16_t>((p[0] - 128) * 256);
    case Encoding::Signed16:
      return static_cast<int16_t>(Le16(p));
    case Encoding::Signed24:
      // Little-endian, so the top two bytes sit at offsets 1 and 2: bytes 00 34 12 give 0x1234.
      return static_cast<int16_t>(Le16(p + 1));
    case Encoding::Signed32:
      return static_cast<int16_t>(Le16(p + 2));
    case Encoding::Float32: {
      const float v = std::bit_cast<float>(Le32(p));
      if (!std::isfinite(v)) return 0;
      // Clamped to -1..1, scaled by 32767 and rounded, so 0.5 gives 16384.
      return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
  }
  return 0;
}

}  // namespace

std::optional<WavePcm> ReadWave(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  WavePcm pcm;
  std::optional<Encoding> encoding;
  size_t sampleBytes = 0;
  size_t at = 12;
  // At least a whole 8-byte chunk header must remain.
  while (bytes.size() - at >= 8) {
    const uint8_t* chunk = bytes.data() + at;
    const uint32_t declared = Le32(chunk + 4);
    const size_t body = at + 8;
    // A data chunk cut short (a file copied in part) plays what is there.
    const size_t size = std::min<size_t>(declared, bytes.size() - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The bit depth sits at offset 14, so a shorter fmt body is rejected.
      if (size < 16) return std::nullopt;
      const uint8_t* f = bytes.data() + body;
      uint16_t format = Le16(f);
      const uint16_t channels = Le16(f + 2);
      const uint32_t rate = Le32(f + 4);
      const uint16_t bits = Le16(f + 14);
      if (format == kFormatExtensible) {
        if (size < kExtensibleFormatBytes) return std::nullopt;
        format = Le16(f + 24);
      }
      encoding = EncodingOf(format, bits);
      if (!encoding || channels < 1 || channels > kMostChannels || rate < kLowestRate ||
          rate > kHighestRate)
        return std::nullopt;
      pcm.channels = channels;
      pcm.sampleRate = static_cast<int>(rate);
      sampleBytes = bits / 8;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Without a preceding fmt chunk the bytes cannot be decoded.
      if (!encoding) return std::nullopt;
      const size_t frameBytes = sampleBytes * static_cast<size_t>(pcm.channels);
      // A trailing part frame is dropped: for 16-bit stereo a frame is 4 bytes, so 1001 bytes give
      // 1000 bytes, that is 500 samples.
      const size_t usable = size - size % frameBytes;
      if (usable == 0) return std::nullopt;
      pcm.samples.resize(usable / sampleBytes);
      const uint8_t* d = bytes.data() + body;
      for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = Sample16(*encoding, d + sampleBytes * i);
      return pcm;
    }
    // Chunks are padded to an even length.
    const size_t next = body + static_cast<size_t>(declared) + (declared & 1);
    // A step that wraps around size_t or runs past the buffer ends the walk.
    if (next <= at || next > bytes.size()) break;
    at = next;
  }
  return std::nullopt;
}

}  // namespace tarvo
