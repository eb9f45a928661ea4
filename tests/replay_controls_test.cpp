// The replay's control strip offscreen: its buttons and bar move the session,
// the status line shows where the replay is and why it stopped.

#include "replay/replay_controls.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "recorded_table.h"
#include "replay/replayed_table.h"

namespace tarvo {
namespace {

// Both statics are built on the first call, so the two hands are played once and every test here
// replays the same bytes; the table stays alive with its temporary folder.
const std::string& TwoHandsLog() {
  static testing::RecordedTable table;
  static const std::string bytes = table.PlayTwoHands();
  return bytes;
}

struct Strip {
  // Members are built in declaration order, not list order: the table first, then the session over
  // it, then the controls over the session. Each onMoved call adds one to moves.
  explicit Strip(const std::string& log) : session(ReadFrameLog(log), table), controls(session) {
    controls.onMoved = [this] { ++moves; };
  }
  ReplayedTable table{1024, 768, "host"};  // the flow fixture's screen and host
  ReplaySession session;
  ReplayControls controls;
  int moves = 0;
};

// One click on Step moves to position 1 and one on Next hand lands in the first hand, so each
// press is expected to report exactly one move.
TEST(ReplayControls, StepAndNextHandMoveTheTableAndTheBar) {
  Strip s(TwoHandsLog());
  QTest::mouseClick(s.controls.StepButton(), Qt::LeftButton);
  EXPECT_EQ(s.session.Position(), 1u);
  EXPECT_EQ(s.controls.PositionBar()->value(), 1);
  EXPECT_EQ(s.controls.PositionBar()->maximum(), static_cast<int>(s.session.Length()));
  QTest::mouseClick(s.controls.NextHandButton(), Qt::LeftButton);
  EXPECT_EQ(s.session.HandAt(), 1u);
  EXPECT_TRUE(s.table.State().HandInProgress);
  EXPECT_EQ(s.controls.PositionBar()->value(), static_cast<int>(s.session.Position()));
  EXPECT_EQ(s.moves, 2);
  EXPECT_TRUE(s.controls.StatusLine()->text().contains(QStringLiteral("hand 1 of 2")))
      << s.controls.StatusLine()->text().toStdString();
}

// Setting the bar's value seeks the session, backward as well as forward, and each change reports
// one move.
TEST(ReplayControls, TheBarSeeksBothWays) {
  Strip s(TwoHandsLog());
  s.controls.PositionBar()->setValue(10);
  EXPECT_EQ(s.session.Position(), 10u);
  s.controls.PositionBar()->setValue(4);
  EXPECT_EQ(s.session.Position(), 4u);
  EXPECT_EQ(s.moves, 2);
}

TEST(ReplayControls, PlayRunsToTheEndAndPausesThere) {
  Strip s(TwoHandsLog());
  // Ten presses are expected to reach the fastest pace, where Faster turns itself off and Slower
  // stays on.
  for (int i = 0; i < 10; ++i) QTest::mouseClick(s.controls.FasterButton(), Qt::LeftButton);
  EXPECT_FALSE(s.controls.FasterButton()->isEnabled());
  EXPECT_TRUE(s.controls.SlowerButton()->isEnabled());
  QTest::mouseClick(s.controls.PlayButton(), Qt::LeftButton);
  EXPECT_TRUE(s.session.Playing());
  EXPECT_EQ(s.controls.PlayButton()->text(), QStringLiteral("Pause"));
  // At the end playback stops by itself: the button reads Play again, Step is off and the bar sits
  // at Length.
  QTRY_VERIFY_WITH_TIMEOUT(s.session.AtEnd(), 20000);
  QTRY_VERIFY(!s.session.Playing());
  EXPECT_EQ(s.controls.PlayButton()->text(), QStringLiteral("Play"));
  EXPECT_FALSE(s.controls.StepButton()->isEnabled());
  EXPECT_EQ(s.controls.PositionBar()->value(), static_cast<int>(s.session.Length()));
  EXPECT_EQ(s.table.World().socketSends, 0);
}

TEST(ReplayControls, PauseStopsThePlayback) {
  Strip s(TwoHandsLog());
  QTest::mouseClick(s.controls.PlayButton(), Qt::LeftButton);
  // The second click pauses, so waiting three base intervals must leave the position where the
  // pause left it.
  QTest::mouseClick(s.controls.PlayButton(), Qt::LeftButton);
  const size_t at = s.session.Position();
  QTest::qWait(3 * ReplaySession::kBaseIntervalMs);
  EXPECT_EQ(s.session.Position(), at);
}

TEST(ReplayControls, ADamagedLogSaysWhereItStopped) {
  const std::string& log = TwoHandsLog();
  // Half the log's bytes most likely end inside a line; moving the bar to its maximum plays up to
  // there, and the status names the line and says it was cut.
  Strip s(log.substr(0, log.size() / 2));
  s.controls.PositionBar()->setValue(s.controls.PositionBar()->maximum());
  const QString status = s.controls.StatusLine()->text();
  EXPECT_TRUE(status.contains(QStringLiteral("line "))) << status.toStdString();
  EXPECT_TRUE(status.contains(QStringLiteral("cut"))) << status.toStdString();
}

}  // namespace
}  // namespace tarvo
