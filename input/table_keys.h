#pragma once
// The table's keys: Esc toggles the exit dialog, F1 hides the table and lets
// automatic play take every turn, Alt and C together open the chat history.

#include "input/menu_buttons.h"
#include "model/table_state.h"

namespace tarvo {

// Where a key went down: the table surface, the background box, the chat line.
enum class KeyTarget { Table, Background, ChatLine };

class HideWindows {
 public:
  virtual ~HideWindows() = default;
  // The side windows, closed one after the other.
  virtual void CloseSideWindows(KeyTarget from) = 0;
  virtual void MinimizeTableAndLobby() = 0;
};

class TableKeys {
 public:
  TableKeys(TableState& state, MenuWindows& menu, HideWindows& hide)
      : state_(state), menu_(menu), hide_(hide) {}

  void KeyDown(KeyTarget target, int virtualKey);
  // F1, and automatic play after too many time-outs.
  void PressHideKey(KeyTarget from);

 private:
  TableState& state_;
  MenuWindows& menu_;
  HideWindows& hide_;
  bool altSeen_ = false;
  bool cSeen_ = false;
};

}  // namespace tarvo
