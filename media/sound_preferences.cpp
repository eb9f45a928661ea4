/*
 * Loads and saves the sound switches and the cloth as 0 or 1 flags in the INI file's sound
 * section.
 */
#include "media/sound_preferences.h"

namespace tarvo {
namespace {

constexpr const char* kSection = "sound";

void Read(const IniDocument& doc, const char* key, bool& value) {
  const std::string text = doc.Get(kSection, key);
  // Only exactly 1 or 0 changes the value; empty, missing or other text such as yes keeps the
  // default.
  if (text == "1") value = true;
  if (text == "0") value = false;
}

}  // namespace

SoundPreferences LoadSoundPreferences(const IniFile& file) {
  SoundPreferences prefs;
  const std::optional<IniDocument> doc = file.Load();
  if (!doc) return prefs;
  Read(*doc, "music", prefs.switches.MusicOn);
  Read(*doc, "system", prefs.switches.SystemSoundOn);
  Read(*doc, "function", prefs.switches.FunctionSoundOn);
  Read(*doc, "blue_cloth", prefs.blueCloth);
  return prefs;
}

bool SaveSoundPreferences(const IniFile& file, const SoundPreferences& prefs) {
  // The existing document is loaded first so that other sections and keys survive the save; a
  // missing file starts an empty one.
  IniDocument doc = file.Load().value_or(IniDocument());
  const auto flag = [](bool on) { return on ? "1" : "0"; };
  doc.Set(kSection, "music", flag(prefs.switches.MusicOn));
  doc.Set(kSection, "system", flag(prefs.switches.SystemSoundOn));
  doc.Set(kSection, "function", flag(prefs.switches.FunctionSoundOn));
  doc.Set(kSection, "blue_cloth", flag(prefs.blueCloth));
  return file.Save(doc);
}

}  // namespace tarvo
