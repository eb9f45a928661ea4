#pragma once
// The two ways out of a table as data: the exit confirmation frmExit and the
// notice that the game is over, frmOtherExit.

#include <cstdint>
#include <functional>
#include <string>

namespace tarvo {

// What both dialogs share: shown and hidden, an OK and a cancel button whose
// actions belong to whoever tears the table down.
struct ExitChoice {
  static constexpr const char* kCaption = "退出";

  bool visible = false;
  uint64_t shows = 0;  // grows each time the dialog is shown: it is centred again
  std::function<void()> onOk;
  std::function<void()> onCancel;

  uint64_t revision = 0;
  void Touch() { ++revision; }

  void Hide();
  // OK runs the way out, then closes the dialog.
  void Ok();
  // Cancel closes the dialog; nothing else changes.
  void Cancel();

 protected:
  void ShowAgain();
};

struct ExitDialog : ExitChoice {
  static constexpr const char* kWarning = "游戏正在进行，逃跑会扣分！";  // Label2
  static constexpr const char* kQuestion = "您真的要退出吗？";           // Label1

  bool warningShown = false;  // Label2: leaving during a hand costs points

  // The exit button, the close button and Esc: hide when shown; otherwise show,
  // warning only when a hand is in progress and the user plays in it.
  void Toggle(bool handInProgress, bool spectating);
};

struct OtherExitDialog : ExitChoice {
  std::string text;  // Label1, set by whoever shows it

  void Show(const std::string& message);
};

}  // namespace tarvo
