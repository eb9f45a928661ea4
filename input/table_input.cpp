/*
 * Dispatches mouse and key events on the table surface. Moves feed hover feedback and card
 * selection, and presses and releases feed card selection. A click is routed by the array its
 * element belongs to: action buttons, menu buttons, or the chat handlers. Each key goes to the
 * table keys first, then to play by keys.
 */
#include "input/table_input.h"

namespace tarvo {

void TableInput::OnMouseMove(const Element* e, const MouseInfo& m) {
  hover_.OnMouseMove(e);
  cards_.MouseMove(e, m);
}

void TableInput::OnMouseDown(const Element* e, const MouseInfo& m) {
  // A press on no element, which is the bare table, closes the chat windows when chat clicks are
  // attached.
  if (!e && chat_) chat_->HideChatWindows();
  cards_.MouseDown(e, m);
  if (!e) {  // the bare table puts the score sheet and the ranking away too
    SideWindowModels& side = flow_.Context().ports.windows.Models();
    side.score.Show(false);
    side.ranking.Show(false);
  }
}

void TableInput::OnMouseUp(const Element*, const MouseInfo&) { cards_.MouseUp(); }

void TableInput::OnClick(const Element* e) {
  if (!e) return;
  // The index is range-checked before the cast, so a stray index never becomes an Action or Menu
  // outside the enum.
  if (e->array == Ui::ActionButtons && e->index >= 0 && e->index < kActionCount)
    flow_.Actions().Press(static_cast<Action>(e->index));
  else if (e->array == Ui::MenuButtons && e->index >= 0 && e->index < kMenuCount)
    menu_.Press(static_cast<tarvo::Menu>(e->index));
  else if (e->array == Ui::ChatArea)
    menu_.Press(tarvo::Menu::Chat);
  else if (chat_ && e->array == Ui::QuickReply1)
    chat_->PressPhrase(1);
  else if (chat_ && e->array == Ui::QuickReply2)
    chat_->PressPhrase(2);
  else if (chat_ && e->array == Ui::Avatar)
    chat_->AddressPlayer(e->index);
}

void TableInput::OnKeyDown(int virtualKey, int shift) {
  keys_.KeyDown(KeyTarget::Table, virtualKey);
  keyboard_.KeyDown(virtualKey, shift);
}

}  // namespace tarvo
