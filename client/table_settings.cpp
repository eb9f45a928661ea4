/*
 * Applies the settings window's options to the table's sound switches, surface picture and play
 * preferences, and reads and writes them through an IniFile. Restore loads the file's choices;
 * IsOn and Set serve the window while it is open; Closed writes the sound and play preferences
 * back. The function-sound choice is tracked apart from the live switch, so a switch that was
 * forced while the output failed does not reach the file. onCloth and onPlay tell the rest of the
 * client of changes.
 */
#include "client/table_settings.h"

#include <QDir>
#include <QStandardPaths>

#include "view/picture_ids.h"

namespace tarvo {

// mkpath creates the tarvo folder and any missing parents, so a later write can open the file
// inside it.
std::string SettingsFilePath() {
  QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  folder.mkpath(QStringLiteral("tarvo"));
  return folder.filePath(QStringLiteral("tarvo/settings.ini")).toStdString();
}

TableSettings::TableSettings(TableSound& sound, Surface& surface, IniFile file, bool fullScale)
    : sound_(sound), surface_(surface), file_(std::move(file)), fullScale_(fullScale) {}

void TableSettings::Restore() {
  const SoundPreferences prefs = LoadSoundPreferences(file_);
  sound_.Switches() = prefs.switches;
  // Taken from the file rather than from the live switch, so Closed writes back what the user
  // chose.
  chosenFunctionSound_ = prefs.switches.FunctionSoundOn;
  // Going through Set repaints the surface and fires onCloth; outside full scale blueCloth_ stays
  // false, so Closed then writes false.
  if (fullScale_ && prefs.blueCloth) Set(SettingOption::Cloth, true);
  play_ = LoadPlayPreferences(file_);
  // Told even when nothing changed, so listeners start from the file's values.
  if (onPlay) onPlay(play_);
}

bool TableSettings::IsOn(SettingOption option) const {
  const SoundSwitches& s = sound_.Switches();
  switch (option) {
    case SettingOption::Music:
      return s.MusicOn;
    case SettingOption::SystemSound:
      return s.SystemSoundOn;
    case SettingOption::FunctionSound:
      return s.FunctionSoundOn;
    case SettingOption::Cloth:
      return blueCloth_;
    case SettingOption::TurnAlert:
      return play_.turnAlert;
    case SettingOption::KeyboardPlay:
      return play_.keyboardPlay;
  }
  // Reached only for a value outside the listed options.
  return false;
}

void TableSettings::Set(SettingOption option, bool on) {
  SoundSwitches& s = sound_.Switches();
  switch (option) {
    case SettingOption::Music:
      sound_.SetMusic(on);
      break;
    case SettingOption::SystemSound:
      s.SystemSoundOn = on;
      break;
    case SettingOption::FunctionSound:
      s.FunctionSoundOn = on;
      // Without an output the switch only plays along for this run.
      if (!sound_.OutputFailed()) chosenFunctionSound_ = on;
      break;
    case SettingOption::Cloth:
      blueCloth_ = on;
      surface_.picture = on ? pic::kTableBlue : pic::kTableGreen;
      surface_.Touch();  // the widget repaints only what it sees changed
      if (onCloth) onCloth();
      break;
    case SettingOption::TurnAlert:
    case SettingOption::KeyboardPlay:
      (option == SettingOption::TurnAlert ? play_.turnAlert : play_.keyboardPlay) = on;
      if (onPlay) onPlay(play_);
      break;
  }
}

void TableSettings::Closed() {
  // A copy: the live switches keep whatever this run uses, while the file gets
  // chosenFunctionSound_.
  SoundSwitches kept = sound_.Switches();
  kept.FunctionSoundOn = chosenFunctionSound_;
  SaveSoundPreferences(file_, {kept, blueCloth_});
  SavePlayPreferences(file_, play_);
}

}  // namespace tarvo
