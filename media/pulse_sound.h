#pragma once
// One sound played on the PulseAudio server, once or looping, with up to a
// second of it in the server's buffer and more given a quarter second at a
// time. Qt's audio sink looks at its buffer fifty times a second, which kept
// an idle table awake for nothing but the music.

#include <atomic>
#include <memory>

#include "media/pulse_connection.h"
#include "media/wave_file.h"

namespace tarvo {

class PulseSound {
 public:
  // Nothing when the server refuses the stream or does not answer in time.
  static std::unique_ptr<PulseSound> Start(const PulseConnection& connection, WavePcm pcm,
                                           float volume, bool loop);
  // Stops the sound at once.
  ~PulseSound();
  PulseSound(const PulseSound&) = delete;
  PulseSound& operator=(const PulseSound&) = delete;

  // 0 to 1, a factor on the samples: it is heard from the next second of
  // sound on.
  void SetVolume(float volume) { volume_ = volume; }
  bool Looping() const { return loop_; }
  // Samples have reached the server.
  bool Playing() const { return written_ > 0; }
  // Every sample of a sound played once has reached the server.
  bool AllWritten() const { return allWritten_; }

 private:
  PulseSound(const PulseConnection& connection, WavePcm pcm, float volume, bool loop);
  bool Connect();
  void Fill(size_t bytes);

  const PulseConnection& connection_;
  const PulseLibrary& pa;
  WavePcm pcm_;
  const bool loop_;
  size_t position_ = 0;  // the next sample to write
  std::atomic<float> volume_;
  std::atomic<size_t> written_{0};
  std::atomic<bool> allWritten_{false};
  pa_stream* stream_ = nullptr;
};

}  // namespace tarvo
