// The real client binary's own options: --help for people and help2man,
// --version, and --replay, which plays a log without a socket, a lobby, an
// instance lock or a file of its own.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "client/startup_endings.h"
#include "recorded_table.h"

namespace tarvo {
namespace {

// Holds what one run of the client leaves behind: its exit status and its standard output and
// error, read as UTF-8.
struct Outcome {
  int status = -1;
  QString out;
  QString err;
};

// Runs the client binary with the given arguments and waits up to 20 s for it to finish; an empty
// environment leaves the test's own environment in place, so only callers that build one change
// what the client sees.
Outcome RunClient(const QStringList& args, const QProcessEnvironment& env = {}) {
  QProcess p;
  if (!env.isEmpty()) p.setProcessEnvironment(env);
  p.start(TARVO_CLIENT_EXE, args);
  p.waitForFinished(20000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

TEST(ClientOptions, HelpNamesTheUsagesTheOptionsAndEveryExitStatus) {
  const Outcome r = RunClient({"--help"});
  EXPECT_EQ(r.status, kExitNormal);
  EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage: tarvo "))) << r.out.toStdString();
  // The first line of the help is the lobby usage line, and its 13 '$' separators match the
  // lobby's 13 fields.
  const QString lobbyLine = r.out.section(QLatin1Char('\n'), 0, 0);
  EXPECT_EQ(lobbyLine.count(QLatin1Char('$')), 13) << "the lobby's 13 fields";
  for (const char* option : {"--line-from-stdin", "--replay FILE", "--help", "--version"})
    EXPECT_TRUE(r.out.contains(QLatin1String(option))) << option;
  const QString statuses = r.out.section(QStringLiteral("Exit status:"), 1);
  ASSERT_FALSE(statuses.isEmpty());
  // Each status must start an indented line, as a newline, two spaces, the number and a space, so
  // a short status cannot match inside a longer number.
  for (int status : {kExitNormal, kExitTableNotReached, kExitBadCommandLine, kExitCannotRunHere})
    EXPECT_TRUE(statuses.contains(QStringLiteral("\n  %1 ").arg(status))) << status;
  // Endings by signal are listed as one entry, the base followed by "+N".
  EXPECT_TRUE(statuses.contains(QStringLiteral("%1+N").arg(kExitSignalBase)));
  EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

TEST(ClientOptions, VersionIsOneLineWithTheProgramName) {
  const Outcome r = RunClient({"--version"});
  EXPECT_EQ(r.status, kExitNormal);
  EXPECT_TRUE(r.out.startsWith(QStringLiteral("tarvo "))) << r.out.toStdString();
  // Exactly one newline means the whole output is one line that ends in a newline.
  EXPECT_EQ(r.out.count(QLatin1Char('\n')), 1);
}

TEST(ClientOptions, ReplayWithoutAFileIsABadCommandLine) {
  const Outcome r = RunClient({"--replay"});
  EXPECT_EQ(r.status, kExitBadCommandLine);
  EXPECT_TRUE(r.err.contains(QLatin1String("--replay"))) << r.err.toStdString();
}

// A replay left running a while, then stopped as a person's Ctrl+C would.
class ReplayRun : public ::testing::Test {
 protected:
  // Writes the given bytes as the log, then starts a replay with empty home and runtime folders
  // and the offscreen platform, so it runs without a display.
  Outcome Replay(const std::string& logBytes) {
    QFile log(logs.filePath("log.txt"));
    EXPECT_TRUE(log.open(QIODevice::WriteOnly));
    log.write(logBytes.data(), static_cast<qint64>(logBytes.size()));
    log.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVO_HOME", home.path());
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("TARVO_LOG", "1");  // even so, no log is written
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(TARVO_CLIENT_EXE, {"--replay", log.fileName()});
    EXPECT_TRUE(p.waitForStarted());
    // The replay must still be running after 1.5 s before SIGINT is sent; the tests then expect
    // the signal's status, base plus SIGINT.
    EXPECT_FALSE(p.waitForFinished(1500)) << "the replay stays open";
    ::kill(static_cast<pid_t>(p.processId()), SIGINT);
    p.waitForFinished(10000);
    return {p.exitCode(), {}, QString::fromUtf8(p.readAllStandardError())};
  }
  // Counts hidden and system entries as well, leaving out only "." and "..", so any file the
  // client creates shows up.
  int Entries(const QTemporaryDir& d) const {
    return static_cast<int>(
        QDir(d.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden)
            .size());
  }
  QTemporaryDir home;
  QTemporaryDir runtime;
  QTemporaryDir logs;
};

TEST_F(ReplayRun, WritesNothingAndHoldsNoSocket) {
  // Gives the runtime folder owner-only permissions.
  ASSERT_EQ(
      QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
      true);
  testing::RecordedTable table;
  const Outcome r = Replay(table.PlayTwoHands());
  EXPECT_EQ(r.status, kExitSignalBase + SIGINT);
  EXPECT_EQ(Entries(home), 0) << "no log, record or chat file in the program folder";
  EXPECT_EQ(Entries(runtime), 0) << "no instance lock and no lobby link";
  EXPECT_FALSE(r.err.contains(QLatin1String("stops"))) << r.err.toStdString();
}

TEST_F(ReplayRun, ACutLogSaysWhereItStops) {
  testing::RecordedTable table;
  const std::string log = table.PlayTwoHands();
  // Keeping only the first third of the log ends it partway through, so the replay must report the
  // byte where it stops.
  const Outcome r = Replay(log.substr(0, log.size() / 3));
  EXPECT_TRUE(r.err.contains(QLatin1String("was cut here"))) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(QLatin1String("(byte "))) << r.err.toStdString();
}

}  // namespace
}  // namespace tarvo
