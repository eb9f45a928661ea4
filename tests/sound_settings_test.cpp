// The settings window's options at a real table: the sound switches, the music
// and the cloth, cancel undoing, and the kept choices surviving a crash.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "client/table_settings.h"
#include "temp_folder.h"
#include "view/layout.h"
#include "view/picture_ids.h"

namespace tarvo {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// Counts plays and stops and remembers the last path and loop flag; working decides what every
// call returns.
class CountingOutput : public SoundOutput {
 public:
  bool Open() override { return working; }
  bool PlayFile(const std::string& path, bool loop) override {
    lastPath = path;
    looping = loop;
    ++plays;
    return working;
  }
  bool StopSound() override {
    ++stops;
    return working;
  }
  bool SetVolume(int) override { return working; }
  bool working = true;  // false: every platform call fails
  std::string lastPath;
  bool looping = false;
  int plays = 0, stops = 0;
};

// A settings file, a full or reduced scale and the settings window on one table. Members are built
// in declaration order, so dir exists before target's file name is taken from it, and window is
// built on a finished target. The program folder is never opened, because CountingOutput only
// records paths.
struct SettingsTable {
  explicit SettingsTable(bool fullScale, std::string file = "")
      : sound(out, switches, "/opt/tarvo/client"),
        target(sound, surface, IniFile(file.empty() ? dir.File("settings.ini") : file), fullScale),
        window(target, fullScale) {
    DefineTableSurface(surface);
  }
  TempFolder dir;
  CountingOutput out;
  SoundSwitches switches;
  TableSound sound;
  Surface surface;
  TableSettings target;
  SoundSettings window;
};

TEST(SoundSettings, OptionsTakeEffectAtOnce) {
  SettingsTable t(true);
  t.window.Open();
  // Each press acts at once, without Ok; music off stops the output once.
  t.window.Press(SettingOption::Music);
  EXPECT_FALSE(t.switches.MusicOn);
  EXPECT_EQ(t.out.stops, 1) << "the music stops";
  t.window.Press(SettingOption::SystemSound);
  EXPECT_FALSE(t.switches.SystemSoundOn);
  t.sound.CardRaised();
  // With system sound off, a card sound plays nothing. No StartUp ran, so nothing had played
  // before either.
  EXPECT_EQ(t.out.plays, 0);
  t.window.Press(SettingOption::FunctionSound);
  EXPECT_FALSE(t.switches.FunctionSoundOn);
  t.window.Press(SettingOption::Cloth);
  // The cloth press swaps the full-scale table picture from green to blue.
  EXPECT_EQ(t.surface.picture, pic::kTableBlue);
  t.window.Press(SettingOption::Music);
  EXPECT_TRUE(t.switches.MusicOn);
  // Turning the music back on plays the music file, looping.
  EXPECT_TRUE(t.out.looping) << "the music starts again, looping";
  EXPECT_NE(t.out.lastPath.find("music/majiang.wav"), std::string::npos);
}

// People read the buttons as the state: a switch that is on shows the on
// picture, the cloth its own colour.
TEST(SoundSettings, ButtonsShowTheStateTheOptionIsIn) {
  SettingsTable t(true);
  t.window.Open();
  // Every switch starts on when there is no settings file, and each press flips its picture.
  for (SettingOption o :
       {SettingOption::Music, SettingOption::SystemSound, SettingOption::FunctionSound}) {
    EXPECT_EQ(t.window.ButtonPicture(o), pic::kSwitchOn);
    t.window.Press(o);
    EXPECT_EQ(t.window.ButtonPicture(o), pic::kSwitchOff);
  }
  EXPECT_EQ(t.window.ButtonPicture(SettingOption::Cloth), pic::kClothGreen);
  t.window.Press(SettingOption::Cloth);
  EXPECT_EQ(t.window.ButtonPicture(SettingOption::Cloth), pic::kClothBlue);
}

TEST(SoundSettings, CancelUndoesEveryChangeSinceOpening) {
  SettingsTable t(true);
  // A press while the window is closed changes the switch but is not among what Cancel undoes.
  t.window.Press(SettingOption::SystemSound);  // before opening: kept
  t.window.Open();
  t.window.Press(SettingOption::Music);
  t.window.Press(SettingOption::FunctionSound);
  t.window.Press(SettingOption::Cloth);
  const int playsBefore = t.out.plays;
  // Cancel restores each option changed since Open and hides the window.
  t.window.Cancel();
  EXPECT_FALSE(t.window.visible);
  EXPECT_TRUE(t.switches.MusicOn);
  EXPECT_GT(t.out.plays, playsBefore) << "music back on restarts it";
  EXPECT_TRUE(t.switches.FunctionSoundOn);
  EXPECT_EQ(t.surface.picture, pic::kTableGreen);
  EXPECT_FALSE(t.switches.SystemSoundOn) << "a change before opening stays";
}

TEST(SoundSettings, ToggledTwiceThenCancelChangesNothing) {
  SettingsTable t(true);
  t.window.Open();
  t.window.Press(SettingOption::Music);
  t.window.Press(SettingOption::Music);
  // Changed compares with the state at Open, so two presses cancel out.
  EXPECT_FALSE(t.window.Changed(SettingOption::Music));
  const int plays = t.out.plays, stops = t.out.stops;
  t.window.Cancel();
  EXPECT_TRUE(t.switches.MusicOn);
  // Cancel leaves an unchanged option alone, with no play and no stop.
  EXPECT_EQ(t.out.plays, plays);
  EXPECT_EQ(t.out.stops, stops);
}

TEST(SoundSettings, OkKeepsTheChanges) {
  SettingsTable t(true);
  t.window.Open();
  t.window.Press(SettingOption::SystemSound);
  t.window.Ok();
  EXPECT_FALSE(t.window.visible);
  EXPECT_FALSE(t.switches.SystemSoundOn);
  // Ok makes the current state the starting point for the next Open.
  t.window.Open();
  t.window.Cancel();
  EXPECT_FALSE(t.switches.SystemSoundOn) << "a new opening starts with nothing changed";
}

TEST(SoundSettings, ClothChangesOnlyInTheFullScale) {
  for (bool full : {false, true}) {
    SettingsTable t(full);
    // The reduced scale ignores the cloth press and does not count it as a change.
    const int before = t.surface.picture;
    t.window.Open();
    t.window.Press(SettingOption::Cloth);
    EXPECT_EQ(t.surface.picture, full ? pic::kTableBlue : before) << full;
    EXPECT_EQ(t.window.Changed(SettingOption::Cloth), full);
  }
}

TEST(SoundSettings, ChoicesAreKeptForTheNextStart) {
  TempFolder dir;
  const std::string file = dir.File("settings.ini");
  {
    SettingsTable t(true, file);
    t.window.Open();
    t.window.Press(SettingOption::Music);
    t.window.Press(SettingOption::Cloth);
    // Ok writes music off and the blue cloth to the file.
    t.window.Ok();
  }
  SettingsTable next(true, file);
  next.target.Restore();
  EXPECT_FALSE(next.switches.MusicOn);
  // System sound was never touched and reads back on.
  EXPECT_TRUE(next.switches.SystemSoundOn);
  EXPECT_EQ(next.surface.picture, pic::kTableBlue);
  SettingsTable reduced(false, file);
  const int before = reduced.surface.picture;
  // The reduced scale reads the same file but leaves the cloth picture alone.
  reduced.target.Restore();
  EXPECT_EQ(reduced.surface.picture, before) << "no cloth in the reduced scale";
}

// Without an output the function sounds are off for that run only: the next
// start with a working output has the music and the countdown warning again.
TEST(SoundSettings, FunctionSoundsThatAFailingOutputClearedAreNotKept) {
  // Either the output fails from the start, or it works at StartUp and fails at the countdown
  // warning. Both clear FunctionSoundOn.
  enum class Failure { NoOutputAtStart, OutputLostLater };
  for (Failure failure : {Failure::NoOutputAtStart, Failure::OutputLostLater}) {
    SCOPED_TRACE(failure == Failure::NoOutputAtStart ? "no output" : "output lost");
    TempFolder dir;
    const std::string file = dir.File("settings.ini");
    {
      SettingsTable t(true, file);
      t.out.working = failure != Failure::NoOutputAtStart;
      t.target.Restore();
      t.sound.StartUp();
      t.out.working = false;
      t.sound.CountdownWarning();
      ASSERT_FALSE(t.switches.FunctionSoundOn);
      t.window.Open();
      // Three window runs follow: an Ok with a change, a cancelled function sound press, and an Ok
      // with nothing changed. None of them may write the cleared switch as a choice.
      t.window.Press(SettingOption::SystemSound);  // a choice of this run
      t.window.Ok();
      t.window.Open();
      t.window.Press(SettingOption::FunctionSound);
      t.window.Cancel();
      t.window.Open();
      t.window.Ok();
    }
    SettingsTable next(true, file);
    next.target.Restore();
    next.sound.StartUp();
    EXPECT_TRUE(next.switches.FunctionSoundOn);
    EXPECT_FALSE(next.switches.SystemSoundOn) << "the run's own choice is kept";
    // The working output at the next start plays the looping music, since the function sounds are
    // on again.
    EXPECT_NE(next.out.lastPath.find(sound_files::kMusic), std::string::npos) << "music at start";
    EXPECT_TRUE(next.out.looping);
    next.sound.CountdownWarning();
    EXPECT_NE(next.out.lastPath.find(sound_files::kCountdown), std::string::npos);
  }
}

TEST(SoundSettings, FunctionSoundsThePersonSwitchedOffStayOff) {
  TempFolder dir;
  const std::string file = dir.File("settings.ini");
  {
    SettingsTable t(true, file);
    t.target.Restore();
    t.sound.StartUp();
    t.window.Open();
    t.window.Press(SettingOption::FunctionSound);
    t.window.Ok();
    t.out.working = false;  // lost afterwards: the choice still stands
    t.sound.VoiceLine("v1.wav");
    t.window.Open();
    // A later Ok with nothing changed keeps the person's choice of off.
    t.window.Ok();
  }
  SettingsTable next(true, file);
  next.target.Restore();
  next.sound.StartUp();
  EXPECT_FALSE(next.switches.FunctionSoundOn);
  // plays counts every play, and music at start needs the function sounds on, so the count stays
  // zero.
  EXPECT_EQ(next.out.plays, 0) << "no music at start without function sounds";
}

TEST(PlaySettings, BothStartOnAndReachTheirTargets) {
  SettingsTable t(true);
  // told starts with both off, so Restore has to send both on.
  PlayPreferences told{false, false};
  // onPlay receives the play preferences on Restore and after each press.
  t.target.onPlay = [&](const PlayPreferences& p) { told = p; };
  t.target.Restore();
  EXPECT_TRUE(told.turnAlert && told.keyboardPlay) << "a first start has both on";
  t.window.Open();
  t.window.Press(SettingOption::TurnAlert);
  EXPECT_FALSE(told.turnAlert);
  EXPECT_TRUE(told.keyboardPlay);
  t.window.Press(SettingOption::KeyboardPlay);
  EXPECT_FALSE(told.keyboardPlay);
  EXPECT_EQ(t.window.ButtonPicture(SettingOption::KeyboardPlay), pic::kSwitchOff);
  t.window.Cancel();
  EXPECT_TRUE(told.turnAlert && told.keyboardPlay) << "cancel undoes both";
}

TEST(PlaySettings, KeptBesideTheOtherKeysWhichSurviveASave) {
  TempFolder dir;
  const std::string file = dir.File("settings.ini");
  {
    std::ofstream out(file, std::ios::binary);
    // Written by hand with CRLF line ends, a comment, an unknown sound key and two other sections,
    // all of which the save must keep.
    out << "; kept by hand\r\n[sound]\r\nmusic=0\r\nvolume=7\r\n[table]\r\nseat=north\r\n"
           "[window]\r\nx=12\r\n";
  }
  {
    SettingsTable t(true, file);
    t.target.Restore();
    t.window.Open();
    t.window.Press(SettingOption::TurnAlert);
    t.window.Ok();
  }
  const std::optional<IniDocument> doc = IniFile(file).Load();
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ(doc->Get("sound", "music"), "0");
  EXPECT_EQ(doc->Get("sound", "volume"), "7") << "an unknown key of a known section";
  EXPECT_EQ(doc->Get("table", "seat"), "north");
  EXPECT_EQ(doc->Get("window", "x"), "12") << "an unknown section";
  // The comment is checked in the raw bytes, since Get reads only keys.
  EXPECT_NE(ReadBytes(file).find("; kept by hand"), std::string::npos);
  // LoadPlayPreferences reads back the turn alert the window saved as off.
  EXPECT_EQ(LoadPlayPreferences(IniFile(file)).turnAlert, false);

  SettingsTable next(true, file);
  PlayPreferences told;
  next.target.onPlay = [&](const PlayPreferences& p) { told = p; };
  next.target.Restore();
  EXPECT_FALSE(told.turnAlert);
  EXPECT_TRUE(told.keyboardPlay);
  // The hand-written music=0 still reads as music off.
  EXPECT_FALSE(next.switches.MusicOn) << "the sound choices are read as before";
}

TEST(SoundSettings, ACrashWhileSavingLeavesTheOldFileWhole) {
  TempFolder dir;
  const std::string file = dir.File("settings.ini");
  SettingsTable t(true, file);
  t.window.Open();
  t.window.Press(SettingOption::SystemSound);
  t.window.Ok();
  const std::string before = ReadBytes(file);
  // The first Ok leaves a complete file to compare against.
  ASSERT_FALSE(before.empty());

  t.window.Open();
  // The Music press happens before the fork, so the child's Ok has a change to save.
  t.window.Press(SettingOption::Music);
  // The save dies part way: the file may not grow past a few bytes.
  const pid_t child = ::fork();
  if (child == 0) {
    // Soft and hard limits of 8 bytes: a write past them raises SIGXFSZ, whose default action ends
    // the process.
    const rlimit limit{8, 8};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The child's Ok must die on the limit. If it completed, _exit(0) would end the child without
    // destructors or test framework teardown, and the parent's check would fail.
    t.window.Ok();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the save was cut short";
  // The file must match the old bytes exactly, so the cut save may leave no partial content in it.
  EXPECT_EQ(ReadBytes(file), before);
  SettingsTable next(true, file);
  next.target.Restore();
  EXPECT_FALSE(next.switches.SystemSoundOn);
  // The Music press was never saved, so music reads back on.
  EXPECT_TRUE(next.switches.MusicOn) << "the cut save left nothing";
}

}  // namespace
}  // namespace tarvo
