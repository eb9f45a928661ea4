// The replay's review window, offscreen: a log with lines opens it beside the
// table; choosing a line moves the replay to that turn; --at opens there.

#include <gtest/gtest.h>

#include <QSlider>

#include "client/replay_client.h"
#include "strategy_table_log.h"
#include "temp_folder.h"

namespace tarvo::testing {
namespace {

class ReplayReview : public ::testing::Test {
 protected:
  QString WriteLog(const Chooser& choose) {
    std::ofstream(folder.File("log.txt"), std::ios::binary) << PlayTableLog(3, 5150u, choose).gbk;
    return QString::fromStdString(folder.File("log.txt"));
  }
  TempFolder folder;
};

TEST_F(ReplayReview, ChoosingALineMovesTheReplayToThatTurn) {
  ReplayClient replay(WriteLog(Wayward()));
  const ReviewList& review = replay.Review();
  ASSERT_GE(review.Items().size(), 2u);
  EXPECT_TRUE(review.Visible());
  for (size_t row : {review.Items().size() - 1, size_t{0}}) {
    replay.Review().Choose(row);
    EXPECT_EQ(static_cast<size_t>(replay.Controls().PositionBar()->value()),
              review.Items()[row].position);
  }
}

TEST_F(ReplayReview, AStrategyHandShowsNoReviewAndOpensAtThePositionAsked) {
  ReplayClient replay(WriteLog(strategy::ChooseBotPlay), 40);
  EXPECT_TRUE(replay.Review().Items().empty());
  EXPECT_FALSE(replay.Review().Visible());
  EXPECT_EQ(replay.Controls().PositionBar()->value(), 40);
}

}  // namespace
}  // namespace tarvo::testing
