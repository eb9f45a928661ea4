#pragma once
// Hero, the ranking: hand numbers and each player's result per hand, with
// the totals. A click on a row selects it in all five lists; a double click
// shows that hand's score sheet again.

#include <array>

#include "view/windows/ranking.h"
#include "widgets/side_window.h"

namespace tarvo {

class RankingWindow : public SideWindow {
 public:
  RankingWindow(QWidget* table, PictureCache& pictures, Ranking& model, ScoreSheet& score);
  void Sync() override;

  static QRect MarkArea(int i) { return QRect(600 + 24 * i, 8, 25, 17); }
  // List k: 0 is Num, 1..4 are Grade(0..3).
  QListWidget* List(int k) { return lists_[k]; }

 protected:
  void PaintContent(QPainter& p) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void Clicked(int k, int row, bool twice);

  Ranking& m_;
  ScoreSheet& score_;
  std::array<QListWidget*, 5> lists_{};
  uint64_t synced_ = ~0ull;
};

}  // namespace tarvo
