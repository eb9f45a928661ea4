#include "view/windows/exit_dialogs.h"

namespace tarvo {

void ExitChoice::Hide() {
  if (!visible) return;
  visible = false;
  Touch();
}

void ExitChoice::ShowAgain() {
  visible = true;
  ++shows;
  Touch();
}

void ExitChoice::Ok() {
  // The action may itself unload the dialog; either way it ends closed.
  if (onOk) onOk();
  Hide();
}

void ExitChoice::Cancel() {
  Hide();
  if (onCancel) onCancel();
}

void ExitDialog::Toggle(bool handInProgress, bool spectating) {
  if (visible) return Hide();
  warningShown = handInProgress && !spectating;
  ShowAgain();
}

void OtherExitDialog::Show(const std::string& message) {
  text = message;
  ShowAgain();
}

}  // namespace tarvo
