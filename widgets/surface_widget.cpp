/*
 * Draws the table's Surface model and turns Qt mouse, key and tooltip events into calls on its
 * events handler, in the Surface's own codes. Sync resizes the widget and places the chat line and
 * advert view as real child widgets, only when the Surface's revision moved; each input handler
 * calls it afterwards so changes made by the handler appear. Painting draws the background
 * picture, then each element meeting the exposed area in the Surface's paint order. Keys reach the
 * table directly or passed on from the chat line, which marks them as such.
 */
#include "widgets/surface_widget.h"

#include <malloc.h>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include "widgets/qt_keys.h"

namespace tarvo {

QFont TableFont(int pointSize) {
  QFont f(QStringLiteral("AR PL UMing CN"));
  f.setFamilies({QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei")});
  // Points at the table's 96 dots per inch, whatever the screen reports.
  f.setPixelSize(qMax(1, pointSize * 96 / 72));
  return f;
}

// Red sits in the low byte: 0x0000FF is red and 0xFF0000 blue.
QColor ColorOf(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

SurfaceWidget::SurfaceWidget(Surface& surface, PictureCache& pictures, QWidget* parent)
    : QWidget(parent), surface_(surface), pictures_(pictures) {
  // Mouse tracking delivers moves with no button held, which the hand cursor and OnMouseMove need.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);  // Tab from the chat line reaches the table keys
  setAttribute(Qt::WA_OpaquePaintEvent);
  chat_ = new KeyPassingLineEdit(this);
  chat_->setObjectName(QStringLiteral("Chat"));
  chat_->setMaxLength(100);
  // A palette, not a style sheet: style sheets cost start-up time.
  chat_->setFrame(false);
  chat_->setTextMargins(4, 0, 4, 0);
  QPalette pal = chat_->palette();
  pal.setColor(QPalette::Base, QColor(0, 0, 0, 150));
  pal.setColor(QPalette::Text, QColor(0xff, 0xf6, 0xdc));
  pal.setColor(QPalette::Highlight, QColor(0xa0, 0x50, 0x20));
  chat_->setPalette(pal);
  // The filter sees each key pressed in the chat line before the line handles it.
  chat_->installEventFilter(this);
  connect(chat_, &QLineEdit::textChanged, this, [this] {
    if (onChatTextChanged) onChatTextChanged();
    // Sync after the callback so any Surface change it made is shown.
    Sync();
  });
  Sync();
}

void KeyPassingLineEdit::keyPressEvent(QKeyEvent* e) {
  // F1 is the chat line's own hide key, acted on through onChatKey: passed
  // on, the table would act on it a second time.
  if (e->key() == Qt::Key_F1) {
    e->accept();
    // passedOn tells the surface whether the key it gets next came from the chat line; cleared
    // here because F1 stops at the line.
    passedOn = false;
    return;
  }
  QLineEdit::keyPressEvent(e);
  // An ignored key goes on to the table surface, the line's parent, at once.
  passedOn = !e->isAccepted();
}

bool SurfaceWidget::eventFilter(QObject* watched, QEvent* e) {
  if (watched == chat_ && e->type() == QEvent::KeyPress && onChatKey) {
    onChatKey(VirtualKeyOf(static_cast<QKeyEvent*>(e)->key()));
    Sync();
  }
  // Returns the base filter's answer, so the key still reaches the chat line after onChatKey.
  return QWidget::eventFilter(watched, e);
}

void SurfaceWidget::SetAdView(QWidget* view) {
  ad_ = view;
  if (ad_) ad_->setParent(this);
  // Resetting the painted revision makes the next Sync place the new view even though the Surface
  // has not changed.
  painted_revision_ = ~0ull;
  Sync();
}

void SurfaceWidget::PlaceChild(QWidget* w, const Element& e) {
  if (!w) return;
  w->setGeometry(e.left, e.top, e.width, e.height);
  w->setVisible(e.visible);
  w->setEnabled(e.enabled);
  w->raise();
}

void SurfaceWidget::Sync() {
  if (surface_.revision == painted_revision_) return;
  painted_revision_ = surface_.revision;
  if (size() != QSize(surface_.width, surface_.height)) resize(surface_.width, surface_.height);
  if (const Element* chat = surface_.Find(Ui::ChatLine)) {
    PlaceChild(chat_, *chat);
    chat_->setFont(TableFont(chat->fontSize + 1));
  }
  if (const Element* web = surface_.Find(Ui::AdvertView)) PlaceChild(ad_, *web);
  update();
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Only the exposed area: hover repaints one button at a time.
  const QRect area = event->rect();
  const qreal ratio = PaintedRatio(p);
  const QPixmap& bg = pictures_.Get(surface_.picture, ratio);
  if (bg.isNull()) {
    // Without the background picture, a plain colour fills the exposed area.
    p.fillRect(area, QColor(20, 80, 40));
  } else {
    const qreal k = bg.devicePixelRatio();
    // The source rectangle is scaled by the pixmap's ratio: at ratio 2, an exposed 10 by 10 area
    // at (5,5) reads 20 by 20 pixels at (10,10).
    p.drawPixmap(QRectF(area), bg,
                 QRectF(area.x() * k, area.y() * k, area.width() * k, area.height() * k));
  }
  for (const Element* e : surface_.PaintOrder())
    if (area.intersects(QRect(e->left, e->top, e->width, e->height))) PaintElement(p, *e);
  // The pages of the pictures let go go back to the system, not only to the
  // allocator.
  if (pictures_.DropUnpainted(PictureCache::Clock::now())) malloc_trim(0);
}

void SurfaceWidget::PaintElement(QPainter& p, const Element& e) {
  const QRect r(e.left, e.top, e.width, e.height);
  switch (e.kind) {
    case ElementKind::Picture:
    case ElementKind::Button: {
      if (e.picture == 0) return;
      // A double-density pixmap carries its ratio: both draws below keep
      // it at its stated size.
      const QPixmap& pm = pictures_.Get(e.picture, PaintedRatio(p));
      if (pm.isNull()) return;
      // A stretched picture fills the element's rectangle; otherwise it keeps its size from the
      // top-left corner and is clipped to the rectangle.
      if (e.stretch) {
        p.drawPixmap(r, pm);
      } else {
        p.save();
        p.setClipRect(r);
        p.drawPixmap(r.topLeft(), pm);
        p.restore();
      }
      return;
    }
    case ElementKind::Label: {
      if (e.caption.empty()) return;
      p.setFont(TableFont(e.fontSize));
      p.setPen(QColor(0, 0, 0, 170));
      const int flags =
          (e.align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
      const QString text = QString::fromStdString(e.caption);
      p.drawText(r.translated(1, 1), flags, text);
      p.setPen(ColorOf(e.color));
      p.drawText(r, flags, text);
      return;
    }
    case ElementKind::List: {
      p.save();
      p.setClipRect(r);
      QFont f = TableFont(e.fontSize);
      p.setFont(f);
      p.setPen(ColorOf(e.color));
      const int line = QFontMetrics(f).height();
      int y = r.top();
      for (const auto& item : e.items) {
        p.drawText(QRect(r.left() + 2, y, r.width() - 4, qMax(line, r.height())),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(item));
        y += qMax(line, r.height());
        if (y >= r.bottom()) break;
      }
      p.restore();
      return;
    }
    case ElementKind::TextBox:
    case ElementKind::WebView:
    case ElementKind::PictureBox:
      return;  // real widgets, or hidden stores
  }
}

const Element* SurfaceWidget::At(const QPointF& pos) const {
  return surface_.HitTest(static_cast<int>(pos.x()), static_cast<int>(pos.y()));
}

MouseInfo SurfaceWidget::Info(QMouseEvent* e) const {
  MouseInfo m;
  // A move reports every held button, a press or release only the one that changed; both map to 1
  // left, 2 right and 4 middle, so left and right held give 3.
  const auto b = e->type() == QEvent::MouseMove ? e->buttons() : e->button();
  m.button =
      (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
  const auto mods = e->modifiers();
  // Modifiers use 1 shift, 2 control and 4 alt, the same bits keyPressEvent passes to OnKeyDown.
  m.shift = (mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) |
            (mods & Qt::AltModifier ? 4 : 0);
  m.x = static_cast<int>(e->position().x());
  m.y = static_cast<int>(e->position().y());
  return m;
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* e) {
  const Element* el = At(e->position());
  setCursor(el && el->handCursor ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (events_) events_->OnMouseMove(el, Info(e));
  Sync();
}

void SurfaceWidget::mousePressEvent(QMouseEvent* e) {
  pressed_ = At(e->position());
  // pressedOnSurface_ marks a press on bare surface, so a release on bare surface still counts as
  // a click on nothing.
  pressedOnSurface_ = pressed_ == nullptr;
  if (events_) events_->OnMouseDown(pressed_, Info(e));
  Sync();
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* e) {
  const Element* el = At(e->position());
  if (events_) {
    events_->OnMouseUp(el, Info(e));
    // A click is a press and a release over the same element.
    if (e->button() == Qt::LeftButton && el == pressed_ && (el || pressedOnSurface_))
      events_->OnClick(el);
  }
  // Cleared so a later release with no press seen here is not taken for a click.
  pressed_ = nullptr;
  pressedOnSurface_ = false;
  Sync();
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (events_) events_->OnDoubleClick(At(e->position()));
  Sync();
}

void SurfaceWidget::keyPressEvent(QKeyEvent* e) {
  // The chat line's flag is read and cleared first, so it marks only this key.
  const int passedOn = chat_->passedOn ? kKeyPassedOnByChatLine : 0;
  chat_->passedOn = false;
  const int vk = VirtualKeyOf(e->key());
  // Keys with no virtual code, or no handler, go to QWidget's default handling.
  if (vk == 0 || !events_) return QWidget::keyPressEvent(e);
  const auto mods = e->modifiers();
  events_->OnKeyDown(vk, (mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) |
                             (mods & Qt::AltModifier ? 4 : 0) | passedOn);
  Sync();
}

bool SurfaceWidget::event(QEvent* e) {
  // Only tooltip events are handled here: each shows the tip of the element under the pointer or
  // hides any shown tip, and is reported as handled.
  if (e->type() != QEvent::ToolTip) return QWidget::event(e);
  auto* help = static_cast<QHelpEvent*>(e);
  const Element* el = At(help->pos());
  if (el && !el->tip.empty())
    QToolTip::showText(help->globalPos(), QString::fromStdString(el->tip), this);
  else
    QToolTip::hideText();
  return true;
}

}  // namespace tarvo
