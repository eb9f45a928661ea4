#pragma once
// The table's sounds: each table event plays its file on the one channel,
// when its switch is on. Files lie in <program folder>/../common/.

#include <string>
#include <string_view>

#include "media/sound_output.h"
#include "media/sound_switches.h"
#include "model/table_events.h"

namespace tarvo {

namespace sound_files {
inline constexpr const char* kMusic = "music/majiang.wav";
inline constexpr const char* kCountdown = "music/tishi.wav";
inline constexpr const char* kRaised = "pk/sys020.wav";
inline constexpr const char* kLowered = "pk/sys030.wav";
inline constexpr const char* kHint = "pk/sys110.wav";
inline constexpr const char* kPass = "pk/sys080.wav";
inline constexpr const char* kDealt = "voices/sys010.wav";
inline constexpr const char* kPlayed = "pk/sys070.wav";
inline constexpr const char* kWon = "pk/sys121.wav";
inline constexpr const char* kLost = "pk/sys150.wav";
inline constexpr const char* kVoiceFolder = "tianjin/";
}  // namespace sound_files

class TableSound : public TableEvents {
 public:
  TableSound(SoundOutput& output, SoundSwitches& switches, std::string programFolder);

  // Opens the audio output and starts the music.
  void StartUp();
  // Until StartUp, events play nothing and nothing counts as a failed
  // output: the client opens the output once its first frame is painted, so
  // that the window shows sooner.
  void WaitForStartUp() { waiting_ = true; }
  bool WaitingForStartUp() const { return waiting_; }
  // The program ends.
  void Shutdown();
  // The settings' music switch: on starts the music, off stops it.
  void SetMusic(bool on);
  // The audio output failed in this run: FunctionSoundOn was cleared by it,
  // not by a choice.
  bool OutputFailed() const { return outputFailed_; }
  const SoundSwitches& Switches() const { return switches_; }
  SoundSwitches& Switches() { return switches_; }

  void CardDealt() override;
  void CardsPlayed() override;
  void CardRaised() override;
  void CardLowered() override;
  void LocalPassed() override;
  void HintAsked() override;
  void HandEnded(bool localWon) override;
  void CountdownWarning() override;  // only when sound is switched on
  // Another player's voice line, played whatever the switches say. Only a
  // plain file name inside the voice folder is played.
  void VoiceLine(const std::string& fileName) override;

  // Where a file of the common folder lies: "pk/sys020.wav" and the like.
  std::string CommonPath(std::string_view relative) const;
  static bool PlainFileName(std::string_view name);

 private:
  void Play(std::string_view relative, bool loop = false);
  void SystemSound(std::string_view relative);
  void Guard(bool ok) {
    if (ok) return;
    switches_.FunctionSoundOn = false;
    outputFailed_ = true;
  }

  SoundOutput& output_;
  SoundSwitches& switches_;
  std::string common_;
  bool outputFailed_ = false;
  bool waiting_ = false;
};

}  // namespace tarvo
