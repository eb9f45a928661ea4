#pragma once
// Paints the table surface model in stacking order and routes mouse and key
// events back by element. The chat line and the advertisement view are real
// widgets placed from the model.

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "view/surface.h"
#include "view/surface_events.h"
#include "widgets/picture_cache.h"

namespace tarvo {

// The chat line, which remembers whether it passed its last key on to the
// table (Esc, Enter, Up, Down: keys a line does not use). F1, the hide key
// it acts on itself, goes no further.
class KeyPassingLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  bool passedOn = false;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

class SurfaceWidget : public QWidget {
 public:
  SurfaceWidget(Surface& surface, PictureCache& pictures, QWidget* parent = nullptr);

  void SetEvents(SurfaceEvents* events) { events_ = events; }
  void SetAdView(QWidget* view);
  QLineEdit* ChatLine() { return chat_; }
  // The chat line's keys, as virtual-key codes before the line handles them,
  // and every change of its text.
  std::function<void(int virtualKey)> onChatKey;
  std::function<void()> onChatTextChanged;

  // Brings the widget up to date with the model; cheap when nothing changed.
  void Sync();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;  // tooltips of the elements
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  const Element* At(const QPointF& p) const;
  MouseInfo Info(QMouseEvent* e) const;
  void PaintElement(QPainter& p, const Element& e);
  void PlaceChild(QWidget* w, const Element& e);

  Surface& surface_;
  PictureCache& pictures_;
  SurfaceEvents* events_ = nullptr;
  KeyPassingLineEdit* chat_ = nullptr;
  QPointer<QWidget> ad_;
  const Element* pressed_ = nullptr;
  bool pressedOnSurface_ = false;
  uint64_t painted_revision_ = ~0ull;
};

// "宋体" of the table maps to AR PL UMing, with a fallback.
QFont TableFont(int pointSize);
QColor ColorOf(uint32_t bgr);

}  // namespace tarvo
