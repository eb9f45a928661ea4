#pragma once
// What the side windows share: a borderless window over the table window
// showing its background picture, placed over the table, following its
// model's visibility, and telling its owner when a click changed a model.

#include <QListWidget>
#include <QWidget>
#include <functional>

#include "view/windows/side_windows.h"
#include "widgets/picture_cache.h"

namespace tarvo {

struct SideWindowLook {
  const char* caption = "";
  int background = 0;  // picture number
  QSize client;
  bool layered = false;  // slightly see-through, 200 of 255
  bool topMost = false;
};

class SideWindow : public QWidget {
 public:
  SideWindow(QWidget* table, PictureCache& pictures, const SideWindowLook& look);

  // A click changed a model: the owner brings every window up to date.
  std::function<void()> onChanged;

  // Brings the window up to date with its model, shown or hidden as it says.
  virtual void Sync() = 0;
  void CentreOverTable();

 protected:
  void paintEvent(QPaintEvent*) override;
  virtual void PaintContent(QPainter&) {}

  // Shows or hides the window as its model says; true when it has just been
  // shown.
  bool FollowVisible(bool visible);
  void Changed() {
    if (onChanged) onChanged();
  }
  void DrawPicture(QPainter& p, int number, const QRect& place);
  void DrawText(QPainter& p, const QRect& place, const std::string& text, const QColor& color,
                const QFont& font, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
  // A left press on one of the two marks calls `clickMark` with its index;
  // anywhere else on the window's own surface it starts moving the window.
  void MarksOrMove(QMouseEvent* e, const QRect (&marks)[2],
                   const std::function<void(int)>& clickMark);
  // A list box of the side windows: peach background, bold 宋体.
  QListWidget* MakeList(const QRect& place);

  QWidget* table_;
  PictureCache& pictures_;
  int background_;
};

// The table window's place on the screen.
ScreenRect ScreenPlaceOf(const QWidget* window);

inline const QColor kLightYellow(255, 255, 128);  // the side windows' label colour
// "隶书" maps to AR PL UKai, with a fallback.
QFont LishuFont(int pointSize);

// Fills a list only when its lines changed, so its scroll position stays.
void SetLines(QListWidget* list, const std::vector<std::string>& lines);

}  // namespace tarvo
