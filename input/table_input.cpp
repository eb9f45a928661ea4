#include "input/table_input.h"

namespace tarvo {

void TableInput::OnMouseMove(const Element* e, const MouseInfo& m) {
  hover_.OnMouseMove(e);
  cards_.MouseMove(e, m);
}

void TableInput::OnMouseDown(const Element* e, const MouseInfo& m) { cards_.MouseDown(e, m); }

void TableInput::OnMouseUp(const Element*, const MouseInfo&) { cards_.MouseUp(); }

void TableInput::OnClick(const Element* e) {
  if (!e) return;
  if (e->array == Ui::Operation && e->index >= 0 && e->index < kActionCount)
    flow_.Actions().Press(static_cast<Action>(e->index));
  else if (e->array == Ui::AnNiu && e->index >= 0 && e->index < kMenuCount)
    menu_.Press(static_cast<tarvo::Menu>(e->index));
}

void TableInput::OnKeyDown(int virtualKey, int) { keys_.KeyDown(KeyTarget::Table, virtualKey); }

}  // namespace tarvo
