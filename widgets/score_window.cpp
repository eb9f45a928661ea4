/*
 * Shows the score sheet as a side window with a detail list and a totals list under each column,
 * over a painted board with avatars and IDs. Sync refills the lists and their text colours when
 * the model's revision changes, follows the model's visibility, and raises and activates the
 * window when the model's frontRequests count moved while it is visible.
 */
#include "widgets/score_window.h"

#include <QMouseEvent>
#include <QWindow>

#include "view/picture_ids.h"
#include "widgets/surface_widget.h"

namespace tarvo {
namespace {

// Columns start 160 pixels apart: column 2 starts at 8 + 320 = 328.
int ColumnLeft(int i) { return 8 + 160 * i; }

}  // namespace

// front_ starts at the model's current count, so requests made before the window existed do not
// bring it to the front.
ScoreWindow::ScoreWindow(QWidget* table, PictureCache& pictures, ScoreSheet& model)
    : SideWindow(table, pictures,
                 {ScoreSheet::kCaption, pic::kScoreBoard, QSize(639, 480), true, false}),
      m_(model),
      front_(model.frontRequests) {
  for (int i = 0; i < ScoreSheet::kColumns; ++i) {
    lists_[i] = MakeList(QRect(ColumnLeft(i), 88, 145, 326));
    lists_[i + 4] = MakeList(QRect(ColumnLeft(i), 424, 145, 50));
  }
  for (QListWidget* list : lists_) list->setSelectionMode(QAbstractItemView::NoSelection);
  CentreOverTable();
}

void ScoreWindow::Sync() {
  if (synced_ != m_.revision) {
    synced_ = m_.revision;
    for (int i = 0; i < ScoreSheet::kLists; ++i) {
      SetLines(lists_[i], ShownLines(m_.State[i]));
      QPalette pal = lists_[i]->palette();
      // i % kColumns gives a totals list the colour of the detail list above it.
      pal.setColor(QPalette::Text, ColorOf(m_.columnColor[i % ScoreSheet::kColumns]));
      lists_[i]->setPalette(pal);
    }
    update();
  }
  FollowVisible(m_.visible);
  if (m_.visible && front_ != m_.frontRequests) {
    raise();
    activateWindow();
  }
  front_ = m_.frontRequests;
}

void ScoreWindow::PaintContent(QPainter& p) {
  QFont f = TableFont(9);
  for (int i = 0; i < ScoreSheet::kColumns; ++i) {
    DrawPicture(p, m_.avatars[i], QRect(ColumnLeft(i), 32, 45, 41));
    // The name may run past its design width up to the column's edge.
    DrawText(p, QRect(ColumnLeft(i) + 48, 40, 96, 14), m_.ID[i], kLightYellow, f);
  }
}

void ScoreWindow::mousePressEvent(QMouseEvent* e) {
  MarksOrMove(e, {MarkArea(0), MarkArea(1)}, [this](int i) { m_.ClickMark(i); });
}

}  // namespace tarvo
