/*
 * Stores the two switches as "1" or "0" under the table section of an IniDocument loaded from the
 * file. Saving loads the whole document first and changes only these two keys.
 */
#include "media/play_preferences.h"

namespace tarvo {
namespace {

constexpr const char* kSection = "table";
constexpr const char* kTurnAlertKey = "turn_alert";
constexpr const char* kKeyboardPlayKey = "keyboard_play";

void Read(const IniDocument& doc, const char* key, bool& value) {
  const std::string text = doc.Get(kSection, key);
  // Any other text, including an absent key, leaves the value as it was, so the PlayPreferences
  // default stands.
  if (text == "1") value = true;
  if (text == "0") value = false;
}

}  // namespace

PlayPreferences LoadPlayPreferences(const IniFile& file) {
  PlayPreferences prefs;
  const std::optional<IniDocument> doc = file.Load();
  if (!doc) return prefs;
  Read(*doc, kTurnAlertKey, prefs.turnAlert);
  Read(*doc, kKeyboardPlayKey, prefs.keyboardPlay);
  return prefs;
}

bool SavePlayPreferences(const IniFile& file, const PlayPreferences& prefs) {
  // A file that exists but cannot be read is left alone rather than lost.
  std::optional<IniDocument> doc = file.Load();
  if (!doc) return false;
  doc->Set(kSection, kTurnAlertKey, prefs.turnAlert ? "1" : "0");
  doc->Set(kSection, kKeyboardPlayKey, prefs.keyboardPlay ? "1" : "0");
  // The result is whatever Save returns.
  return file.Save(*doc);
}

}  // namespace tarvo
