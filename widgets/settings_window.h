#pragma once
// VosSet: six option buttons beside their labels, OK and cancel, painted
// from its model. Slightly see-through, in the table's lower right corner
// when shown.

#include "view/windows/sound_settings.h"
#include "widgets/side_window.h"

namespace tarvo {

// Where the settings window opens: 1.1 of its width from the table window's
// right edge and 1.35 of its height from its bottom edge.
ScreenPoint SettingsWindowPlace(const ScreenRect& table, int width, int height);

class SettingsWindow : public SideWindow {
 public:
  SettingsWindow(QWidget* table, PictureCache& pictures, SoundSettings& model);
  void Sync() override;

  static QRect LabelPlace(int option);
  // 20 to the right of its label, 3 below its top.
  static QRect ButtonPlace(int option);
  static QRect OkPlace() { return QRect(56, 134, 65, 30); }
  static QRect CancelPlace() { return QRect(192, 134, 65, 30); }

 protected:
  void PaintContent(QPainter& p) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  SoundSettings& m_;
  uint64_t synced_ = ~0ull;
};

}  // namespace tarvo
