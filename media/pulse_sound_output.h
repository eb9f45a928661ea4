#pragma once
// The one sound channel on the PulseAudio server (PipeWire answers the same
// way). Open finds out whether a server with an output answers at all:
// without one every call fails at once and nothing is played or waited for,
// and where no server can be reached the sound library is not even loaded.

#include <memory>

#include "media/pulse_connection.h"
#include "media/pulse_sound.h"
#include "media/sound_output.h"

namespace tarvo {

class PulseSoundOutput : public SoundOutput {
 public:
  bool Open() override;
  bool PlayFile(const std::string& path, bool loop) override;
  bool StopSound() override;
  bool SetVolume(int volume) override;

  // The sound in the channel, for those who watch it (tests).
  const PulseSound* Current() const { return sound_.get(); }

 private:
  float volume_ = 1.0f;
  // The sound goes before the connection it plays on.
  std::unique_ptr<PulseConnection> connection_;
  std::unique_ptr<PulseSound> sound_;
};

}  // namespace tarvo
