#include "widgets/review_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace tarvo {

ReviewWindow::ReviewWindow(ReviewList& model, QWidget* parent)
    : QWidget(parent, Qt::Window), m_(model) {
  setWindowTitle(QString::fromUtf8(ReviewList::kCaption));
  // Closing it never ends the program, even with the table hidden.
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* layout = new QVBoxLayout(this);
  heading_ = new QLabel(this);
  lines_ = new QListWidget(this);
  lines_->setSelectionMode(QAbstractItemView::SingleSelection);
  after_hand_ = new QCheckBox(QStringLiteral("每局结束后显示复盘"), this);
  layout->addWidget(heading_);
  layout->addWidget(lines_, 1);
  layout->addWidget(after_hand_);
  resize(640, 320);
  QObject::connect(lines_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    m_.Choose(static_cast<size_t>(lines_->row(item)));
  });
  QObject::connect(after_hand_, &QCheckBox::toggled, this,
                   [this](bool on) { m_.SetAfterHand(on); });
}

void ReviewWindow::Sync() {
  if (synced_ != m_.revision) {
    synced_ = m_.revision;
    const size_t n = m_.Items().size();
    heading_->setText(
        n == 0 ? QStringLiteral("策略和你出得一样。")
               : QStringLiteral("有 %1 轮策略会出得不同，代价大的在前（双击一行看当时的牌桌）：")
                     .arg(n));
    lines_->clear();
    for (const ReviewItem& item : m_.Items()) lines_->addItem(QString::fromStdString(item.text));
    after_hand_->setChecked(m_.AfterHand());
  }
  if (m_.Visible() != isVisible()) {
    setVisible(m_.Visible());
    if (m_.Visible()) raise();
  }
}

// Beside the table where the screen has room, else below it (shorter if need
// be), else to its left; only a screen too small for all of them gets the
// window over the table's right edge.
void ReviewWindow::PlaceBeside(const QWidget& table) {
  constexpr int kGap = 8, kLeastHeight = 140, kFrame = 40;  // kFrame: a title bar and borders
  const QRect t = table.frameGeometry();
  const QRect s = table.screen() ? table.screen()->availableGeometry() : t;
  if (s.right() - t.right() >= width() + kGap) {
    move(t.right() + kGap, t.top());
    return;
  }
  const int below = s.bottom() - t.bottom() - kGap - kFrame;
  if (below >= kLeastHeight) {
    resize(width(), std::min(height(), below));
    move(std::max(s.left(), t.left()), t.bottom() + kGap);
    return;
  }
  if (t.left() - s.left() >= width() + kGap) {
    move(t.left() - kGap - width(), t.top());
    return;
  }
  move(std::max(s.left(), std::min(t.right() + kGap, s.right() - width())), t.top());
}

void ReviewWindow::ShowAfterHandSwitch(bool shown) { after_hand_->setVisible(shown); }

// The close button only hides: the model says so.
void ReviewWindow::closeEvent(QCloseEvent* e) {
  m_.Show(false);
  e->accept();
}

}  // namespace tarvo
