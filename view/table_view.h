#pragma once
// What the table window shows for the game flow: the session's message lines
// and chat button, and besides them the countdown clock, the action buttons
// and the start button.

#include "protocol/table_ports.h"

namespace tarvo {

class TableView : public SessionView {
 public:
  virtual bool TableMinimized() const = 0;
  virtual void ShowCountdown(int seconds, bool red) = 0;  // label Number
  virtual void HideCountdown() = 0;                       // Number and Time_Img
  virtual void HideActionButtons() = 0;                   // Operation 0..3, 7, 8
  virtual void ShowContinueOnStart() = 0;  // continue picture and lock on the start button
  virtual void ShowStartOnStart() = 0;     // start picture, lock cleared
};

}  // namespace tarvo
