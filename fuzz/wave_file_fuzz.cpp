// Sound files from the program's common folder: any bytes read as a WAV file.
// What reads as sound is whole frames of a sane format.

#include "fuzz/fuzz_input.h"
#include "media/wave_file.h"

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<WavePcm> pcm = ReadWave(std::span(data, size));
  if (!pcm) return 0;
  FUZZ_CHECK(pcm->channels >= 1 && pcm->channels <= 8);
  FUZZ_CHECK(pcm->sampleRate >= 1000 && pcm->sampleRate <= 384000);
  FUZZ_CHECK(!pcm->samples.empty());
  FUZZ_CHECK(pcm->samples.size() % static_cast<size_t>(pcm->channels) == 0);
  FUZZ_CHECK(pcm->samples.size() * sizeof(int16_t) <= size * 2);  // never more than was read
  return 0;
}
