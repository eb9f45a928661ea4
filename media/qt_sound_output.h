#pragma once
// The one sound channel on Qt Multimedia. QSoundEffect says it plays even
// when there is no audio output at all, so Open asks for the outputs itself;
// without one every call fails at once and nothing is played or waited for.
// A looping 16-bit sound (the music) goes to the sound server directly, a
// second at a time; anything else, or a server that refuses it, is played by
// QSoundEffect.

#include <QSoundEffect>
#include <memory>

#include "media/pulse_music_loop.h"
#include "media/sound_output.h"

namespace tarvo {

class QtSoundOutput : public SoundOutput {
 public:
  bool Open() override;
  bool PlayFile(const std::string& path, bool loop) override;
  bool StopSound() override;
  bool SetVolume(int volume) override;

  // The sound in the channel, for those who watch it (tests).
  const QSoundEffect* Current() const { return effect_.get(); }
  const PulseMusicLoop* CurrentLoop() const { return music_.get(); }

 private:
  bool open_ = false;
  float volume_ = 1.0f;
  std::unique_ptr<QSoundEffect> effect_;
  std::unique_ptr<PulseMusicLoop> music_;
};

}  // namespace tarvo
