// The review window, offscreen: it lists its model's lines in order, a line
// chosen by a double click or Enter asks for that line's position, the
// switch and the close button go to the model.

#include "widgets/review_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QTest>

namespace tarvo {
namespace {

class ReviewWindowTest : public ::testing::Test {
 protected:
  ReviewWindowTest() {
    model.Fill({{"cheap", 0.2, 11}, {"dear", 2.0, 42}, {"middling", 0.9, 27}});
    model.onChoose = [this](size_t position) { asked.push_back(position); };
  }
  ReviewList model;
  std::vector<size_t> asked;
};

TEST_F(ReviewWindowTest, ListsTheModelsLinesMostCostlyFirstWhenShown) {
  ReviewWindow window(model);
  window.Sync();
  EXPECT_FALSE(window.isVisible());
  model.Show(true);
  window.Sync();
  EXPECT_TRUE(window.isVisible());
  ASSERT_EQ(window.Lines()->count(), 3);
  EXPECT_EQ(window.Lines()->item(0)->text(), "dear");
  EXPECT_EQ(window.Lines()->item(1)->text(), "middling");
  EXPECT_EQ(window.Lines()->item(2)->text(), "cheap");
  model.Show(false);
  window.Sync();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(ReviewWindowTest, ChoosingALineAsksForItsPosition) {
  model.Show(true);
  ReviewWindow window(model);
  window.Sync();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QListWidget* lines = window.Lines();
  const QRect second = lines->visualItemRect(lines->item(1));
  // A double click: a press, and the second press of the pair.
  QTest::mousePress(lines->viewport(), Qt::LeftButton, {}, second.center());
  QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, second.center());
  lines->setCurrentRow(2);
  QTest::keyClick(lines, Qt::Key_Return);
  EXPECT_EQ(asked, (std::vector<size_t>{27, 11}));
}

TEST_F(ReviewWindowTest, TheSwitchAndTheCloseButtonGoToTheModel) {
  std::vector<bool> saved;
  model.onAfterHandChanged = [&](bool on) { saved.push_back(on); };
  model.Show(true);
  ReviewWindow window(model);
  window.Sync();
  EXPECT_TRUE(window.AfterHandSwitch()->isChecked());
  window.AfterHandSwitch()->click();
  EXPECT_FALSE(model.AfterHand());
  EXPECT_EQ(saved, (std::vector<bool>{false}));
  window.close();
  EXPECT_FALSE(model.Visible());
  window.Sync();
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace tarvo
