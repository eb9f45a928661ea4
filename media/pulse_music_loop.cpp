/*
 * Plays one PCM buffer in a loop on a PulseAudio connection and server thread of its own. Start
 * checks the samples and runs Connect, which starts the threaded main loop and waits for the
 * context and then the playback stream to settle, each wait bounded by a timer. After that, the
 * server thread calls Fill whenever the stream wants bytes; Fill scales samples by the current
 * volume and wraps to the start. The destructor detaches the callbacks under the loop lock before
 * anything is freed.
 */
#include "media/pulse_music_loop.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>

namespace tarvo {
namespace {

constexpr pa_usec_t kBufferedUs = 1000000;
constexpr pa_usec_t kRequestUs = 250000;
// A server that takes the connection and never answers must not hold the
// table's window.
constexpr pa_usec_t kAnswerLimitUs = 2000000;

// A state counts as settled once it is ready or has failed or ended, so a wait ends on either
// outcome; the caller then checks for ready.
bool Settled(pa_context_state_t s) { return s == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(s); }
bool Settled(pa_stream_state_t s) { return s == PA_STREAM_READY || !PA_STREAM_IS_GOOD(s); }

}  // namespace

PulseMusicLoop::PulseMusicLoop(WavePcm pcm, float volume) : pcm_(std::move(pcm)), volume_(volume) {}

std::unique_ptr<PulseMusicLoop> PulseMusicLoop::Start(WavePcm pcm, float volume) {
  if (pcm.samples.empty() || pcm.channels < 1) return nullptr;
  std::unique_ptr<PulseMusicLoop> music(new PulseMusicLoop(std::move(pcm), volume));
  if (!music->Connect()) return nullptr;
  return music;
}

bool PulseMusicLoop::Connect() {
  loop_ = pa_threaded_mainloop_new();
  if (!loop_) return false;
  context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Tarvo");
  if (!context_) return false;
  // The callback is set before connecting so that no state change is missed; it only wakes the
  // waiting thread.
  pa_context_set_state_callback(context_, OnContextState, this);
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
  // Locked before the thread starts, so callbacks run only while the waits below release the lock.
  pa_threaded_mainloop_lock(loop_);
  if (pa_threaded_mainloop_start(loop_) < 0) {
    pa_threaded_mainloop_unlock(loop_);
    return false;
  }
  bool ok = WaitUntil([this] { return Settled(pa_context_get_state(context_)); }) &&
            pa_context_get_state(context_) == PA_CONTEXT_READY;
  if (ok) {
    const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<uint32_t>(pcm_.sampleRate),
                                static_cast<uint8_t>(pcm_.channels)};
    stream_ = pa_stream_new(context_, "music", &format, nullptr);
    ok = stream_ != nullptr;
    if (ok) {
      pa_stream_set_state_callback(stream_, OnStreamState, this);
      pa_stream_set_write_callback(stream_, OnWrite, this);
      pa_buffer_attr attr{};
      attr.maxlength = static_cast<uint32_t>(-1);
      // One second and a quarter second in bytes: for 44100 Hz stereo these are 176400 and 44100,
      // so the server asks for more in quarter-second pieces.
      attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(kBufferedUs, &format));
      attr.prebuf = static_cast<uint32_t>(-1);
      attr.minreq = static_cast<uint32_t>(pa_usec_to_bytes(kRequestUs, &format));
      attr.fragsize = static_cast<uint32_t>(-1);
      ok = pa_stream_connect_playback(stream_, nullptr, &attr, PA_STREAM_NOFLAGS, nullptr,
                                      nullptr) == 0;
    }
    ok = ok && WaitUntil([this] { return Settled(pa_stream_get_state(stream_)); }) &&
         pa_stream_get_state(stream_) == PA_STREAM_READY;
  }
  pa_threaded_mainloop_unlock(loop_);
  return ok;
}

template <typename Done>
bool PulseMusicLoop::WaitUntil(Done done) {
  pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
  timeval limit{};
  pa_timeval_add(pa_gettimeofday(&limit), kAnswerLimitUs);
  timed_out_ = false;
  // The timer fires on the server thread, which can run it only while the wait below has released
  // the lock; it marks the timeout and wakes the waiter.
  pa_time_event* deadline = api->time_new(
      api, &limit,
      [](pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
        auto* music = static_cast<PulseMusicLoop*>(self);
        music->timed_out_ = true;
        pa_threaded_mainloop_signal(music->loop_, 0);
      },
      this);
  while (!done() && !timed_out_) pa_threaded_mainloop_wait(loop_);
  // Freed on every path, so a timer left from a wait that succeeded cannot fire later.
  api->time_free(deadline);
  return done();
}

PulseMusicLoop::~PulseMusicLoop() {
  if (loop_) pa_threaded_mainloop_lock(loop_);
  if (stream_) {
    // The callbacks are cleared first so the server thread cannot reach this object while it is
    // being taken apart.
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
  }
  if (context_) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  if (loop_) {
    // The lock is released before stop, which must not be called while holding it.
    pa_threaded_mainloop_unlock(loop_);
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
  }
}

void PulseMusicLoop::OnContextState(pa_context*, void* self) {
  pa_threaded_mainloop_signal(static_cast<PulseMusicLoop*>(self)->loop_, 0);
}

void PulseMusicLoop::OnStreamState(pa_stream*, void* self) {
  pa_threaded_mainloop_signal(static_cast<PulseMusicLoop*>(self)->loop_, 0);
}

void PulseMusicLoop::OnWrite(pa_stream*, size_t bytes, void* self) {
  static_cast<PulseMusicLoop*>(self)->Fill(bytes);
}

// On the sound server's thread, with the main loop locked.
void PulseMusicLoop::Fill(size_t bytes) {
  const size_t frame = sizeof(int16_t) * static_cast<size_t>(pcm_.channels);
  const float volume = std::clamp(volume_.load(), 0.0f, 1.0f);
  while (bytes >= frame) {
    void* data = nullptr;
    size_t room = bytes;
    if (pa_stream_begin_write(stream_, &data, &room) < 0 || !data) return;
    // Only whole frames are written: with two channels a frame is 4 bytes, so a room of 1023
    // becomes 1020, and a room under one frame cancels the write.
    room -= room % frame;
    if (room == 0) {
      pa_stream_cancel_write(stream_);
      return;
    }
    int16_t* out = static_cast<int16_t*>(data);
    const size_t count = room / sizeof(int16_t);
    for (size_t i = 0; i < count; ++i) {
      out[i] = static_cast<int16_t>(std::lround(pcm_.samples[position_] * volume));
      // Wrapping to the first sample is what makes the music repeat.
      if (++position_ == pcm_.samples.size()) position_ = 0;
    }
    if (pa_stream_write(stream_, data, room, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
    written_ += room;
    bytes -= room;
  }
}

}  // namespace tarvo
