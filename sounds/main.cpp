// Synthesises the table's sounds as 16-bit mono WAV files: short effects for
// the game events and a music loop. Run at build time; the argument is the
// common folder to fill (pk/, voices/, music/).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
using Samples = std::vector<float>;

double Seconds(size_t i) { return static_cast<double>(i) / kRate; }

// A tone sliding from one pitch to another, with a quick attack and an
// exponential decay.
void AddTone(Samples& s, double at, double length, double from, double to, double level,
             double decay) {
  const size_t first = static_cast<size_t>(at * kRate);
  const size_t count = static_cast<size_t>(length * kRate);
  if (s.size() < first + count) s.resize(first + count);
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = Seconds(i);
    const double f = from + (to - from) * t / length;
    phase += 2 * std::numbers::pi * f / kRate;
    const double attack = std::min(1.0, t / 0.004);
    const double release = std::min(1.0, (length - t) / 0.01);
    const double env = attack * release * std::exp(-t * decay);
    // A touch of the octave makes it less like a test tone.
    s[first + i] += static_cast<float>(level * env * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
  }
}

// Filtered noise: the flick of a card, the slap of a play.
void AddNoise(Samples& s, double at, double length, double level, double decay, double smooth) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  const size_t first = static_cast<size_t>(at * kRate);
  const size_t count = static_cast<size_t>(length * kRate);
  if (s.size() < first + count) s.resize(first + count);
  double low = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = Seconds(i);
    low += smooth * (noise(random) - low);
    const double release = std::min(1.0, (length - t) / 0.005);
    s[first + i] += static_cast<float>(level * low * release * std::exp(-t * decay));
  }
}

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

void Put16(std::ofstream& out, uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void Put32(std::ofstream& out, uint32_t v) {
  Put16(out, uint16_t(v & 0xffff));
  Put16(out, uint16_t(v >> 16));
}

bool WriteWav(const std::filesystem::path& path, const Samples& s) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
  out.write("RIFF", 4);
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  for (float v : s)
    Put16(out, static_cast<uint16_t>(
                   static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32000))));
  return static_cast<bool>(out);
}

Samples Make(const std::function<void(Samples&)>& draw) {
  Samples s;
  draw(s);
  return s;
}

// Eight seconds of a pentatonic tune over a plucked bass; every note ends
// inside the loop, so it repeats without a click.
Samples Music() {
  Samples s(static_cast<size_t>(8.0 * kRate));
  const int tune[16] = {3, 5, 7, 10, 12, 10, 7, 5, 7, 10, 12, 15, 12, 10, 7, 3};
  for (int i = 0; i < 16; ++i) {
    const double f = Note(tune[i]);
    AddTone(s, i * 0.5, 0.48, f, f, 0.22, 4.0);
  }
  const int bass[8] = {-21, -21, -16, -14, -21, -16, -14, -21};
  for (int i = 0; i < 8; ++i) {
    const double f = Note(bass[i]);
    AddTone(s, i * 1.0, 0.95, f, f, 0.18, 2.0);
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s COMMON_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path common = argv[1];
  const struct {
    const char* file;
    Samples samples;
  } sounds[] = {
      {"pk/sys020.wav", Make([](Samples& s) { AddTone(s, 0, 0.06, 880, 1320, 0.4, 20); })},
      {"pk/sys030.wav", Make([](Samples& s) { AddTone(s, 0, 0.06, 1320, 660, 0.4, 20); })},
      {"pk/sys110.wav", Make([](Samples& s) {
         AddTone(s, 0, 0.12, Note(14), Note(14), 0.35, 10);
         AddTone(s, 0.1, 0.2, Note(19), Note(19), 0.35, 8);
       })},
      {"pk/sys080.wav", Make([](Samples& s) { AddTone(s, 0, 0.18, 240, 180, 0.5, 15); })},
      {"voices/sys010.wav", Make([](Samples& s) { AddNoise(s, 0, 0.05, 0.6, 60, 0.5); })},
      {"pk/sys070.wav", Make([](Samples& s) {
         AddNoise(s, 0, 0.12, 0.7, 35, 0.3);
         AddTone(s, 0, 0.12, 190, 150, 0.3, 25);
       })},
      {"pk/sys121.wav", Make([](Samples& s) {
         const int up[4] = {3, 7, 10, 15};
         for (int i = 0; i < 4; ++i) AddTone(s, i * 0.12, 0.3, Note(up[i]), Note(up[i]), 0.3, 5);
       })},
      {"pk/sys150.wav", Make([](Samples& s) {
         const int down[3] = {10, 6, 3};
         for (int i = 0; i < 3; ++i)
           AddTone(s, i * 0.16, 0.3, Note(down[i]), Note(down[i]) * 0.98, 0.3, 5);
       })},
      {"music/tishi.wav", Make([](Samples& s) { AddTone(s, 0, 0.08, 1000, 1000, 0.45, 25); })},
      {"music/majiang.wav", Music()},
  };
  for (const auto& sound : sounds) {
    if (!WriteWav(common / sound.file, sound.samples)) {
      std::fprintf(stderr, "cannot write %s\n", (common / sound.file).c_str());
      return 1;
    }
  }
  return 0;
}
