#pragma once
// What the settings window's options do at this table: the sound switches,
// the music, the cloth of the table surface, the turn alert and play by
// keyboard. The choices are kept in
// settings.ini in the user's config folder (the program folder may be
// read-only), written whole on each close of the window. Function sounds that
// a failing audio output switched off are off for this run only: the file
// keeps the choice.

#include <functional>

#include "media/play_preferences.h"
#include "media/sound_preferences.h"
#include "media/table_sound.h"
#include "view/surface.h"
#include "view/windows/sound_settings.h"

namespace tarvo {

class TableSettings : public SettingsTarget {
 public:
  TableSettings(TableSound& sound, Surface& surface, IniFile file, bool fullScale);

  // The kept choices, before the sound starts. The cloth only in full scale.
  void Restore();

  bool IsOn(SettingOption option) const override;
  void Set(SettingOption option, bool on) override;
  void Closed() override;

  // The table surface was repainted.
  std::function<void()> onCloth;
  // The turn alert or keyboard play was switched; also told on Restore.
  std::function<void(const PlayPreferences&)> onPlay;
  const PlayPreferences& Play() const { return play_; }

 private:
  TableSound& sound_;
  Surface& surface_;
  IniFile file_;
  bool fullScale_;
  bool blueCloth_ = false;
  bool chosenFunctionSound_ = true;  // what the file gets
  PlayPreferences play_;
};

// <user config folder>/tarvo/settings.ini
std::string SettingsFilePath();

}  // namespace tarvo
