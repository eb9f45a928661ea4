#pragma once
// The three sound switches. All on at start; the settings window changes
// them, and a failing audio output clears FunctionSoundOn.

namespace tarvo {

struct SoundSwitches {
  bool MusicOn = true;
  bool SystemSoundOn = true;
  bool FunctionSoundOn = true;
};

}  // namespace tarvo
