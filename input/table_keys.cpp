/*
 * F1 hides the table whatever the target. Every other key counts only on the table surface.
 */
#include "input/table_keys.h"

#include "common/virtual_keys.h"
#include "flow/hidden_state.h"

namespace tarvo {
namespace {

constexpr int kVkC = 'C';

}  // namespace

void TableKeys::KeyDown(KeyTarget target, int key) {
  if (key == kVkF1) return PressHideKey(target);
  if (target != KeyTarget::Table) return;
  if (key == kVkEscape) menu_.ToggleExitDialog();
  // Alt and C may come in either order. Any other key between them, Esc included, clears both
  // flags, so Alt, X, C opens nothing.
  if (key == kVkMenu) {
    altSeen_ = true;
  } else if (key == kVkC) {
    cSeen_ = true;
  } else {
    altSeen_ = cSeen_ = false;
  }
  if (altSeen_ && cSeen_) {
    altSeen_ = cSeen_ = false;
    menu_.ShowChatHistory();
  }
}

void TableKeys::PressHideKey(KeyTarget from) {
  hide_.CloseSideWindows(from);
  BeginHiddenState(state_);
  hide_.MinimizeTableAndLobby();
}

}  // namespace tarvo
