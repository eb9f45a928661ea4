/*
 * A frameless tool window that stays on top of the table, appears without taking focus and paints
 * its own panel, close mark and message. A mouse press anywhere on it hides it.
 */
#include "view/widgets/invalid_play_notice.h"

#include <QPainter>

namespace tarvo {
namespace {

constexpr int kWidth = 178;
constexpr int kHeight = 63;

}  // namespace

InvalidPlayNotice::InvalidPlayNotice(QWidget* table)
    : QWidget(table, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      table_(table) {
  setWindowTitle(QString::fromUtf8(kCaption));
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setCursor(Qt::PointingHandCursor);
}

void InvalidPlayNotice::ShowOverTable() {
  const QRect t = table_->frameGeometry();
  // Centres the panel on the table's frame: a frame at (100, 50) sized 1024 by 768 puts the panel
  // at (523, 402).
  move(t.left() + (t.width() - width()) / 2, t.top() + (t.height() - height()) / 2);
  show();
  raise();
}

void InvalidPlayNotice::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), QColor(40, 24, 16));
  p.setPen(QPen(QColor(214, 170, 80), 2));
  // Inset so the two-pixel border falls wholly inside the widget.
  p.drawRect(rect().adjusted(1, 1, -2, -2));
  // The close mark at the top right.
  p.setPen(QPen(QColor(230, 230, 230), 2));
  p.drawLine(QPointF(kWidth - 16, 5), QPointF(kWidth - 8, 13));
  p.drawLine(QPointF(kWidth - 8, 5), QPointF(kWidth - 16, 13));
  QFont f = font();
  f.setBold(true);
  f.setPixelSize(16);
  p.setFont(f);
  p.setPen(QColor(255, 255, 0));
  p.drawText(QRect(24, 24, 139, 27), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(kText));
}

}  // namespace tarvo
