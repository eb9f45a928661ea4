#pragma once
// The evening chart in a window of its own, opened from the ranking: each
// seat's coins won or lost after each hand as a line, the local player's
// thicker, names in a legend, and a hovered point's hand sheet line as its
// tooltip. It follows the ranking while shown; closing it only hides it.

#include <QWidget>
#include <array>
#include <functional>

#include "view/windows/evening_chart.h"

namespace tarvo {

class EveningChartWindow : public QWidget {
 public:
  static constexpr const char* kCaption = "战绩走势";
  static constexpr double kHoverPixels = 8;

  EveningChartWindow(QWidget* table, Ranking& ranking);

  // Closing the window changed the ranking: the owner brings every window up to date.
  std::function<void()> onChanged;

  // Shown or hidden as the ranking says; while shown, redrawn on a new hand.
  void Sync();
  const EveningChart& Chart() const { return chart_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent*) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void LayOut();
  void PaintLegend(QPainter& p);
  void PaintAxes(QPainter& p);
  void PaintLines(QPainter& p);

  QWidget* table_;
  Ranking& ranking_;
  EveningChart chart_;
  ChartHit hovered_;
  std::array<QRect, EveningChart::kSeats> legend_{};
  bool placed_ = false;
};

}  // namespace tarvo
