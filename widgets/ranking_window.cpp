/*
 * Shows the ranking board as a side window: five list boxes, the Num list and the Grade lists,
 * over a painted board with avatars, IDs and totals, plus a chart button. Clicks on a list row, a
 * mark or the button go to the Ranking model, then Sync and Changed bring this window and the
 * owner's others up to date. Sync refills the lists only when the model's revision moved, mirrors
 * the selected and top rows into every list, and makes the evening chart window once the model
 * first wants it.
 */
#include "widgets/ranking_window.h"

#include <QMouseEvent>
#include <QWindow>

#include "view/picture_ids.h"
#include "widgets/surface_widget.h"

namespace tarvo {
namespace {

// Index 0 is the Num list and 1..4 follow Grade(0..3), so kHeadLeft and kTotalLeft take column i
// while the list arrays take i + 1.
constexpr int kListLeft[5] = {8, 136, 264, 392, 528};
constexpr int kListWidth[5] = {121, 121, 121, 129, 121};  // Grade(2) is wider
constexpr int kHeadLeft[4] = {176, 304, 432, 568};
constexpr int kTotalLeft[4] = {144, 272, 400, 536};  // sunScore(0..3)
constexpr const char* kHandsHeading = "局 数";       // Label1
constexpr const char* kTotalHeading = "输赢总分：";  // Label2
const QColor kRedText(255, 0, 0);
// In the caption bar, left of the two marks: the board is bare there.
const QRect kChartButtonPlace(512, 6, 80, 19);
constexpr const char* kChartButtonText = "战绩走势";
// Drawn in the board's own colours rather than as a desktop button.
constexpr const char* kChartButtonStyle =
    "QPushButton { color: rgb(255, 255, 128); background: rgba(60, 22, 14, 200);"
    " border: 1px solid rgb(200, 150, 70); border-radius: 3px; }"
    "QPushButton:hover { background: rgb(110, 40, 20); }"
    "QPushButton:pressed { background: rgb(40, 10, 6); }";

}  // namespace

RankingWindow::RankingWindow(QWidget* table, PictureCache& pictures, Ranking& model,
                             ScoreSheet& score)
    : SideWindow(table, pictures,
                 {Ranking::kCaption, pic::kRankingBoard, QSize(655, 454), true, false}),
      m_(model),
      score_(score) {
  for (int k = 0; k < 5; ++k) {
    QListWidget* list = lists_[k] = MakeList(QRect(kListLeft[k], 72, kListWidth[k], 310));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each list reports its own index k, so Clicked can turn it into a model column.
    QObject::connect(list, &QListWidget::clicked, this,
                     [this, k](const QModelIndex& at) { Clicked(k, at.row(), false); });
    QObject::connect(list, &QListWidget::doubleClicked, this,
                     [this, k](const QModelIndex& at) { Clicked(k, at.row(), true); });
  }
  chartButton_ = new QPushButton(QString::fromUtf8(kChartButtonText), this);
  chartButton_->setGeometry(kChartButtonPlace);
  chartButton_->setFont(TableFont(9));
  chartButton_->setStyleSheet(QString::fromLatin1(kChartButtonStyle));
  chartButton_->setFocusPolicy(Qt::NoFocus);
  QObject::connect(chartButton_, &QPushButton::clicked, this, [this] {
    // Toggles the chart in the model; the Sync that follows makes the chart window if it is now
    // wanted.
    m_.ShowChart(!m_.chartVisible);
    Sync();
    Changed();
  });
  m_.ScrollToLastRow();
  CentreOverTable();
}

void RankingWindow::Clicked(int k, int row, bool twice) {
  // The row of the item at the list's top-left corner is the first visible row; an empty list
  // gives -1, clamped to 0.
  const int top = qMax(0, lists_[k]->indexAt(QPoint(2, 2)).row());
  if (twice)
    m_.DoubleClickRow(k - 1, row, top, score_);
  else
    m_.ClickRow(k - 1, row, top);
  Sync();
  Changed();
}

void RankingWindow::Sync() {
  if (synced_ != m_.revision) {
    synced_ = m_.revision;
    SetLines(lists_[0], m_.Num);
    for (int i = 0; i < Ranking::kColumns; ++i) SetLines(lists_[i + 1], ShownLines(m_.Grade[i]));
    for (QListWidget* list : lists_) {
      // Blocks the list's signals so moving its selection here emits none of them.
      const QSignalBlocker quiet(list);
      if (m_.selectedRow >= 0 && m_.selectedRow < list->count())
        list->setCurrentRow(m_.selectedRow);
      else
        list->clearSelection();
      // Every list scrolls to the same top row, keeping the five columns lined up.
      if (m_.topRow < list->count())
        list->scrollToItem(list->item(m_.topRow), QAbstractItemView::PositionAtTop);
    }
    update();
  }
  FollowVisible(m_.visible);
  // The chart window is made only the first time the model asks for it and is kept afterwards,
  // synced on every later call.
  if (!chart_ && m_.chartVisible) {
    chart_ = std::make_unique<EveningChartWindow>(table_, m_);
    chart_->onChanged = [this] { Changed(); };
  }
  if (chart_) chart_->Sync();
}

void RankingWindow::PaintContent(QPainter& p) {
  const QFont f = TableFont(9);
  QFont bold = f;
  bold.setBold(true);
  DrawText(p, QRect(48, 32, 80, 16), kHandsHeading, kLightYellow, f);
  for (int i = 0; i < Ranking::kColumns; ++i) {
    DrawPicture(p, m_.avatars[i], QRect(kListLeft[i + 1], 24, 41, 41));
    DrawText(p, QRect(kHeadLeft[i], 32, kListLeft[i + 1] + kListWidth[i + 1] - kHeadLeft[i], 16),
             m_.ID[i], kLightYellow, f);
    DrawText(p, QRect(kTotalLeft[i], 408, 113, 25), ShownLine(m_.sunScore[i]), kRedText, bold,
             Qt::AlignCenter);
  }
  DrawText(p, QRect(32, 408, 97, 25), kTotalHeading, kRedText, bold);
}

void RankingWindow::mousePressEvent(QMouseEvent* e) {
  MarksOrMove(e, {MarkArea(0), MarkArea(1)}, [this](int i) { m_.ClickMark(i); });
}

}  // namespace tarvo
