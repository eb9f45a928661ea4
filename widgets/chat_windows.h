#pragma once
// The two chat side windows, painted from their models: Talk, the chat
// history, and huifu, the quick replies (a double click sends a line). Both
// slightly see-through, top-most, placed in the lower part of the table;
// their label hides them.

#include <functional>

#include "view/windows/chat_history.h"
#include "view/windows/quick_replies.h"
#include "widgets/side_window.h"

namespace tarvo {

// Where the lower chat windows stand: 0.66 of the height down and 0.3 of the
// width across (0.6 and 0.22 on the reduced table).
ScreenPoint ChatWindowPlace(const ScreenRect& table, bool reduced);

class ChatHistoryWindow : public SideWindow {
 public:
  ChatHistoryWindow(QWidget* table, PictureCache& pictures, ChatHistory& model, bool reduced);
  void Sync() override;
  QListWidget* List() { return list_; }

 protected:
  void PaintContent(QPainter& p) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  ChatHistory& m_;
  bool reduced_;
  QListWidget* list_;
  bool altSeen_ = false;
  uint64_t synced_ = ~0ull;
};

class QuickReplyWindow : public SideWindow {
 public:
  QuickReplyWindow(QWidget* table, PictureCache& pictures, QuickReplies& model, bool reduced);
  // A line was double-clicked.
  std::function<void(const std::string& line)> onReply;
  void Sync() override;
  QListWidget* List() { return list_; }

 protected:
  void PaintContent(QPainter& p) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  QuickReplies& m_;
  bool reduced_;
  QListWidget* list_;
  uint64_t synced_ = ~0ull;
};

}  // namespace tarvo
