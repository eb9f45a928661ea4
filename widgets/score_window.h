#pragma once
// Score, the score sheet: four columns of avatar, name, detail lines and
// totals, painted from its model. Dragged by its own surface, hidden by its
// two marks; centred over the table only when it is created.

#include <array>

#include "view/windows/score_sheet.h"
#include "widgets/side_window.h"

namespace tarvo {

class ScoreWindow : public SideWindow {
 public:
  ScoreWindow(QWidget* table, PictureCache& pictures, ScoreSheet& model);
  void Sync() override;

  // Image1(0), Image1(1): the minimise and close marks.
  static QRect MarkArea(int i) { return QRect(592 + 24 * i, 8, 25, 25); }
  QListWidget* List(int i) { return lists_[i]; }

 protected:
  void PaintContent(QPainter& p) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  ScoreSheet& m_;
  std::array<QListWidget*, ScoreSheet::kLists> lists_{};
  uint64_t synced_ = ~0ull;
  uint64_t front_ = 0;
};

}  // namespace tarvo
