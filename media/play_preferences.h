#pragma once
// The table's two play switches kept between runs, beside the sound choices
// in the same INI file, in a section of their own: the turn alert and play
// by keyboard. Both start on. Saving keeps every other key of the file.

#include "common/ini_file.h"

namespace tarvo {

struct PlayPreferences {
  bool turnAlert = true;
  bool keyboardPlay = true;
};

// A missing or unreadable file, or a missing key, keeps the default.
PlayPreferences LoadPlayPreferences(const IniFile& file);
bool SavePlayPreferences(const IniFile& file, const PlayPreferences& prefs);

}  // namespace tarvo
