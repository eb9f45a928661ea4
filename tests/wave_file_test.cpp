#include "media/wave_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo {
namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

struct Format {
  uint16_t code = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
};

Bytes FormatChunk(const Format& f) {
  Bytes b;
  PutTag(b, "fmt ");
  Put32(b, 16);
  const uint16_t frame = static_cast<uint16_t>(f.channels * f.bits / 8);
  Put16(b, f.code), Put16(b, f.channels), Put32(b, f.rate), Put32(b, f.rate * frame);
  Put16(b, frame), Put16(b, f.bits);
  return b;
}

Bytes DataChunk(const std::vector<int16_t>& samples, uint32_t declared) {
  Bytes b;
  PutTag(b, "data");
  Put32(b, declared);
  for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
  return b;
}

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

const std::vector<int16_t> kSamples{0, 1000, -1000, 32767, -32768, 7};

TEST(WaveFile, ReadsSixteenBitSamplesAndTheirFormat) {
  const auto pcm = ReadPcm16Wave(Wave(
      {FormatChunk({.channels = 2, .rate = 44100}), DataChunk(kSamples, kSamples.size() * 2)}));
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->sampleRate, 44100);
  EXPECT_EQ(pcm->channels, 2);
  EXPECT_EQ(pcm->samples, kSamples);
}

TEST(WaveFile, SkipsChunksItDoesNotKnowWithTheirPadding) {
  Bytes odd;
  PutTag(odd, "LIST");
  Put32(odd, 3);
  odd.insert(odd.end(), {1, 2, 3, 0});  // three bytes and the pad byte
  const auto pcm =
      ReadPcm16Wave(Wave({FormatChunk({}), odd, DataChunk(kSamples, kSamples.size() * 2)}));
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->samples, kSamples);
}

TEST(WaveFile, ADataChunkCutShortPlaysTheWholeFramesThatAreThere) {
  Bytes wave = Wave({FormatChunk({.channels = 2}), DataChunk(kSamples, 1000)});
  wave.pop_back();  // half a sample: the last stereo frame is incomplete
  const auto pcm = ReadPcm16Wave(wave);
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->samples, std::vector<int16_t>(kSamples.begin(), kSamples.begin() + 4));
}

struct Damaged {
  const char* name;
  Bytes bytes;
};

class WaveFileRefuses : public ::testing::TestWithParam<Damaged> {};

TEST_P(WaveFileRefuses, WhatIsNoSixteenBitSound) { EXPECT_FALSE(ReadPcm16Wave(GetParam().bytes)); }

Bytes Truncated(Bytes b, size_t size) {
  b.resize(size);
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaveFileRefuses,
    ::testing::Values(
        Damaged{"empty", {}},
        Damaged{"not_riff", Truncated(Wave({FormatChunk({})}), 8)},
        Damaged{"eight_bits", Wave({FormatChunk({.bits = 8}), DataChunk(kSamples, 12)})},
        Damaged{"compressed", Wave({FormatChunk({.code = 3}), DataChunk(kSamples, 12)})},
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
