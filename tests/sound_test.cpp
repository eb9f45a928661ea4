// The table's sounds over a recording channel: which file each event plays,
// which switch gates it, and where a voice line may come from.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "media/table_sound.h"
#include "temp_folder.h"

namespace tarvo {
namespace {

using testing::TempFolder;

// One request the channel received: the path exactly as given, and whether looping was asked.
struct Played {
  std::string path;
  bool loop = false;
};

// One channel that remembers what it was asked; it fails while `broken`.
class RecordingOutput : public SoundOutput {
 public:
  bool Open() override { return !broken; }
  bool PlayFile(const std::string& path, bool loop) override {
    if (broken) return false;
    played.push_back({path, loop});
    return true;
  }
  // The stop is counted before the broken check, so stops records requests, not successes.
  bool StopSound() override {
    ++stops;
    return !broken;
  }
  bool SetVolume(int volume) override {
    lastVolume = volume;
    return !broken;
  }
  bool broken = false;
  std::vector<Played> played;
  int stops = 0;
  // Starts at -1 so a test can tell "never set" from any real volume.
  int lastVolume = -1;
};

struct SoundFixture {
  // Members are built in declaration order, so out and switches exist before sound takes them.
  // LastFile strips a prefix built on this default folder, so a fixture made with another folder
  // reports every file as "outside: ".
  explicit SoundFixture(std::string folder = "/opt/tarvo/client") : sound(out, switches, folder) {}
  RecordingOutput out;
  SoundSwitches switches;
  TableSound sound;
  // The file as the channel was asked for it, relative to the common folder.
  std::string LastFile() const {
    // Returns empty when nothing was played. rfind(prefix, 0) is a starts-with test:
    // "/opt/tarvo/client/../common/pk/sys020.wav" yields "pk/sys020.wav". Any other path comes
    // back as "outside: " plus the full path, which never matches an expected relative name.
    if (out.played.empty()) return {};
    const std::string prefix = "/opt/tarvo/client/../common/";
    const std::string& p = out.played.back().path;
    return p.rfind(prefix, 0) == 0 ? p.substr(prefix.size()) : "outside: " + p;
  }
};

// One table event: a label for failure messages, the call that fires it, the file it should play
// relative to the common folder, and the switch that gates it.
struct EventCase {
  const char* name;
  std::function<void(TableSound&)> fire;
  std::string file;
  bool gatedBySystem;  // otherwise by FunctionSoundOn
};

// Nine events: eight gated by SystemSoundOn, and countdown alone gated by FunctionSoundOn.
std::vector<EventCase> EventCases() {
  return {
      {"raised", [](TableSound& s) { s.CardRaised(); }, "pk/sys020.wav", true},
      {"lowered", [](TableSound& s) { s.CardLowered(); }, "pk/sys030.wav", true},
      {"hint", [](TableSound& s) { s.HintAsked(); }, "pk/sys110.wav", true},
      {"pass", [](TableSound& s) { s.LocalPassed(); }, "pk/sys080.wav", true},
      {"dealt", [](TableSound& s) { s.CardDealt(); }, "voices/sys010.wav", true},
      {"played", [](TableSound& s) { s.CardsPlayed(); }, "pk/sys070.wav", true},
      {"won", [](TableSound& s) { s.HandEnded(true); }, "pk/sys121.wav", true},
      {"lost", [](TableSound& s) { s.HandEnded(false); }, "pk/sys150.wav", true},
      {"countdown", [](TableSound& s) { s.CountdownWarning(); }, "music/tishi.wav", false},
  };
}

TEST(TableSound, EachEventPlaysItsFileOnceAtFullVolume) {
  std::vector<std::string> files;
  for (const EventCase& c : EventCases()) {
    // A fresh fixture per event, so played holds only that event's request. The switches stay as
    // SoundSwitches defaults them, and every event is expected to play under them.
    SoundFixture f;
    c.fire(f.sound);
    ASSERT_EQ(f.out.played.size(), 1u) << c.name;
    EXPECT_EQ(f.LastFile(), c.file) << c.name;
    EXPECT_FALSE(f.out.played[0].loop) << c.name;
    EXPECT_EQ(f.out.lastVolume, SoundOutput::kFullVolume) << c.name;
    files.push_back(f.LastFile());
  }
  // After sorting, unique returns end only if no two neighbours are equal, meaning all nine files
  // differ.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(std::unique(files.begin(), files.end()), files.end()) << "each event its own file";
}

TEST(TableSound, EachEventPlaysOnlyWithItsSwitchOn) {
  for (const EventCase& c : EventCases()) {
    // All four switch pairs for each event, 36 fixtures in all. For example, "raised" with system
    // off and function on expects 0 plays, while "countdown" with the same pair expects 1.
    for (bool systemOn : {false, true})
      for (bool functionOn : {false, true}) {
        SoundFixture f;
        f.switches.SystemSoundOn = systemOn;
        f.switches.FunctionSoundOn = functionOn;
        c.fire(f.sound);
        const bool expected = c.gatedBySystem ? systemOn : functionOn;
        EXPECT_EQ(f.out.played.size(), expected ? 1u : 0u)
            << c.name << " system " << systemOn << " function " << functionOn;
      }
  }
}

TEST(TableSound, StartUpOpensStopsAndLoopsTheMusic) {
  SoundFixture f;
  f.sound.StartUp();
  // StartUp stops the channel once before it starts the looped music, and with a working output it
  // leaves FunctionSoundOn set.
  EXPECT_EQ(f.out.stops, 1);
  ASSERT_EQ(f.out.played.size(), 1u);
  EXPECT_EQ(f.LastFile(), "music/majiang.wav");
  EXPECT_TRUE(f.out.played[0].loop);
  EXPECT_TRUE(f.switches.FunctionSoundOn);
}

TEST(TableSound, AFailingOutputClearsFunctionSoundAndTheGameGoesOn) {
  SoundFixture f;
  // A broken output makes StartUp clear FunctionSoundOn. SystemSoundOn is untouched, so system
  // events are still requested and simply fail.
  f.out.broken = true;
  f.sound.StartUp();
  EXPECT_FALSE(f.switches.FunctionSoundOn);
  EXPECT_TRUE(f.out.played.empty());
  f.sound.CountdownWarning();
  f.sound.CardRaised();  // still asked for, and fails quietly
  EXPECT_TRUE(f.out.played.empty());
  EXPECT_TRUE(f.switches.SystemSoundOn);
}

// The client opens the output after its first frame: what comes before
// plays nothing and is no failure, even on an output that would fail; the
// start-up then opens it and starts the music as ever.
TEST(TableSound, WaitingForStartUpEventsPlayNothingAndNothingFails) {
  // Runs once with a working output and once with a broken one. While waiting, nothing reaches the
  // channel, not even a stop, so the broken output never gets a call to fail and FunctionSoundOn
  // stays set.
  for (bool broken : {false, true}) {
    SoundFixture f;
    f.out.broken = broken;
    f.sound.WaitForStartUp();
    for (const EventCase& c : EventCases()) c.fire(f.sound);
    f.sound.VoiceLine("v1.wav");
    f.sound.SetMusic(false);
    f.sound.SetMusic(true);
    f.sound.Shutdown();
    EXPECT_TRUE(f.out.played.empty()) << broken;
    EXPECT_EQ(f.out.stops, 0) << broken;
    EXPECT_TRUE(f.switches.FunctionSoundOn) << broken;
    EXPECT_FALSE(f.sound.OutputFailed()) << broken;
    EXPECT_TRUE(f.sound.WaitingForStartUp());
  }
  // The second part shows that StartUp ends the wait, starts kMusic looped, and lets later events
  // play.
  SoundFixture f;
  f.sound.WaitForStartUp();
  f.sound.StartUp();
  EXPECT_FALSE(f.sound.WaitingForStartUp());
  ASSERT_EQ(f.out.played.size(), 1u);
  EXPECT_EQ(f.LastFile(), sound_files::kMusic);
  EXPECT_TRUE(f.out.played[0].loop);
  f.sound.CardRaised();
  EXPECT_EQ(f.out.played.size(), 2u);
}

TEST(TableSound, MusicSwitchStartsAndStopsTheLoop) {
  SoundFixture f;
  f.switches.FunctionSoundOn = false;  // the settings' music does not ask it
  // SetMusic(false) clears MusicOn and stops the channel once; SetMusic(true) plays the music as a
  // loop.
  f.sound.SetMusic(false);
  EXPECT_FALSE(f.switches.MusicOn);
  EXPECT_EQ(f.out.stops, 1);
  f.sound.SetMusic(true);
  ASSERT_EQ(f.out.played.size(), 1u);
  EXPECT_EQ(f.LastFile(), "music/majiang.wav");
  EXPECT_TRUE(f.out.played[0].loop);
}

TEST(TableSound, ShutdownStopsOnlyWithFunctionSoundOn) {
  for (bool on : {false, true}) {
    SoundFixture f;
    f.switches.FunctionSoundOn = on;
    f.sound.Shutdown();
    EXPECT_EQ(f.out.stops, on ? 1 : 0);
  }
}

TEST(TableSound, VoiceLinePlaysFromTheVoiceFolderWhateverTheSwitches) {
  SoundFixture f;
  // Aggregate assignment in member order turns all three switches off. The voice line still stops
  // the channel, then plays from the tianjin folder.
  f.switches = {false, false, false};
  f.sound.VoiceLine("v0112A3.wav");
  EXPECT_EQ(f.out.stops, 1) << "the channel is stopped first";
  ASSERT_EQ(f.out.played.size(), 1u);
  EXPECT_EQ(f.LastFile(), "tianjin/v0112A3.wav");
}

TEST(TableSound, VoiceLineWithAPathPlaysNothing) {
  // The names include ones with "/" or "\\", "..", the empty name, and "x..wav". Each leaves the
  // channel untouched: no play and no stop.
  for (const char* name : {"../pk/sys020.wav", "..", "a/b.wav", "/etc/passwd", "..\\x.wav",
                           "sub\\x.wav", "", "x..wav"}) {
    SoundFixture f;
    f.sound.VoiceLine(name);
    EXPECT_TRUE(f.out.played.empty()) << name;
    EXPECT_EQ(f.out.stops, 0) << name;
  }
}

}  // namespace
}  // namespace tarvo
