#pragma once
// The one sound channel on Qt Multimedia. QSoundEffect says it plays even
// when there is no audio output at all, so Open asks for the outputs itself;
// without one every call fails at once and nothing is played or waited for.

#include <QSoundEffect>
#include <memory>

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

 private:
  bool open_ = false;
  float volume_ = 1.0f;
  std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace tarvo
