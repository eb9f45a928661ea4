/*
 * Builds the chat history and quick reply side windows from their models. Each Sync refills its
 * list only when the model's revision differs from the one last copied. It then passes the model's
 * visible flag to FollowVisible and, when that returns true, moves the window to ChatWindowPlace
 * over the table and raises it. Three inputs change the model: a left press in the title strip,
 * Alt then C in the history list, and a double click on a quick reply. After each, Sync and then
 * Changed run, so the window follows at once and the owner is told.
 */
#include "widgets/chat_windows.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "widgets/qt_keys.h"
#include "widgets/surface_widget.h"

namespace tarvo {
namespace {

const QSize kChatWindowSize(300, 170);
const QRect kCloseLabel(0, 0, 300, 20);  // Label1, the title strip
const QRect kListPlace(4, 22, 292, 144);

}  // namespace

// The fractions are truncated toward zero: with a table at left 100, top 50, 800 by 600, not
// reduced, x is 100 + 240 = 340 and y is 50 + int(396.0) = 446.
ScreenPoint ChatWindowPlace(const ScreenRect& table, bool reduced) {
  const double down = reduced ? 0.6 : 0.66, across = reduced ? 0.22 : 0.3;
  return {table.left + static_cast<int>(across * table.width),
          table.top + static_cast<int>(down * table.height)};
}

ChatHistoryWindow::ChatHistoryWindow(QWidget* table, PictureCache& pictures, ChatHistory& model,
                                     bool reduced)
    : SideWindow(table, pictures, {ChatHistory::kCaption, 0, kChatWindowSize, true, true}),
      m_(model),
      reduced_(reduced),
      list_(MakeList(kListPlace)) {
  // The list takes the keyboard when the window does, so that Alt then C
  // reaches the filter below.
  list_->setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(list_);
  // The filter sees the list's key presses before the list acts on them.
  list_->installEventFilter(this);
}

void ChatHistoryWindow::Sync() {
  // synced_ starts at all ones, so the first Sync fills the list unless the revision happens to
  // hold that value.
  if (synced_ != m_.revision) {
    synced_ = m_.revision;
    SetLines(list_, m_.lines);
    // The bound keeps a topIndex past the last line, say 5 on a three-line list, from asking to
    // scroll to a null item.
    if (m_.topIndex < list_->count())
      list_->scrollToItem(list_->item(m_.topIndex), QAbstractItemView::PositionAtTop);
  }
  if (FollowVisible(m_.visible)) {
    const ScreenPoint at = ChatWindowPlace(ScreenPlaceOf(table_), reduced_);
    move(at.x, at.y);
    raise();
  }
}

void ChatHistoryWindow::PaintContent(QPainter& p) {
  DrawText(p, kCloseLabel.adjusted(6, 0, 0, 0), ChatHistory::kCaption, kLightYellow, TableFont(9));
}

void ChatHistoryWindow::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !kCloseLabel.contains(e->position().toPoint())) return;
  m_.Show(false);
  Sync();
  Changed();
}

// Alt then C in the list hides the window, as it opens it on the table.
bool ChatHistoryWindow::eventFilter(QObject* watched, QEvent* e) {
  if (watched == list_ && e->type() == QEvent::KeyPress) {
    const int vk = VirtualKeyOf(static_cast<QKeyEvent*>(e)->key());
    // altSeen_ comes from the key press just before; any other key clears it below, so only Alt
    // directly followed by C hides the window.
    if (vk == 'C' && altSeen_) {
      altSeen_ = false;
      m_.Show(false);
      Sync();
      Changed();
      // Returning true swallows the C, so the list does not also act on it.
      return true;
    }
    altSeen_ = vk == kVkMenu;
  }
  return SideWindow::eventFilter(watched, e);
}

QuickReplyWindow::QuickReplyWindow(QWidget* table, PictureCache& pictures, QuickReplies& model,
                                   bool reduced)
    : SideWindow(table, pictures, {"", 0, kChatWindowSize, true, true}),
      m_(model),
      reduced_(reduced),
      list_(MakeList(kListPlace)) {
  // The text is copied before the model is hidden and the list resynced. onReply runs after Hide
  // and before Sync.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    const std::string line = item->text().toStdString();
    m_.Hide();
    if (onReply) onReply(line);
    Sync();
    Changed();
  });
}

void QuickReplyWindow::Sync() {
  if (synced_ != m_.revision) {
    synced_ = m_.revision;
    SetLines(list_, m_.Shown());
  }
  if (FollowVisible(m_.visible)) {
    const ScreenPoint at = ChatWindowPlace(ScreenPlaceOf(table_), reduced_);
    move(at.x, at.y);
    raise();
  }
}

void QuickReplyWindow::PaintContent(QPainter& p) {
  // This window has no caption, so its title strip shows only the close mark.
  DrawText(p, kCloseLabel.adjusted(6, 0, 0, 0), "×", kLightYellow, TableFont(9));
}

void QuickReplyWindow::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !kCloseLabel.contains(e->position().toPoint())) return;
  m_.Hide();
  Sync();
  Changed();
}

}  // namespace tarvo
