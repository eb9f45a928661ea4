/*
 * Converts a line edit's UTF-16 cursor position to a count of characters and back, and runs
 * `elapsed` when a single-shot timer of kChatPaceMs runs out.
 */
#include "widgets/chat_line_box.h"

namespace tarvo {

// Qt counts UTF-16 units; a character outside the basic plane is two.
size_t ChatLineEditBox::Caret() const {
  const QString before = edit_->text().left(edit_->cursorPosition());
  return static_cast<size_t>(before.toUcs4().size());
}

void ChatLineEditBox::SetCaret(size_t position) {
  const QList<uint> chars = edit_->text().toUcs4();
  const qsizetype n = std::min<qsizetype>(static_cast<qsizetype>(position), chars.size());
  // For "a", an emoji, "b", position 2 covers "a" and the emoji and becomes UTF-16 position 3;
  // positions past the end go to the end.
  edit_->setCursorPosition(static_cast<int>(
      QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), n).size()));
}

ChatPaceTimer::ChatPaceTimer(std::function<void()> elapsed) {
  timer_.setSingleShot(true);
  timer_.setInterval(kChatPaceMs);
  QObject::connect(&timer_, &QTimer::timeout, std::move(elapsed));
}

}  // namespace tarvo
