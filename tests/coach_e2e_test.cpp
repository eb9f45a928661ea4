// `tarvo --review LOGFILE` on the real binary: the review of a log as text,
// nothing for a hand the strategy played, and a clear refusal of anything
// that is not a readable log. `--replay FILE --at POSITION` opens a replay
// at a turn, as a chosen review line asks.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <set>

#include "client/startup_endings.h"
#include "coach/review.h"
#include "coach/review_text.h"
#include "strategy_table_log.h"

namespace tarvo::testing {
namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Starts the client binary at the build-time path TARVO_CLIENT_EXE with these arguments and waits
// up to 30 seconds for it to end. Returns its exit code and everything it wrote to stdout and
// stderr.
Outcome RunClient(const QStringList& args) {
  QProcess p;
  p.start(TARVO_CLIENT_EXE, args);
  p.waitForFinished(30000);
  return {p.exitCode(), p.readAllStandardOutput().toStdString(),
          p.readAllStandardError().toStdString()};
}

// Splits the text on '\n' and drops the separators. A trailing newline adds no empty last line,
// because `at` moves to end + 1, which equals size, and the loop stops. So "a\nb\n" gives
// {"a","b"}, "a\n\nb" gives {"a","","b"} and "" gives {}. When no newline is left, end is npos,
// substr takes the rest and `at` jumps to the end.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// Each test gets a fresh temporary directory. Write puts the bytes in a file there and returns its
// full path, ready for the command line.
class ReviewCommand : public ::testing::Test {
 protected:
  QString Write(const std::string& name, const std::string& bytes) {
    QFile f(dir.filePath(QString::fromStdString(name)));
    // This is EXPECT rather than ASSERT because the helper returns a value. A failed open is
    // recorded, and the path is still returned.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return f.fileName();
  }
  QTemporaryDir dir;
};

// The rank counts of the strategy's choice are compared with the rank counts of the cards played,
// so a play of other cards with the same ranks is not counted as differing. The booleans are
// summed.
TEST_F(ReviewCommand, PrintsOneLinePerDifferingTurnMostCostlyFirst) {
  const TableLog log = PlayTableLog(8, 777u, Wayward());
  size_t differing = 0;
  for (const TrueTurn& t : log.turns)
    differing += strategy::RankCounts::OfIds(strategy::ChooseBotPlay(t.AsBotTurn())).n !=
                 strategy::RankCounts::OfIds(t.played).n;
  // The check means something only if the wayward player strayed at least once.
  ASSERT_GT(differing, 0u);

  const Outcome r = RunClient({"--review", Write("log.txt", log.gbk)});
  EXPECT_EQ(r.status, kExitNormal) << r.err;
  const std::vector<std::string> printed = LinesOf(r.out);
  EXPECT_EQ(printed.size(), differing);
  // The same lines, in the same order, as the review the window lists.
  const coach::LogReview review = coach::ReviewLog(ReadFrameLog(log.gbk));
  ASSERT_EQ(review.lines.size(), printed.size());
  for (size_t i = 0; i < printed.size(); ++i) {
    EXPECT_EQ(printed[i], coach::LineText(review.lines[i]));
    if (i > 0) {
      EXPECT_GE(review.lines[i - 1].cost, review.lines[i].cost);
    }
  }
  // The stderr summary names the hand count, which is the 8 passed to PlayTableLog.
  EXPECT_NE(r.err.find("8 hands"), std::string::npos) << r.err;
}

TEST_F(ReviewCommand, HandsTheStrategyPlayedPrintNothing) {
  // The strategy itself plays every turn, so stdout stays empty. The summary on stderr gives the
  // turn count and zero differing turns.
  const TableLog log = PlayTableLog(8, 777u, strategy::ChooseBotPlay);
  const Outcome r = RunClient({"--review", Write("log.txt", log.gbk)});
  EXPECT_EQ(r.status, kExitNormal) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(std::to_string(log.turns.size()) + " turns of yours, 0 where"),
            std::string::npos)
      << r.err;
}

TEST_F(ReviewCommand, WhatIsNoReadableLogIsRefusedWithAMessage) {
  std::string binary(4096, '\0');
  // Since 131 is odd, each run of 256 bytes holds every byte value once, so zeros and control
  // bytes appear all through the file.
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 131 % 256);
  const std::vector<std::pair<std::string, QString>> cases{
      {"missing", dir.filePath("nothing-here.txt")},
      {"a folder", dir.path()},
      {"binary bytes", Write("binary.bin", binary)},
      {"words", Write("words.txt", "dear diary\nnothing to see\n")},
      {"empty", Write("empty.txt", "")},
  };
  // Every case must end with kExitBadCommandLine, nothing on stdout and "cannot review" on stderr.
  for (const auto& [name, path] : cases) {
    SCOPED_TRACE(name);
    const Outcome r = RunClient({"--review", path});
    EXPECT_EQ(r.status, kExitBadCommandLine);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("cannot review"), std::string::npos) << r.err;
  }
}

TEST(ReviewOptions, TakeExactlyOneFileAndAreInTheHelp) {
  // The lists are no file, two files, --at without a value, a negative value, a value with
  // trailing letters, and an unknown --from. Each must be refused with a non-empty error. Then
  // --help must show both usages.
  for (const QStringList& args : {QStringList{"--review"}, QStringList{"--review", "a", "b"},
                                  QStringList{"--replay", "log.txt", "--at"},
                                  QStringList{"--replay", "log.txt", "--at", "-1"},
                                  QStringList{"--replay", "log.txt", "--at", "12x"},
                                  QStringList{"--replay", "log.txt", "--from", "12"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const Outcome r = RunClient(args);
    EXPECT_EQ(r.status, kExitBadCommandLine);
    EXPECT_FALSE(r.err.empty());
  }
  const Outcome help = RunClient({"--help"});
  for (const char* usage : {"--review FILE", "--at POSITION"})
    EXPECT_NE(help.out.find(usage), std::string::npos) << usage;
}

// The replay opens a window, so it runs on the offscreen platform, with its own empty home and
// runtime folders.
TEST_F(ReviewCommand, ReplayOpensAtAPositionAndStaysOpen) {
  const TableLog log = PlayTableLog(2, 777u, strategy::ChooseBotPlay);
  QTemporaryDir home, runtime;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TARVO_HOME", home.path());
  env.insert("XDG_RUNTIME_DIR", runtime.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(TARVO_CLIENT_EXE, {"--replay", Write("log.txt", log.gbk), "--at",
                             QString::number(log.turns.back().position)});
  ASSERT_TRUE(p.waitForStarted());
  // A false return means the process is still running after 2.5 seconds, which is what "stays
  // open" requires.
  EXPECT_FALSE(p.waitForFinished(2500)) << p.readAllStandardError().toStdString();
  ::kill(static_cast<pid_t>(p.processId()), SIGINT);
  ASSERT_TRUE(p.waitForFinished(10000));
  // The exit code encodes the signal that ended the process, added to kExitSignalBase.
  EXPECT_EQ(p.exitCode(), kExitSignalBase + SIGINT);
  EXPECT_TRUE(QDir(home.path()).isEmpty()) << "a replay writes nothing";
}

}  // namespace
}  // namespace tarvo::testing
