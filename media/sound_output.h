#pragma once
// One sound channel of the platform's audio output. Starting a sound stops and
// releases the one playing. Each call returns false when the platform failed;
// a missing or unreadable file is no failure: it plays nothing.

#include <string>

namespace tarvo {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual bool Open() = 0;
  virtual bool PlayFile(const std::string& path, bool loop) = 0;
  virtual bool StopSound() = 0;
  // 0 (-30 dB) to kFullVolume; other values are ignored.
  virtual bool SetVolume(int volume) = 0;
  static constexpr int kFullVolume = 3000;
};

}  // namespace tarvo
