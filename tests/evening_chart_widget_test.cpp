// The evening chart window, offscreen: opened from the ranking's button,
// showing the hovered hand's line as a tooltip, following new hands while
// open, switched off by its close button and with the ranking.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "widgets/evening_chart_window.h"
#include "widgets/ranking_window.h"

namespace tarvo {
namespace {

// Fixture: a 1024 by 768 table widget, shown offscreen, hosts a ranking window over a four-player
// model holding twelve hands. Each test reaches the chart window only through that ranking.
class EveningChartWidgetTest : public ::testing::Test {
 protected:
  EveningChartWidgetTest() {
    table.setGeometry(100, 40, 1024, 768);
    table.show();
    model.ID = {"我自己", "东风破", "南山客", "西湖月"};
    // The model is filled before it is shown and synced, so the ranking starts out with all twelve
    // hands.
    for (int hand = 1; hand <= 12; ++hand) AddHand(hand);
    model.Show(true);
    ranking.Sync();
  }
  // A hand the local player wins or loses by turns, the others sharing it.
  void AddHand(int hand) {
    // The local score alternates in sign and the others take half, a quarter and a quarter of its
    // opposite, so each hand sums to zero. Hand 3 gives -120, 60, 30, 30 and hand 5 gives 200,
    // -100, -50, -50. 40 times the hand is always divisible by 4, so the divisions are exact.
    const int local = (hand % 3 == 0 ? -1 : 1) * 40 * hand;
    model.Num.push_back(std::to_string(hand));
    model.Grade[0].push_back(std::to_string(local));
    model.Grade[1].push_back(std::to_string(-local / 2));
    model.Grade[2].push_back(std::to_string(-local / 4));
    model.Grade[3].push_back(std::to_string(-local / 4));
    model.Touch();
  }
  // The mouse moved over the chart with no button held (mouse tracking).
  static void MoveOver(QWidget* w, QPoint at) {
    // The event carries both the local and the global position. Neither button is set, so the
    // chart sees a hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  }
  EveningChartWindow* OpenChart() {
    // Clicking the ranking's button is the only way these tests make the chart. Chart() gives null
    // until then.
    QTest::mouseClick(ranking.ChartButton(), Qt::LeftButton);
    return ranking.Chart();
  }
  QWidget table;
  PictureCache pictures;
  Ranking model;
  ScoreSheet score;
  // Members are built in declaration order, so pictures, model and score already exist when the
  // ranking takes them.
  RankingWindow ranking{&table, pictures, model, score};
};

TEST_F(EveningChartWidgetTest, TheRankingsButtonOpensTheChartMadeOnlyThen) {
  EXPECT_EQ(ranking.Chart(), nullptr) << "nothing is made before it is asked for";
  int changes = 0;
  // The counter is set before opening, so it catches the change notifications that opening causes.
  ranking.onChanged = [&] { ++changes; };
  EveningChartWindow* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(model.chartVisible);
  EXPECT_TRUE(chart->isVisible());
  EXPECT_GE(changes, 1);
  EXPECT_EQ(chart->Chart().Hands(), 12);
  EXPECT_TRUE(ranking.isVisible()) << "the ranking stays open beside it";
}

TEST_F(EveningChartWidgetTest, HoveringAPointShowsThatHandsLineAsTheTooltip) {
  EveningChartWindow* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  // Point positions and the tooltip need a laid-out, exposed window.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
  for (int seat : {0, 2}) {
    // Seat 0 is tried at hand 5 and seat 2 at hand 9. The cursor lands 2 pixels right of and 2
    // above each point, which the hover must still match.
    const int hand = seat == 0 ? 5 : 9;
    const ChartPoint p = chart->Chart().PointOf(seat, hand);
    MoveOver(chart, QPoint(qRound(p.x) + 2, qRound(p.y) - 2));
    // PointOf takes the hand number, but Tooltip takes a zero-based index, hence hand - 1.
    const QString expected = QString::fromStdString(chart->Chart().Tooltip(hand - 1));
    EXPECT_TRUE(expected.startsWith(QString::fromUtf8("第 %1 局").arg(hand))) << hand;
    EXPECT_EQ(QToolTip::text(), expected) << "seat " << seat;
  }
  // Away from every point the tooltip goes.
  MoveOver(chart, QPoint(chart->width() - 3, 3));
  // Polls up to 50 times 20 ms, one second in all, while the tooltip fades.
  for (int i = 0; i < 50 && QToolTip::isVisible(); ++i) QTest::qWait(20);  // it fades
  EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(EveningChartWidgetTest, ANewHandIsDrawnWhileTheChartIsOpen) {
  EveningChartWindow* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  // The grab is taken before the thirteenth hand, so the comparison can show that a sync repaints
  // the open chart.
  const QImage before = chart->grab().toImage();
  AddHand(13);
  ranking.Sync();
  EXPECT_EQ(chart->Chart().Hands(), 13);
  EXPECT_NE(chart->grab().toImage(), before);
}

TEST_F(EveningChartWidgetTest, ClosingTheChartOrTheRankingSwitchesItOff) {
  EveningChartWindow* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  int changes = 0;
  ranking.onChanged = [&] { ++changes; };
  // Closing through the window's own close path must clear the model flag and notify the ranking
  // exactly once.
  chart->close();
  EXPECT_FALSE(model.chartVisible);
  EXPECT_FALSE(chart->isVisible());
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(ranking.isVisible());

  EXPECT_EQ(OpenChart(), chart) << "opened again, the same window";
  EXPECT_TRUE(chart->isVisible());
  // Hiding the ranking through its model and syncing takes the chart down with it.
  model.Show(false);
  ranking.Sync();
  EXPECT_FALSE(chart->isVisible());
  model.Show(true);
  ranking.Sync();
  EXPECT_FALSE(chart->isVisible()) << "the ranking opens again without its chart";
}

}  // namespace
}  // namespace tarvo
