#pragma once
// The sound switches and the cloth kept between runs in a small INI file.
// Saving replaces the file whole, so a crash leaves the old one.

#include "common/ini_file.h"
#include "media/sound_switches.h"

namespace tarvo {

struct SoundPreferences {
  SoundSwitches switches;
  bool blueCloth = false;
};

// A missing or unreadable file, or a missing key, keeps the default.
SoundPreferences LoadSoundPreferences(const IniFile& file);
bool SaveSoundPreferences(const IniFile& file, const SoundPreferences& prefs);

}  // namespace tarvo
