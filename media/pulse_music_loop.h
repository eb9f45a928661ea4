#pragma once
// The table's music on the PulseAudio server, looping, with a second of sound
// in the server's buffer and more asked for a quarter second at a time. Qt's
// audio sink looks at its buffer fifty times a second, which keeps an idle
// table awake for nothing but the music.

#include <atomic>
#include <memory>

#include "media/wave_file.h"

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace tarvo {

class PulseMusicLoop {
 public:
  // Nothing when no sound server answers or it refuses the stream.
  static std::unique_ptr<PulseMusicLoop> Start(WavePcm pcm, float volume);
  ~PulseMusicLoop();
  PulseMusicLoop(const PulseMusicLoop&) = delete;
  PulseMusicLoop& operator=(const PulseMusicLoop&) = delete;

  // 0 to 1, a factor on the samples: it is heard from the next second of
  // sound on.
  void SetVolume(float volume) { volume_ = volume; }
  // Samples have reached the server.
  bool Playing() const { return written_ > 0; }

 private:
  explicit PulseMusicLoop(WavePcm pcm, float volume);
  bool Connect();
  void Fill(size_t bytes);
  static void OnContextState(pa_context* context, void* self);
  static void OnStreamState(pa_stream* stream, void* self);
  static void OnWrite(pa_stream* stream, size_t bytes, void* self);
  // With the main loop locked: waits until done() or the answer limit.
  template <typename Done>
  bool WaitUntil(Done done);

  WavePcm pcm_;
  size_t position_ = 0;  // the next sample to write
  std::atomic<float> volume_;
  std::atomic<size_t> written_{0};
  bool timed_out_ = false;  // the server did not answer in time
  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
};

}  // namespace tarvo
