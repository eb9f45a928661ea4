/*
 * Turns table events into sounds on a SoundOutput, gated by the shared switches and by the
 * waiting_ flag, with files taken from the common folder next to the program folder. StartUp
 * clears waiting_ and opens the output; until then, and whenever waiting_ is set, Play does
 * nothing.
 */
#include "media/table_sound.h"

namespace tarvo {

TableSound::TableSound(SoundOutput& output, SoundSwitches& switches, std::string programFolder)
    : output_(output), switches_(switches), common_(std::move(programFolder) + "/../common/") {}

std::string TableSound::CommonPath(std::string_view relative) const {
  return common_ + std::string(relative);
}

// Refuses anything that could reach outside the voice folder: the name comes
// from another player's frame.
bool TableSound::PlainFileName(std::string_view name) {
  // Example: "hello.wav" passes, while "a/b.wav", "a\b.wav" and any name containing ".." do not.
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

void TableSound::Play(std::string_view relative, bool loop) {
  if (waiting_) return;
  Guard(output_.PlayFile(CommonPath(relative), loop));
  // Each sound starts at full volume, whatever level the one before it had.
  Guard(output_.SetVolume(SoundOutput::kFullVolume));
}

void TableSound::SystemSound(std::string_view relative) {
  if (switches_.SystemSoundOn) Play(relative);
}

void TableSound::StartUp() {
  waiting_ = false;
  Guard(output_.Open());
  Guard(output_.StopSound());
  // The music starts only when both the function switch and the music switch are on.
  if (switches_.FunctionSoundOn && switches_.MusicOn) Play(sound_files::kMusic, true);
}

void TableSound::Shutdown() {
  if (switches_.FunctionSoundOn && !waiting_) Guard(output_.StopSound());
}

void TableSound::SetMusic(bool on) {
  // The switch is stored even while waiting, so StartUp reads the new value later.
  switches_.MusicOn = on;
  if (waiting_) return;
  if (on)
    Play(sound_files::kMusic, true);
  else
    Guard(output_.StopSound());
}

void TableSound::CardDealt() { SystemSound(sound_files::kDealt); }
void TableSound::CardsPlayed() { SystemSound(sound_files::kPlayed); }
void TableSound::CardRaised() { SystemSound(sound_files::kRaised); }
void TableSound::CardLowered() { SystemSound(sound_files::kLowered); }
void TableSound::LocalPassed() { SystemSound(sound_files::kPass); }
void TableSound::HintAsked() { SystemSound(sound_files::kHint); }
void TableSound::HandEnded(bool localWon) {
  SystemSound(localWon ? sound_files::kWon : sound_files::kLost);
}

void TableSound::CountdownWarning() {
  if (switches_.FunctionSoundOn) Play(sound_files::kCountdown);
}

void TableSound::VoiceLine(const std::string& fileName) {
  if (!PlainFileName(fileName) || waiting_) return;
  Guard(output_.StopSound());
  Play(std::string(sound_files::kVoiceFolder) + fileName);
}

}  // namespace tarvo
