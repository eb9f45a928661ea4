/*
 * Runs the frameless table window: it hosts the SurfaceWidget child, sizes itself and that child
 * from the layout's twip rectangles, and, when the layout says the frame is painted, draws a
 * skinned frame with icon, caption and close and minimise buttons. Mouse moves, presses and
 * releases over the buttons go through FrameButtons, which picks each button's picture. A press on
 * the drag strip hands the move to the system. Activation puts the keyboard focus back on the
 * surface, and restoring from minimised raises the window and tells the owner through a callback.
 */
#include "widgets/table_window.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "view/picture_ids.h"

namespace tarvo {

TableWindow::TableWindow(Surface& surface, TableLayout& layout, PictureCache& pictures)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      model_(surface),
      layout_(layout),
      pictures_(pictures),
      surface_(new SurfaceWidget(surface, pictures, this)),
      buttons_(pic::kCloseNormal, pic::kMinNormal, layout.buttons) {
  setWindowTitle(QString::fromUtf8(kCaption));
  setWindowIcon(QIcon(pictures.Get(pic::kIcon)));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  surface_->setFocus();  // the focus the window has when first activated
}

QRectF TableWindow::Px(const TwipsRect& r) const {
  // Divides each field by kTwipsPerPixel; fractions stay in the QRectF and are rounded only where
  // a caller uses toRect.
  const double k = kTwipsPerPixel;
  return QRectF(r.left / k, r.top / k, r.width / k, r.height / k);
}

void TableWindow::ApplyGeometry() {
  const WindowGeometry& g = layout_.geometry;
  // frame_ is rebuilt first because paintEvent and ButtonAt read its rectangles.
  frame_ = BuildWindowFrame(g.window.width, g.window.height);
  // The window stays at the top-left corner of the screen.
  setGeometry(QRectF(Px(g.window)).toRect());
  // Pins the window at the size just set, so it cannot be resized.
  setFixedSize(size());
  surface_->setGeometry(Px(g.pic1).toRect());
  QFont f = TableFont(layout_.windowFontSize);
  setFont(f);
  // Runs after the surface's geometry and font are set, so the surface is brought up to date at
  // its new size.
  surface_->Sync();
}

void TableWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // With WA_OpaquePaintEvent Qt does not clear the background, so the whole window is filled
  // first; without a painted frame this fill is all that is drawn.
  p.fillRect(rect(), QColor(40, 10, 8));
  if (!layout_.geometry.framePainted) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const qreal ratio = PaintedRatio(p);
  const QPixmap& skin = pictures_.Get(pic::kSkin, ratio);
  // The skin's pieces are cut in its stated pixels; a double-density skin
  // holds twice as many.
  const qreal k = skin.devicePixelRatio();
  for (const FramePiece& piece : frame_.pieces) {
    const QRectF from = Px(piece.skin);
    p.drawPixmap(Px(piece.window), skin,
                 QRectF(from.x() * k, from.y() * k, from.width() * k, from.height() * k));
  }
  p.drawPixmap(Px(frame_.icon).toRect(), pictures_.Get(pic::kIcon, ratio));
  p.drawPixmap(Px(frame_.close).topLeft(), pictures_.Get(buttons_.close.picture, ratio));
  p.drawPixmap(Px(frame_.minimise).topLeft(), pictures_.Get(buttons_.minimise.picture, ratio));
  p.setPen(Qt::white);
  p.setFont(TableFont(10));
  const QRectF caption = Px(frame_.caption);
  // The caption starts at the caption rectangle's left edge, spans half the window's width, and is
  // centred in the drag strip's height.
  p.drawText(QRectF(caption.left(), 0, width() / 2.0, Px(frame_.dragStrip).height()),
             Qt::AlignLeft | Qt::AlignVCenter, windowTitle());
}

FrameButton* TableWindow::ButtonAt(const QPointF& pos) {
  if (!layout_.geometry.framePainted) return nullptr;
  if (Px(frame_.close).contains(pos)) return &buttons_.close;
  if (Px(frame_.minimise).contains(pos)) return &buttons_.minimise;
  return nullptr;
}

void TableWindow::mouseMoveEvent(QMouseEvent* e) {
  FrameButton* b = ButtonAt(e->position());
  setCursor(b ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (b)
    buttons_.MoveOver(*b);
  else
    buttons_.MoveAway();
  update();
}

void TableWindow::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // Remembered so that the release can tell whether it lands on the same button.
  pressed_ = ButtonAt(e->position());
  if (pressed_) {
    pressed_->MouseDown();
    update();
    return;
  }
  if (layout_.geometry.framePainted && Px(frame_.dragStrip).contains(e->position())) {
    if (onDragStart) onDragStart();
    setCursor(Qt::SizeAllCursor);
    // windowHandle can be null, and the check skips the move then.
    if (windowHandle()) windowHandle()->startSystemMove();
  }
}

void TableWindow::mouseReleaseEvent(QMouseEvent* e) {
  FrameButton* b = ButtonAt(e->position());
  if (pressed_) pressed_->MouseUp();
  // A click counts only when the release is over the button that was pressed, so moving off before
  // releasing cancels it.
  if (b && b == pressed_) {
    if (b == &buttons_.close) {
      if (onCloseClicked) onCloseClicked();
    } else {
      showMinimized();
    }
  }
  pressed_ = nullptr;
  update();
}

void TableWindow::changeEvent(QEvent* e) {
  if (e->type() == QEvent::WindowStateChange) {
    auto* change = static_cast<QWindowStateChangeEvent*>(e);
    // Acts only when the window leaves the minimised state.
    if ((change->oldState() & Qt::WindowMinimized) && !isMinimized()) {
      // Above the other windows, without staying on top.
      raise();
      activateWindow();
      if (onRestored) onRestored();
    }
  }
  QWidget::changeEvent(e);
}

// The table keys work from the start and again after a side window: the
// chat line gets the keyboard only when clicked or reached with Tab.
bool TableWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) surface_->setFocus(Qt::ActiveWindowFocusReason);
  return QWidget::event(e);
}

void TableWindow::closeEvent(QCloseEvent* e) {
  if (onShutdown) onShutdown();
  // The close always goes ahead once onShutdown has run.
  e->accept();
}

}  // namespace tarvo
