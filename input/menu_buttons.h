#pragma once
// The menu buttons AnNiu: each routed to one handler. The windows they open
// live with the windows; the start button reports ready here.

#include "flow/readiness.h"
#include "view/elements.h"

namespace tarvo {

class MenuWindows {
 public:
  virtual ~MenuWindows() = default;
  virtual void SendChat() = 0;
  virtual void ToggleChatHistory() = 0;
  // Alt and C: the history comes up (it is never closed this way).
  virtual void ShowChatHistory() = 0;
  virtual void ToggleSettings() = 0;
  // Minimise the table and hide the side windows.
  virtual void HideTable() = 0;
  virtual void ToggleRecords() = 0;
  virtual void ToggleHistory() = 0;
  virtual void OpenRules() = 0;
  // The exit dialog: Esc, the exit button and the painted close button.
  virtual void ToggleExitDialog() = 0;
};

class MenuButtons {
 public:
  MenuButtons(Readiness& ready, MenuWindows& windows) : ready_(ready), windows_(windows) {}
  void Press(Menu m);

 private:
  Readiness& ready_;
  MenuWindows& windows_;
};

}  // namespace tarvo
