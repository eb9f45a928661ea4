#pragma once
// The borderless table window: the table surface inside, and, when the window
// is smaller than the screen, a painted frame with close and minimise buttons
// and a strip to drag it by.

#include <QWidget>
#include <functional>

#include "view/hover.h"
#include "view/layout.h"
#include "view/window_frame.h"
#include "widgets/picture_cache.h"
#include "widgets/surface_widget.h"

namespace tarvo {

class TableWindow : public QWidget {
 public:
  TableWindow(Surface& surface, TableLayout& layout, PictureCache& pictures);

  SurfaceWidget* Table() { return surface_; }
  // Places the window and the surface from the layout (after ApplyScreenSize).
  void ApplyGeometry();

  std::function<void()> onCloseClicked;  // behaves as the exit menu button
  std::function<void()> onRestored;      // the window came back from minimised
  std::function<void()> onDragStart;     // side windows hide while the table moves
  std::function<void()> onShutdown;

  static constexpr const char* kCaption = "Tarvo 牌桌";

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QRectF Px(const TwipsRect& r) const;
  FrameButton* ButtonAt(const QPointF& p);

  Surface& model_;
  TableLayout& layout_;
  PictureCache& pictures_;
  SurfaceWidget* surface_;
  WindowFrame frame_;
  FrameButtons buttons_;
  FrameButton* pressed_ = nullptr;
};

}  // namespace tarvo
