/*
 * Shows the evening chart as a tool window over the table. Sync shows or hides it as
 * ranking_.chartVisible says. When chart_.Follow reports new data, Sync clears the hover, lays the
 * window out again and repaints. LayOut measures the legend and tick labels with the chart fonts
 * and hands the plot rectangle to chart_.Place. Painting then asks chart_ for ticks and pixel
 * positions, so LayOut has to run after every data change or resize. Mouse moves hit-test the
 * points for a tooltip and a ring, and closing only hides the window and switches the chart off in
 * the ranking.
 */
#include "widgets/evening_chart_window.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "model/amount.h"
#include "widgets/side_window.h"

namespace tarvo {
namespace {

const QColor kBackground(44, 12, 8);  // the side windows' dark red-brown
const QColor kPlotBackground(60, 22, 14);
const QColor kGrid(255, 255, 128, 40);
const QColor kZeroLine(255, 255, 128, 120);
// The local player in gold, the others in colours apart from it and each other.
const QColor kSeatColours[EveningChart::kSeats] = {QColor(255, 200, 40), QColor(100, 180, 255),
                                                   QColor(120, 220, 120), QColor(240, 130, 220)};
constexpr double kLocalPen = 3.5;
constexpr double kOtherPen = 1.8;
constexpr int kMargin = 12;
constexpr int kSwatch = 22;
constexpr int kLegendNameWidth = 150;  // longer names are cut with an ellipsis
constexpr const char* kCoinsTitle = "输赢（金币）";
constexpr const char* kHandsTitle = "局";
constexpr const char* kNoHandsYet = "本桌还没有打完的一局";

// Labels in a sans font that draws Chinese clearly at small sizes.
QFont ChartFont(int pixels, bool bold = false) {
  QFont f(QStringLiteral("WenQuanYi Zen Hei"));
  f.setFamilies({QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("AR PL UMing CN")});
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

QString NameOf(const EveningChart& chart, int seat) {
  const std::string& name = chart.Name(seat);
  return name.empty() ? QStringLiteral("—") : QString::fromStdString(name);
}

QString TickText(double v) { return QString::fromStdString(AmountText(v)); }

}  // namespace

EveningChartWindow::EveningChartWindow(QWidget* table, Ranking& ranking)
    : QWidget(table, Qt::Tool), table_(table), ranking_(ranking) {
  setWindowTitle(QString::fromUtf8(kCaption));
  setMouseTracking(true);
  // paintEvent fills the whole rectangle first, so Qt need not clear the background before it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(420, 300);
  resize(720, 460);
}

void EveningChartWindow::Sync() {
  if (!ranking_.chartVisible) {
    if (isVisible()) hide();
    return;
  }
  if (chart_.Follow(ranking_)) {
    // A hover kept from the old data could ring a point that no longer lies under the mouse.
    hovered_ = {};
    LayOut();
    update();
  }
  if (!isVisible()) {
    // Only the first showing centres the window; a reopened window comes back where it last was.
    if (!placed_) {
      const ScreenPoint at = CentredOver(ScreenPlaceOf(table_), width(), height());
      move(at.x, at.y);
      placed_ = true;
    }
    show();
    raise();
  }
}

// The legend across the top, wrapped where the window is narrow; the plot
// under it, left of it the coin labels as wide as the widest.
void EveningChartWindow::LayOut() {
  const QFontMetrics legend(ChartFont(13, true));
  int x = kMargin, y = kMargin;
  const int rowHeight = legend.height() + 6;
  for (int seat = 0; seat < EveningChart::kSeats; ++seat) {
    const int w =
        kSwatch + 6 + qMin(legend.horizontalAdvance(NameOf(chart_, seat)), kLegendNameWidth);
    // The x > kMargin test keeps at least one entry on each row, even one wider than the window.
    // At width 420 with 178-pixel entries, the third entry starts at 404 and would end past 408,
    // so it wraps.
    if (x > kMargin && x + w > width() - kMargin) {
      x = kMargin;
      y += rowHeight;
    }
    legend_[seat] = QRect(x, y, w, rowHeight);
    x += w + 18;
  }
  const QFontMetrics labels(ChartFont(12));
  // The coins title is drawn above the plot from the left margin, so the label column is at least
  // half its width.
  int labelWidth = labels.horizontalAdvance(QString::fromUtf8(kCoinsTitle)) / 2;
  for (double v : chart_.CoinTicks())
    labelWidth = qMax(labelWidth, labels.horizontalAdvance(TickText(v)));
  // The top leaves room under the last legend row for the coins title line.
  const int top = y + rowHeight + labels.height() + 8;
  const int left = kMargin + labelWidth + 8;
  const int bottom = height() - kMargin - labels.height() - 6;
  // Room on the right for half the last hand's number and the axis title after it.
  const int lastHand = labels.horizontalAdvance(TickText(chart_.HandTicks().back()));
  const int right = width() - kMargin - labels.horizontalAdvance(QString::fromUtf8(kHandsTitle)) -
                    lastHand / 2 - 8;
  // qMax keeps the plot at least one pixel wide and high however small the window gets.
  chart_.Place(
      {double(left), double(top), double(qMax(1, right - left)), double(qMax(1, bottom - top))});
}

void EveningChartWindow::resizeEvent(QResizeEvent*) {
  // The chart is brought up to date first, so LayOut measures the current ticks.
  chart_.Follow(ranking_);
  LayOut();
}

void EveningChartWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), kBackground);
  PaintLegend(p);
  PaintAxes(p);
  // With no finished hand, only the message is drawn in the empty plot.
  if (chart_.Hands() == 0) {
    p.setFont(ChartFont(14));
    p.setPen(kLightYellow);
    const ChartArea& a = chart_.Area();
    p.drawText(QRectF(a.left, a.top, a.width, a.height), Qt::AlignCenter,
               QString::fromUtf8(kNoHandsYet));
    return;
  }
  PaintLines(p);
}

void EveningChartWindow::PaintLegend(QPainter& p) {
  const QFont font = ChartFont(13, true);
  const QFontMetrics metrics(font);
  p.setFont(font);
  for (int seat = 0; seat < EveningChart::kSeats; ++seat) {
    const QRect r = legend_[seat];
    const bool local = seat == EveningChart::kLocalSeat;
    p.setPen(
        QPen(kSeatColours[seat], local ? kLocalPen : kOtherPen + 0.7, Qt::SolidLine, Qt::RoundCap));
    const int mid = r.center().y();
    p.drawLine(r.left(), mid, r.left() + kSwatch, mid);
    p.setPen(local ? kSeatColours[seat] : kLightYellow);
    const QRect text(r.left() + kSwatch + 6, r.top(), r.width() - kSwatch - 6, r.height());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
               metrics.elidedText(NameOf(chart_, seat), Qt::ElideRight, text.width()));
  }
}

void EveningChartWindow::PaintAxes(QPainter& p) {
  const ChartArea& a = chart_.Area();
  const QRectF plot(a.left, a.top, a.width, a.height);
  p.fillRect(plot, kPlotBackground);
  const QFont font = ChartFont(12);
  const QFontMetrics metrics(font);
  p.setFont(font);
  for (double v : chart_.CoinTicks()) {
    const double y = chart_.YOf(v);
    p.setPen(QPen(v == 0 ? kZeroLine : kGrid, 1));
    p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    p.setPen(kLightYellow);
    // Each coin label is right-aligned in the strip between the margin and 6 pixels left of the
    // plot, centred on its grid line.
    p.drawText(
        QRectF(kMargin, y - metrics.height() / 2.0, plot.left() - 6 - kMargin, metrics.height()),
        Qt::AlignRight | Qt::AlignVCenter, TickText(v));
  }
  const double labelTop = plot.bottom() + 4;
  for (double h : chart_.HandTicks()) {
    const double x = chart_.XOf(h);
    p.setPen(QPen(kGrid, 1));
    p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    p.setPen(kLightYellow);
    // Each hand label sits in a 60-pixel box centred on its tick.
    p.drawText(QRectF(x - 30, labelTop, 60, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
               TickText(h));
  }
  const double titleLeft =
      plot.right() + metrics.horizontalAdvance(TickText(chart_.HandTicks().back())) / 2.0 + 6;
  p.drawText(QRectF(titleLeft, labelTop, width() - titleLeft, metrics.height()),
             Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(kHandsTitle));
  p.drawText(QRectF(kMargin, plot.top() - metrics.height() - 6, width(), metrics.height()),
             Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(kCoinsTitle));
}

// The thick local line first and the thinner others over it, so that a seat
// whose line runs along it stays in sight; points as dots while they stand
// apart, and the hovered one ringed.
void EveningChartWindow::PaintLines(QPainter& p) {
  const ChartArea& a = chart_.Area();
  // Dots need at least 8 pixels per hand: on a 600-pixel plot, 75 hands give 8 and keep them,
  // while 80 give 7.5 and drop them.
  const bool dots = a.width / qMax(1, chart_.Hands()) >= 8;
  for (int k = 0; k < EveningChart::kSeats; ++k) {
    // k = 0 gives the local seat, and the rest follow in seat order, wrapping round past the last
    // seat.
    const int seat = (k + EveningChart::kLocalSeat) % EveningChart::kSeats;
    const bool local = seat == EveningChart::kLocalSeat;
    QPainterPath path;
    // Point 0 is the starting point before any hand, so a line has Hands() + 1 points.
    for (int hand = 0; hand <= chart_.Hands(); ++hand) {
      const ChartPoint pt = chart_.PointOf(seat, hand);
      if (hand == 0)
        path.moveTo(pt.x, pt.y);
      else
        path.lineTo(pt.x, pt.y);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kSeatColours[seat], local ? kLocalPen : kOtherPen, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(path);
    if (!dots) continue;
    p.setPen(Qt::NoPen);
    p.setBrush(kSeatColours[seat]);
    const double r = local ? 3.5 : 2.5;
    // Dots start at hand 1; the starting point gets none.
    for (int hand = 1; hand <= chart_.Hands(); ++hand) {
      const ChartPoint pt = chart_.PointOf(seat, hand);
      p.drawEllipse(QPointF(pt.x, pt.y), r, r);
    }
  }
  if (hovered_.Found()) {
    // A hit's row counts finished hands from 0, while point 0 is the start, so row 0 is hand 1's
    // point.
    const ChartPoint pt = chart_.PointOf(hovered_.seat, hovered_.row + 1);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(QPointF(pt.x, pt.y), 6, 6);
  }
}

void EveningChartWindow::mouseMoveEvent(QMouseEvent* e) {
  const QPointF at = e->position();
  const ChartHit hit = chart_.HitTest(at.x(), at.y(), kHoverPixels);
  if (hit.Found())
    QToolTip::showText(e->globalPosition().toPoint(),
                       QString::fromStdString(chart_.Tooltip(hit.row)), this);
  else
    QToolTip::hideText();
  // The tooltip follows every move, but the widget repaints only when the hovered point changes.
  if (hit == hovered_) return;
  hovered_ = hit;
  update();
}

void EveningChartWindow::leaveEvent(QEvent*) {
  if (!hovered_.Found()) return;
  hovered_ = {};
  update();
}

// The close button switches the chart off; the window is kept for the next opening.
void EveningChartWindow::closeEvent(QCloseEvent* e) {
  // Ignoring the event keeps the widget open for Qt's purposes; it is hidden instead and reused on
  // the next opening.
  e->ignore();
  hide();
  ranking_.ShowChart(false);
  if (onChanged) onChanged();
}

}  // namespace tarvo
