#pragma once
// The coach's review window: one line per turn the strategy would have played
// differently, most costly first, and a switch for opening it after each
// hand. Choosing a line (double click or Enter) asks the model for the table
// at that turn. A thin face over ReviewList.

#include <QWidget>

#include "view/windows/review_list.h"

class QCheckBox;
class QLabel;
class QListWidget;

namespace tarvo {

class ReviewWindow : public QWidget {
 public:
  explicit ReviewWindow(ReviewList& model, QWidget* parent = nullptr);

  // Brings lines, switch and visibility up to date with the model.
  void Sync();

  QListWidget* Lines() const { return lines_; }
  QCheckBox* AfterHandSwitch() const { return after_hand_; }
  // To the right of the table window where the screen has room, else over
  // the table's right part.
  void PlaceBeside(const QWidget& table);
  // The switch only where the setting can be kept (not in a replay).
  void ShowAfterHandSwitch(bool shown);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  ReviewList& m_;
  QLabel* heading_;
  QListWidget* lines_;
  QCheckBox* after_hand_;
  uint64_t synced_ = ~0ull;
};

}  // namespace tarvo
