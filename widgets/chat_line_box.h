#pragma once
// The chat model's view of the real chat line, a QLineEdit; positions are
// counted in characters.

#include <QLineEdit>
#include <QTimer>

#include "chat/chat_input.h"

namespace tarvo {

class ChatLineEditBox : public ChatLineBox {
 public:
  explicit ChatLineEditBox(QLineEdit* edit) : edit_(edit) {}
  std::string Text() const override { return edit_->text().toStdString(); }
  void SetText(const std::string& utf8) override { edit_->setText(QString::fromStdString(utf8)); }
  size_t Caret() const override;
  void SetCaret(size_t position) override;
  void Focus() override { edit_->setFocus(); }

 private:
  QLineEdit* edit_;
};

// TimerChat: one shot, kChatPaceMs after each start.
class ChatPaceTimer : public PaceTimer {
 public:
  explicit ChatPaceTimer(std::function<void()> elapsed);
  void Start() override { timer_.start(); }

 private:
  QTimer timer_;
};

}  // namespace tarvo
