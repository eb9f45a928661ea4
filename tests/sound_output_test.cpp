// The sound channel against the machine's audio: with no output at all it
// plays silently and clears FunctionSoundOn without waiting for anything (and
// where no server can be reached, without loading the sound library); with a
// PulseAudio null sink (started here when PulseAudio is installed) it plays
// the generated files on one channel.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "client/table_settings.h"
#include "media/pulse_connection.h"
#include "media/pulse_places.h"
#include "media/pulse_sound_output.h"
#include "media/table_sound.h"

namespace tarvo {
namespace {

// A small WAV file: 0.3 s of silence, mono, 8 or 16 bits.
void WriteWav(const QString& path, int bits = 8) {
  // mkpath creates common/ and common/tianjin/ as needed before the file is opened.
  QDir().mkpath(QFileInfo(path).path());
  // 2205 frames at 7350 frames a second last 0.3 s.
  const int frames = 2205;
  const int bytesPerFrame = bits / 8;
  // samples counts data bytes: 2205 at 8 bits, 4410 at 16.
  const int samples = frames * bytesPerFrame;
  QByteArray b;
  // u32 and u16 append their bytes low byte first, the order WAV headers use.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(char(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) { b.append(char(v)).append(char(v >> 8)); };
  b.append("RIFF");
  // The RIFF size covers everything after it: 4 bytes of WAVE, 8 of fmt header, 16 of format and 8
  // of data header make the 36, plus the sample bytes.
  u32(36 + samples);
  b.append("WAVEfmt ");
  // The format chunk holds, in order: its length 16, PCM as 1, one channel, 7350 Hz, bytes per
  // second, bytes per frame and bits per sample.
  u32(16), u16(1), u16(1), u32(7350), u32(7350 * bytesPerFrame), u16(bytesPerFrame), u16(bits);
  b.append("data");
  u32(samples);
  // Silence is 128 in unsigned 8-bit PCM and 0 in signed 16-bit PCM.
  b.append(QByteArray(samples, bits == 8 ? char(128) : char(0)));
  QFile f(path);
  // ASSERT inside a void helper returns from it, so a file that cannot be opened stops the write
  // and fails the test.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}

// A program folder with the common folder beside it.
struct Tree {
  // Writes the four common sounds and one voice line under common/tianjin. No files are written
  // for other sounds such as the pass and hint sounds, which the missing-file test relies on.
  Tree() {
    for (const char* file : {sound_files::kRaised, sound_files::kLowered, sound_files::kMusic,
                             sound_files::kCountdown})
      WriteWav(root.filePath(QStringLiteral("common/") + file));
    WriteWav(root.filePath(QStringLiteral("common/tianjin/v1.wav")));
    QDir(root.path()).mkpath(QStringLiteral("client"));
  }
  // The client folder is the program folder, so common is its sibling.
  std::string ProgramFolder() const {
    return root.filePath(QStringLiteral("client")).toStdString();
  }
  QTemporaryDir root;
};

template <typename Condition>
bool WaitFor(Condition done, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  // Polls in rounds of up to 20 ms of Qt events followed by a 5 ms sleep, until the condition
  // holds or ms milliseconds have passed.
  while (!done() && t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  // Checks once more so that a condition met during the last round still counts.
  return done();
}

// A private PulseAudio with only a null sink, reached through PULSE_SERVER.
class PulseNullSink {
 public:
  PulseNullSink() {
    // Without the executable the constructor only records the reason, and Why() then makes the
    // fixture skip.
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (exe.isEmpty()) {
      why_ = "pulseaudio is not installed";
      return;
    }
    const QString socket = dir_.filePath(QStringLiteral("native"));
    QStringList env = QProcess::systemEnvironment();
    // HOME and XDG_RUNTIME_DIR point the private server's home and runtime folders into the
    // temporary folder.
    env << QStringLiteral("HOME=") + dir_.path()
        << QStringLiteral("XDG_RUNTIME_DIR=") + dir_.path();
    server_.setEnvironment(env);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // -n loads no default script, so the server has only the null sink and the anonymous Unix
    // socket at the given path. --exit-idle-time=-1 keeps it running while idle.
    server_.start(
        exe,
        {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
         QStringLiteral("-n"), QStringLiteral("--load=module-null-sink"),
         QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    // Waits for the process to start, then for the socket to appear or the server to exit. The
    // final exists check tells success apart from an exit or a timeout.
    if (!server_.waitForStarted(5000) || !WaitFor([&] {
          return QFile::exists(socket) || server_.state() == QProcess::NotRunning;
        }) ||
        !QFile::exists(socket)) {
      why_ = "pulseaudio did not start: " + server_.readAll().toStdString();
      return;
    }
    // With PULSE_SERVER set in this process, later connections go to this server; the variable
    // stays set after the server stops.
    qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
  }
  ~PulseNullSink() { Stop(); }
  // terminate asks the server to end, and kill forces it after 3 s. Stop can run twice, once from
  // a test and again from the destructor.
  void Stop() {
    server_.terminate();
    if (!server_.waitForFinished(3000)) server_.kill();
    server_.waitForFinished(3000);
  }
  // Empty when it runs.
  const std::string& Why() const { return why_; }

 private:
  QTemporaryDir dir_;
  QProcess server_;
  std::string why_;
};

// TARVO_TEST_NO_AUDIO marks a run started without an audio server; each test below runs in only
// one of the two kinds of run.
bool Silent() { return qEnvironmentVariableIsSet("TARVO_TEST_NO_AUDIO"); }

TEST(PulseSound, WithoutAudioOutputPlaysSilentlyAndClearsFunctionSound) {
  if (!Silent()) GTEST_SKIP() << "runs in the program started without an audio server";
  Tree tree;
  PulseSoundOutput out;
  SoundSwitches switches;
  TableSound sound(out, switches, tree.ProgramFolder());
  // With no output, StartUp turns the function sounds off at once.
  sound.StartUp();
  EXPECT_FALSE(switches.FunctionSoundOn);
  sound.CardRaised();
  sound.CountdownWarning();
  sound.SetMusic(true);
  // Current() is the sound on the channel, and nullptr means nothing is playing.
  EXPECT_EQ(out.Current(), nullptr) << "nothing is played";
  // Only the function sounds are cleared; the system sound switch keeps its value.
  EXPECT_TRUE(switches.SystemSoundOn);
}

// An output that works, for the start after the silent one.
class WorkingOutput : public SoundOutput {
 public:
  bool Open() override { return true; }
  bool PlayFile(const std::string& path, bool loop) override {
    played.push_back(path);
    looping = loop;
    return true;
  }
  bool StopSound() override { return true; }
  bool SetVolume(int) override { return true; }
  // played collects every path asked for, and looping holds the last loop flag.
  std::vector<std::string> played;
  bool looping = false;
};

TEST(PulseSound, ASilentRunIsNotSavedSoTheNextStartHasMusicAndWarning) {
  if (!Silent()) GTEST_SKIP() << "runs in the program started without an audio server";
  Tree tree;
  QTemporaryDir config;
  const std::string file = config.filePath(QStringLiteral("settings.ini")).toStdString();
  {
    // In the silent run, pressing Music twice leaves the music as it was, but Ok still writes the
    // file.
    PulseSoundOutput out;
    SoundSwitches switches;
    TableSound sound(out, switches, tree.ProgramFolder());
    Surface surface;
    TableSettings settings(sound, surface, IniFile(file), true);
    settings.Restore();
    sound.StartUp();
    ASSERT_FALSE(switches.FunctionSoundOn) << "off for this run";
    SoundSettings window(settings, true);
    window.Open();
    window.Press(SettingOption::Music);
    window.Press(SettingOption::Music);
    window.Ok();
  }
  ASSERT_TRUE(QFile::exists(QString::fromStdString(file))) << "the window's close saved";

  // A second start with a working output reads that file. Function sounds being on proves the
  // silent run's cleared switch was not written.
  WorkingOutput out;
  SoundSwitches switches;
  TableSound sound(out, switches, tree.ProgramFolder());
  Surface surface;
  TableSettings settings(sound, surface, IniFile(file), true);
  settings.Restore();
  sound.StartUp();
  EXPECT_TRUE(switches.FunctionSoundOn);
  ASSERT_FALSE(out.played.empty());
  // StartUp begins the music from the common folder, looping.
  EXPECT_EQ(out.played.back(), sound.CommonPath(sound_files::kMusic));
  EXPECT_TRUE(out.looping);
  sound.CountdownWarning();
  EXPECT_EQ(out.played.back(), sound.CommonPath(sound_files::kCountdown));
}

// Run with no server variable, runtime folder or home: nothing names a server.
TEST(NoSoundServer, TheSoundLibraryIsNeverLoaded) {
  // Both skips limit this test to a run where no server variable, socket or client configuration
  // can name a server.
  if (!qEnvironmentVariableIsSet("TARVO_TEST_NO_SOUND_SERVER"))
    GTEST_SKIP() << "runs in the program started where no server can be reached";
  if (MayReachPulseServer(PulsePlaces::OfThisProcess()))
    GTEST_SKIP() << "this machine has a system-wide sound server or configuration";
  // The library must be unloaded beforehand and must stay unloaded through StartUp and a sound
  // request.
  ASSERT_FALSE(PulseLibrary::Loaded());
  Tree tree;
  PulseSoundOutput out;
  SoundSwitches switches;
  TableSound sound(out, switches, tree.ProgramFolder());
  sound.StartUp();
  sound.CardRaised();
  EXPECT_FALSE(switches.FunctionSoundOn);
  EXPECT_FALSE(PulseLibrary::Loaded());
}

TEST(PulsePlaces, AServerIsLookedForOnlyWhereOneCanBe) {
  QTemporaryDir dir;
  QLocalServer socket;
  // QLocalServer creates a real Unix socket at dir/native.
  ASSERT_TRUE(socket.listen(dir.filePath(QStringLiteral("native"))));
  auto file = [&](const char* name, const char* text) {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return f.fileName().toStdString();
  };
  const std::string plainFile = file("plain", "");
  // A key with spaces around it, after a comment line, still names a server.
  const std::string named = file("named.conf", "; comment\n  default-server = tcp:sound.local  \n");
  const std::string commented = file("commented.conf", "; default-server = tcp:sound.local\n");
  const std::string empty = file("empty.conf", "default-server =\n");
  const std::string socketPath = dir.filePath(QStringLiteral("native")).toStdString();
  struct Case {
    const char* what;
    PulsePlaces places;
    // A set server variable counts on its own, even when it points nowhere. Socket and
    // configuration lists count only if a listed path is a socket or names a non-empty server, and
    // missing paths are passed over.
    bool reachable;
  } cases[] = {
      {"nothing at all", {}, false},
      {"the server variable", {"unix:/nowhere/native", {}, {}}, true},
      {"a socket", {"", {"/nowhere/native", socketPath}, {}}, true},
      {"a plain file where the socket would be", {"", {plainFile}, {}}, false},
      {"a configuration naming a server", {"", {}, {"/nowhere/client.conf", named}}, true},
      {"a commented-out server", {"", {}, {commented}}, false},
      {"a server left empty", {"", {}, {empty}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(MayReachPulseServer(c.places), c.reachable) << c.what;
}

// The table's sounds on a real server: one channel, the music looping.
class PulseSink : public ::testing::Test {
 protected:
  // out and sound are built with the fixture, before the private server exists; StartUp is called
  // only after PULSE_SERVER points at it.
  void SetUp() override {
    if (Silent()) GTEST_SKIP() << "runs in the program with audio";
    pulse = std::make_unique<PulseNullSink>();
    if (!pulse->Why().empty()) GTEST_SKIP() << pulse->Why();
    sound.StartUp();
    ASSERT_TRUE(switches.FunctionSoundOn) << "the null sink is an output";
  }
  // pulse is declared first, so it is destroyed last, after sound and out are gone.
  std::unique_ptr<PulseNullSink> pulse;
  Tree tree;
  PulseSoundOutput out;
  SoundSwitches switches;
  TableSound sound{out, switches, tree.ProgramFolder()};
};

TEST_F(PulseSink, PlaysTheMusicInALoopAndEffectsOnceOnOneChannel) {
  ASSERT_NE(out.Current(), nullptr);
  EXPECT_TRUE(out.Current()->Looping());
  // Playing turns true once the music reaches the server, and WaitFor lets events run in the
  // meantime.
  EXPECT_TRUE(WaitFor([&] { return out.Current()->Playing(); })) << "the music reaches the server";

  sound.CardRaised();  // one channel: the effect ends the music
  ASSERT_NE(out.Current(), nullptr);
  EXPECT_FALSE(out.Current()->Looping());
  // AllWritten means all of the effect's data went to the server.
  EXPECT_TRUE(WaitFor([&] { return out.Current()->AllWritten(); })) << "the effect is played whole";

  sound.SetMusic(true);
  ASSERT_NE(out.Current(), nullptr);
  EXPECT_TRUE(out.Current()->Looping());
  sound.SetMusic(false);
  EXPECT_EQ(out.Current(), nullptr) << "switched off, the music stops";
}

TEST_F(PulseSink, AFileThatIsMissingOrNoSoundPlaysNothingAndIsNoFailure) {
  sound.HintAsked();  // its file is missing
  EXPECT_EQ(out.Current(), nullptr);
  QFile junk(tree.root.filePath(QStringLiteral("common/") + sound_files::kPass));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  // A RIFF/WAVE header with no valid chunks behind it.
  junk.write("RIFF....WAVEjunk");
  junk.close();
  sound.LocalPassed();
  EXPECT_EQ(out.Current(), nullptr);
  // A bad file is not an output failure, so the function sounds stay on.
  EXPECT_TRUE(switches.FunctionSoundOn);
  sound.VoiceLine("v1.wav");
  ASSERT_NE(out.Current(), nullptr) << "the channel still plays";
}

TEST_F(PulseSink, AServerThatGoesAwayFailsTheNextSoundWithoutWaiting) {
  // Stops the server under an open output; the destructor's Stop runs again later.
  pulse->Stop();
  QElapsedTimer clock;
  clock.start();
  sound.CardRaised();
  EXPECT_EQ(out.Current(), nullptr);
  EXPECT_FALSE(switches.FunctionSoundOn) << "the output failed in this run";
  EXPECT_LT(clock.elapsed(), 1500) << "a closed server is not waited for";
}

// A sound server that takes the connection and never answers: it is given up
// within its limit instead of holding the table's window.
TEST(PulseConnection, AServerThatNeverAnswersIsGivenUpWithinItsLimit) {
  QTemporaryDir dir;
  QLocalServer mute;  // listens, never reads
  ASSERT_TRUE(mute.listen(dir.filePath(QStringLiteral("native"))));
  // Keeps the old value so the variable can be put back after the check.
  const QByteArray before = qgetenv("PULSE_SERVER");
  qputenv("PULSE_SERVER", "unix:" + dir.filePath(QStringLiteral("native")).toUtf8());
  QElapsedTimer clock;
  clock.start();
  // Open must give up and return nullptr, in under 10 s.
  EXPECT_EQ(PulseConnection::Open(), nullptr);
  EXPECT_LT(clock.elapsed(), 10000);
  qputenv("PULSE_SERVER", before);
}

}  // namespace
}  // namespace tarvo
