/*
 * Shows the sound settings as a see-through side window painted from its SoundSettings model: a
 * label and option button per setting, laid out by LabelPlace and ButtonPlace, then OK and cancel
 * pictures. A left release on any of them tells the model, then Sync and Changed update this and
 * the owner's windows. Sync places the window at the table's lower right each time it goes from
 * hidden to shown.
 */
#include "widgets/settings_window.h"

#include <QMouseEvent>
#include <cmath>

#include "view/picture_ids.h"
#include "widgets/surface_widget.h"

namespace tarvo {
namespace {

constexpr int kLabelPoints = 11;
constexpr int kOkPicture = pic::kDialogFirst;
constexpr int kCancelPicture = pic::kDialogFirst + 2;

}  // namespace

ScreenPoint SettingsWindowPlace(const ScreenRect& table, int width, int height) {
  // For a 1000 by 700 table at (0,0) and a 320 by 180 window: 1000 - 352 = 648 and 700 - 243 =
  // 457.
  return {table.left + static_cast<int>(std::lround(table.width - 1.1 * width)),
          table.top + static_cast<int>(std::lround(table.height - 1.35 * height))};
}

SettingsWindow::SettingsWindow(QWidget* table, PictureCache& pictures, SoundSettings& model)
    : SideWindow(table, pictures,
                 {SoundSettings::kCaption, pic::kDialogParchment, QSize(320, 180), true, false}),
      m_(model) {}

// Two columns of three rows, between the scroll's rolled top and OK.
QRect SettingsWindow::LabelPlace(int option) {
  // Option 3 falls in column 1, row 1, at (166, 55).
  return QRect(14 + (option % 2) * 152, 20 + (option / 2) * 35, 62, 24);
}

QRect SettingsWindow::ButtonPlace(int option) {
  const QRect label = LabelPlace(option);
  // label.right() + 1 is one past the label's last pixel, so for option 0 the button starts at 14
  // + 62 + 20 = 96.
  return QRect(label.right() + 1 + 20, label.top() + 3, 65, 30);
}

void SettingsWindow::Sync() {
  if (synced_ != m_.revision) {
    synced_ = m_.revision;
    update();
  }
  // Placed only while hidden, so a window moved by the user stays where it is while shown.
  if (m_.visible && !isVisible()) {
    const ScreenPoint at = SettingsWindowPlace(ScreenPlaceOf(table_), width(), height());
    move(at.x, at.y);
  }
  if (FollowVisible(m_.visible)) raise();
}

void SettingsWindow::PaintContent(QPainter& p) {
  QFont f = TableFont(kLabelPoints);
  f.setBold(true);
  for (int i = 0; i < kSettingOptions; ++i) {
    DrawText(p, LabelPlace(i), SoundSettings::kLabels[i], kLightYellow, f);
    DrawPicture(p, m_.ButtonPicture(static_cast<SettingOption>(i)), ButtonPlace(i));
  }
  DrawPicture(p, kOkPicture, OkPlace());
  DrawPicture(p, kCancelPicture, CancelPlace());
}

void SettingsWindow::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint at = e->position().toPoint();
  bool hit = true;
  if (OkPlace().contains(at))
    m_.Ok();
  else if (CancelPlace().contains(at))
    m_.Cancel();
  else {
    hit = false;
    for (int i = 0; i < kSettingOptions; ++i)
      if (ButtonPlace(i).contains(at)) {
        m_.Press(static_cast<SettingOption>(i));
        hit = true;
      }
  }
  // A release away from every button changes no model and triggers no update.
  if (!hit) return;
  Sync();
  Changed();
}

}  // namespace tarvo
