/*
 * Plays one PCM buffer, once or looping, as a stream on a shared PulseConnection. Connect creates
 * the stream under the connection lock, ties the state callback to the connection's Signal and the
 * write callback to Fill, and waits through the connection for the stream to settle. Fill then
 * runs on the server thread each time the stream wants bytes; a sound played once stops filling
 * after its last sample is sent.
 */
#include "media/pulse_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tarvo {
namespace {

constexpr pa_usec_t kBufferedUs = 1000000;
constexpr pa_usec_t kRequestUs = 250000;

bool Settled(pa_stream_state_t s) { return s == PA_STREAM_READY || !PA_STREAM_IS_GOOD(s); }

}  // namespace

PulseSound::PulseSound(const PulseConnection& connection, WavePcm pcm, float volume, bool loop)
    : connection_(connection),
      pa(connection.pa),
      pcm_(std::move(pcm)),
      loop_(loop),
      volume_(volume) {}

std::unique_ptr<PulseSound> PulseSound::Start(const PulseConnection& connection, WavePcm pcm,
                                              float volume, bool loop) {
  if (pcm.samples.empty() || pcm.channels < 1) return nullptr;
  std::unique_ptr<PulseSound> sound(new PulseSound(connection, std::move(pcm), volume, loop));
  if (!sound->Connect()) return nullptr;
  return sound;
}

bool PulseSound::Connect() {
  PulseConnection::Lock lock(connection_);
  const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<uint32_t>(pcm_.sampleRate),
                              static_cast<uint8_t>(pcm_.channels)};
  stream_ = pa.pa_stream_new(connection_.Context(), loop_ ? "music" : "effect", &format, nullptr);
  if (!stream_) return false;
  // Captureless lambdas convert to the plain function pointers the library takes, and self is this
  // object.
  pa.pa_stream_set_state_callback(
      stream_, [](pa_stream*, void* self) { static_cast<PulseSound*>(self)->connection_.Signal(); },
      this);
  pa.pa_stream_set_write_callback(
      stream_,
      [](pa_stream*, size_t bytes, void* self) { static_cast<PulseSound*>(self)->Fill(bytes); },
      this);
  const uint32_t buffered = static_cast<uint32_t>(pa.pa_usec_to_bytes(kBufferedUs, &format));
  // Example: 6615 mono samples are 13230 bytes, less than a second of 22050 Hz mono (44100 bytes),
  // so a sound played once gets a prebuf of 13230.
  const size_t whole = pcm_.samples.size() * sizeof(int16_t);
  pa_buffer_attr attr{};
  attr.maxlength = static_cast<uint32_t>(-1);
  attr.tlength = buffered;
  // A sound shorter than the buffer starts once all of it is there.
  attr.prebuf =
      loop_ ? static_cast<uint32_t>(-1) : static_cast<uint32_t>(std::min<size_t>(whole, buffered));
  attr.minreq = static_cast<uint32_t>(pa.pa_usec_to_bytes(kRequestUs, &format));
  attr.fragsize = static_cast<uint32_t>(-1);
  if (pa.pa_stream_connect_playback(stream_, nullptr, &attr, PA_STREAM_NOFLAGS, nullptr, nullptr) !=
      0)
    return false;
  // Fails both on a timeout and on a stream that settled in a failed state.
  return connection_.WaitUntil([this] { return Settled(pa.pa_stream_get_state(stream_)); }) &&
         pa.pa_stream_get_state(stream_) == PA_STREAM_READY;
}

PulseSound::~PulseSound() {
  // A stream that was never created has nothing to detach, so no lock is taken.
  if (!stream_) return;
  PulseConnection::Lock lock(connection_);
  pa.pa_stream_set_write_callback(stream_, nullptr, nullptr);
  pa.pa_stream_set_state_callback(stream_, nullptr, nullptr);
  pa.pa_stream_disconnect(stream_);
  pa.pa_stream_unref(stream_);
}

// On the server's thread, with the connection locked.
void PulseSound::Fill(size_t bytes) {
  const size_t frame = sizeof(int16_t) * static_cast<size_t>(pcm_.channels);
  const float volume = std::clamp(volume_.load(), 0.0f, 1.0f);
  while (bytes >= frame && !allWritten_) {
    void* data = nullptr;
    size_t room = bytes;
    if (pa.pa_stream_begin_write(stream_, &data, &room) < 0 || !data) return;
    // A looping sound has no end; a sound played once caps the write at the bytes left, so 100
    // samples left allow at most 200 bytes.
    const size_t left = loop_ ? SIZE_MAX : (pcm_.samples.size() - position_) * sizeof(int16_t);
    room = std::min(room, left);
    room -= room % frame;
    if (room == 0) {
      pa.pa_stream_cancel_write(stream_);
      return;
    }
    int16_t* out = static_cast<int16_t*>(data);
    const size_t count = room / sizeof(int16_t);
    for (size_t i = 0; i < count; ++i) {
      out[i] = static_cast<int16_t>(std::lround(pcm_.samples[position_] * volume));
      // Only a looping sound wraps; a sound played once leaves the position at the end, which then
      // marks it all written.
      if (++position_ == pcm_.samples.size() && loop_) position_ = 0;
    }
    if (pa.pa_stream_write(stream_, data, room, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
    written_ += room;
    bytes -= room;
    if (!loop_ && position_ == pcm_.samples.size()) allWritten_ = true;
  }
}

}  // namespace tarvo
