#pragma once
// ChuPai: the small panel that says the raised cards break the rules,
// painted from its model. Top-most, centred over the table when it is
// created; its marks hide it.

#include "view/windows/invalid_play.h"
#include "widgets/side_window.h"

namespace tarvo {

class InvalidPlayWindow : public SideWindow {
 public:
  InvalidPlayWindow(QWidget* table, PictureCache& pictures, InvalidPlayNotice& model);
  void Sync() override;

  // Label1, the click area over the minimise and close marks.
  static QRect MarkArea() { return QRect(136, 0, 41, 17); }

 protected:
  void PaintContent(QPainter& p) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  InvalidPlayNotice& m_;
  uint64_t synced_ = ~0ull;
};

}  // namespace tarvo
