#pragma once
// Mouse and keys of the table surface, by element: hover feedback, card
// selection, the action and menu buttons, the table keys and play by keys.

#include "flow/game_flow.h"
#include "input/card_selection.h"
#include "input/chat_clicks.h"
#include "input/keyboard_play.h"
#include "input/menu_buttons.h"
#include "input/table_keys.h"
#include "view/hover.h"
#include "view/surface_events.h"

namespace tarvo {

class TableInput : public SurfaceEvents {
 public:
  TableInput(GameFlow& flow, HoverFeedback& hover, MenuWindows& menu, HideWindows& hide)
      : flow_(flow),
        hover_(hover),
        cards_(flow),
        menu_(flow.Ready(), menu),
        keys_(flow.Context().state, menu, hide),
        keyboard_(flow) {}

  TableKeys& Keys() { return keys_; }
  // Its mark follows the hand at every sync of the window.
  KeyboardPlay& Keyboard() { return keyboard_; }
  MenuButtons& Menu() { return menu_; }
  void SetChatClicks(ChatClicks* chat) { chat_ = chat; }

  void OnMouseMove(const Element* e, const MouseInfo& m) override;
  void OnMouseDown(const Element* e, const MouseInfo& m) override;
  void OnMouseUp(const Element* e, const MouseInfo& m) override;
  void OnClick(const Element* e) override;
  void OnDoubleClick(const Element*) override {}
  void OnKeyDown(int virtualKey, int shift) override;

 private:
  GameFlow& flow_;
  HoverFeedback& hover_;
  CardSelection cards_;
  MenuButtons menu_;
  TableKeys keys_;
  KeyboardPlay keyboard_;
  ChatClicks* chat_ = nullptr;
};

}  // namespace tarvo
