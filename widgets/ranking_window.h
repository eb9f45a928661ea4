#pragma once
// Hero, the ranking: hand numbers and each player's result per hand, with
// the totals. A click on a row selects it in all five lists; a double click
// shows that hand's score sheet again. Its chart button opens the evening
// chart, made the first time it is asked for.

#include <QPushButton>
#include <array>
#include <memory>

#include "view/windows/ranking.h"
#include "widgets/evening_chart_window.h"
#include "widgets/side_window.h"

namespace tarvo {

class RankingWindow : public SideWindow {
 public:
  RankingWindow(QWidget* table, PictureCache& pictures, Ranking& model, ScoreSheet& score);
  void Sync() override;

  static QRect MarkArea(int i) { return QRect(600 + 24 * i, 8, 25, 17); }
  // List k: 0 is Num, 1..4 are Grade(0..3).
  QListWidget* List(int k) { return lists_[k]; }
  QPushButton* ChartButton() { return chartButton_; }
  // The chart window once it has been opened; null before.
  EveningChartWindow* Chart() { return chart_.get(); }

 protected:
  void PaintContent(QPainter& p) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void Clicked(int k, int row, bool twice);

  Ranking& m_;
  ScoreSheet& score_;
  std::array<QListWidget*, 5> lists_{};
  QPushButton* chartButton_ = nullptr;
  std::unique_ptr<EveningChartWindow> chart_;
  uint64_t synced_ = ~0ull;
};

}  // namespace tarvo
