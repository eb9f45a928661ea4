/*
 * Builds RIFF WAVE files byte by byte and checks what ReadWave makes of them. Little-endian
 * writers feed the format and data chunk builders, and Wave wraps the chunks in a RIFF header. The
 * tests cover the sample rate, channel count and 16-bit samples read back, unknown chunks skipped
 * with their pad byte, and a short data chunk keeping only whole frames. They also check that 8,
 * 24 and 32-bit integers, floats and the extensible wrapper all come back as the same 16-bit
 * samples, and that every damaged or unsupported file is refused.
 */
#include "media/wave_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace tarvo {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes low byte first: Put16(b, 0x1234) appends 0x34, then 0x12.
void Put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters with no terminator, so each tag given is four characters long.
void PutTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// The defaults describe plain PCM (code 1), mono, 22050 Hz, 16 bits; each test overrides single
// fields with designated initializers.
struct Format {
  uint16_t code = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
};

// The body is always 16 bytes. Block align is channels * bits / 8, and byte rate is rate times
// that: stereo 16-bit at 44100 gives 4 and 176400.
Bytes FormatChunk(const Format& f) {
  Bytes b;
  PutTag(b, "fmt ");
  Put32(b, 16);
  const uint16_t frame = static_cast<uint16_t>(f.channels * f.bits / 8);
  Put16(b, f.code), Put16(b, f.channels), Put32(b, f.rate), Put32(b, f.rate * frame);
  Put16(b, frame), Put16(b, f.bits);
  return b;
}

// The declared size is written as given, whatever the number of samples appended, so a test can
// claim more data than the file holds.
Bytes DataChunk(const std::vector<int16_t>& samples, uint32_t declared) {
  Bytes b;
  PutTag(b, "data");
  Put32(b, declared);
  for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
  return b;
}

// The RIFF size counts the WAVE tag and every chunk, but not the 8-byte RIFF header itself.
Bytes Wave(const std::vector<Bytes>& chunks) {
  Bytes body;
  PutTag(body, "WAVE");
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b;
  PutTag(b, "RIFF");
  Put32(b, static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// Includes 32767 and -32768 so that each conversion is checked at both ends of the range.
const std::vector<int16_t> kSamples{0, 1000, -1000, 32767, -32768, 7};

TEST(WaveFile, ReadsSixteenBitSamplesAndTheirFormat) {
  // The declared size is 6 samples of 2 bytes, so 12.
  const auto pcm = ReadWave(Wave(
      {FormatChunk({.channels = 2, .rate = 44100}), DataChunk(kSamples, kSamples.size() * 2)}));
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->sampleRate, 44100);
  EXPECT_EQ(pcm->channels, 2);
  EXPECT_EQ(pcm->samples, kSamples);
}

TEST(WaveFile, SkipsChunksItDoesNotKnowWithTheirPadding) {
  Bytes odd;
  // A chunk of odd size is followed by one pad byte, so the reader has to skip 4 bytes here, not
  // 3.
  PutTag(odd, "LIST");
  Put32(odd, 3);
  odd.insert(odd.end(), {1, 2, 3, 0});  // three bytes and the pad byte
  const auto pcm = ReadWave(Wave({FormatChunk({}), odd, DataChunk(kSamples, kSamples.size() * 2)}));
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->samples, kSamples);
}

TEST(WaveFile, ADataChunkCutShortPlaysTheWholeFramesThatAreThere) {
  // 1000 is declared but 12 bytes follow; after pop_back 11 remain. Stereo 16-bit frames are 4
  // bytes, so two whole frames, four samples, are read.
  Bytes wave = Wave({FormatChunk({.channels = 2}), DataChunk(kSamples, 1000)});
  wave.pop_back();  // half a sample: the last stereo frame is incomplete
  const auto pcm = ReadWave(wave);
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->samples, std::vector<int16_t>(kSamples.begin(), kSamples.begin() + 4));
}

// Every plain encoding reads as the 16-bit samples it carries: the same
// sounds written 8, 16, 24 and 32 bits wide, as floats and in the extensible
// format's wrapper.
struct Encoded {
  const char* name;
  uint16_t code;
  uint16_t bits;
  bool extensible;
};

class WaveFileEncodings : public ::testing::TestWithParam<Encoded> {};

// A float is s / 32767. An 8-bit sample is the top byte with its sign bit flipped: -256 gives 0xFF
// ^ 0x80 = 0x7F. Wider samples get filler bytes below the 16-bit value, one for 24 bits and two
// for 32.
Bytes EncodedSample(const Encoded& e, int16_t s) {
  Bytes b;
  const uint16_t u = static_cast<uint16_t>(s);
  if (e.code == 3) {
    Put32(b, std::bit_cast<uint32_t>(static_cast<float>(s) / 32767.0f));
  } else if (e.bits == 8) {
    b.push_back(static_cast<uint8_t>((u >> 8) ^ 0x80));
  } else {
    for (int i = 16; i < e.bits; i += 8) b.push_back(0x5A);  // low bits below hearing
    Put16(b, u);
  }
  return b;
}

TEST_P(WaveFileEncodings, ReadAsTheSixteenBitSamplesTheyCarry) {
  const Encoded& e = GetParam();
  // 8 bits carry only a sample's top byte.
  const std::vector<int16_t> sent =
      e.bits == 8 ? std::vector<int16_t>{0, 256, -256, 32512, -32768} : kSamples;
  Bytes format;
  PutTag(format, "fmt ");
  // 40 = the 16 plain bytes, plus 2 extension size, 2 valid bits, 4 channel mask, and a 16-byte
  // subformat (code plus 14 zeros).
  Put32(format, e.extensible ? 40 : 16);
  const uint16_t frame = static_cast<uint16_t>(e.bits / 8);
  // 0xFFFE marks the extensible format; the real code is in the subformat.
  Put16(format, e.extensible ? 0xFFFE : e.code), Put16(format, 1), Put32(format, 22050);
  Put32(format, 22050u * frame), Put16(format, frame), Put16(format, e.bits);
  if (e.extensible) {
    Put16(format, 22), Put16(format, e.bits), Put32(format, 4);
    Put16(format, e.code);
    for (int i = 0; i < 14; ++i) format.push_back(0);
  }
  Bytes data;
  PutTag(data, "data");
  Put32(data, static_cast<uint32_t>(sent.size() * frame));
  for (int16_t s : sent) {
    const Bytes one = EncodedSample(e, s);
    data.insert(data.end(), one.begin(), one.end());
  }
  const auto pcm = ReadWave(Wave({format, data}));
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->channels, 1);
  EXPECT_EQ(pcm->sampleRate, 22050);
  ASSERT_EQ(pcm->samples.size(), sent.size());
  for (size_t i = 0; i < sent.size(); ++i)
    EXPECT_NEAR(pcm->samples[i], sent[i], e.code == 3 ? 1 : 0) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaveFileEncodings,
    ::testing::Values(Encoded{"unsigned_8", 1, 8, false}, Encoded{"signed_16", 1, 16, false},
                      Encoded{"signed_24", 1, 24, false}, Encoded{"signed_32", 1, 32, false},
                      Encoded{"float_32", 3, 32, false}, Encoded{"extensible_24", 1, 24, true},
                      Encoded{"extensible_float", 3, 32, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct Damaged {
  const char* name;
  Bytes bytes;
};

class WaveFileRefuses : public ::testing::TestWithParam<Damaged> {};

// Each case has to give a result that tests false.
TEST_P(WaveFileRefuses, WhatIsNoPlainSound) { EXPECT_FALSE(ReadWave(GetParam().bytes)); }

// Keeps the first bytes: 8 leaves only RIFF and its size, and 24 cuts the format chunk 4 bytes
// into its body.
Bytes Truncated(Bytes b, size_t size) {
  b.resize(size);
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaveFileRefuses,
    ::testing::Values(
        Damaged{"empty", {}},
        Damaged{"not_riff", Truncated(Wave({FormatChunk({})}), 8)},
        Damaged{"twelve_bits", Wave({FormatChunk({.bits = 12}), DataChunk(kSamples, 12)})},
        Damaged{"compressed", Wave({FormatChunk({.code = 2}), DataChunk(kSamples, 12)})},
        Damaged{"sixteen_bit_float", Wave({FormatChunk({.code = 3}), DataChunk(kSamples, 12)})},
        Damaged{"extensible_cut_short", Wave({FormatChunk({.code = 0xFFFE}), DataChunk(kSamples, 12)})},
        Damaged{"no_channels", Wave({FormatChunk({.channels = 0}), DataChunk(kSamples, 12)})},
        Damaged{"absurd_rate", Wave({FormatChunk({.rate = 0xFFFFFFFF}), DataChunk(kSamples, 12)})},
        Damaged{"data_before_format", Wave({DataChunk(kSamples, 12), FormatChunk({})})},
        Damaged{"no_data", Wave({FormatChunk({})})},
        Damaged{"empty_data", Wave({FormatChunk({}), DataChunk({}, 0)})},
        Damaged{"format_cut_short", Truncated(Wave({FormatChunk({})}), 24)},
        // A chunk whose size runs past the end: nothing follows it.
        Damaged{"huge_chunk_size",
                [] {
                  Bytes b = Wave({FormatChunk({})});
                  PutTag(b, "junk");
                  Put32(b, 0xFFFFFFFF);
                  return b;
                }()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvo
