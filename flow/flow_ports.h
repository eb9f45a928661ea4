#pragma once
// The windows around the table that the game flow asks for things: the table
// window itself, the lobby, and the side windows that come and go.

#include <string>

#include "view/windows/side_windows.h"

namespace tarvo {

class FlowWindows {
 public:
  virtual ~FlowWindows() = default;
  // Four players seated: the table window in its normal state, with focus.
  virtual void BringTableForward() = 0;
  virtual void MinimizeLobby() = 0;
  // The invalid-play notice ChuPai.
  virtual void ShowInvalidPlay(bool shown) = 0;
  virtual bool InvalidPlayShown() const = 0;
  // A deal closes the exit confirmation if it is open.
  virtual void CloseExitDialog() = 0;
  // Every table reset puts the chat history Talk away.
  virtual void HideChatHistory() = 0;
  // What the side windows show; their widgets follow the models.
  virtual SideWindowModels& Models() = 0;
};

}  // namespace tarvo
