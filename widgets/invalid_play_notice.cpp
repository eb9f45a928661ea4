/*
 * Paints the small invalid-play panel from InvalidPlayNotice. Sync repaints when the revision
 * moves and raises the panel when FollowVisible returns true. A left press in MarkArea calls
 * ClickMarks, then Sync and Changed.
 */
#include "widgets/invalid_play_notice.h"

#include <QMouseEvent>

#include "view/picture_ids.h"
#include "widgets/surface_widget.h"

namespace tarvo {

InvalidPlayWindow::InvalidPlayWindow(QWidget* table, PictureCache& pictures,
                                     InvalidPlayNotice& model)
    : SideWindow(table, pictures,
                 {InvalidPlayNotice::kCaption, pic::kNoticePanel, QSize(178, 63), false, true}),
      m_(model) {
  // Showing the panel leaves the keyboard with the window that had it.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setMouseTracking(true);
  // The panel is centred once, here; later showings keep this place.
  CentreOverTable();
}

void InvalidPlayWindow::Sync() {
  if (synced_ != m_.revision) {
    synced_ = m_.revision;
    update();
  }
  if (FollowVisible(m_.visible)) raise();
}

void InvalidPlayWindow::PaintContent(QPainter& p) {
  QFont f = TableFont(12);
  f.setBold(true);
  DrawText(p, QRect(24, 24, 139, 27), InvalidPlayNotice::kText, QColor(255, 255, 0), f);
}

void InvalidPlayWindow::mouseMoveEvent(QMouseEvent* e) {
  // The pointing hand marks the only part of the panel that reacts to a click.
  setCursor(MarkArea().contains(e->position().toPoint()) ? Qt::PointingHandCursor
                                                         : Qt::ArrowCursor);
}

void InvalidPlayWindow::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !MarkArea().contains(e->position().toPoint())) return;
  m_.ClickMarks();
  Sync();
  Changed();
}

}  // namespace tarvo
