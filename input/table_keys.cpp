#include "input/table_keys.h"

#include "common/virtual_keys.h"

namespace tarvo {
namespace {

constexpr int kVkC = 'C';

}  // namespace

void TableKeys::KeyDown(KeyTarget target, int key) {
  if (key == kVkF1) return PressHideKey(target);
  if (target != KeyTarget::Table) return;
  if (key == kVkEscape) menu_.ToggleExitDialog();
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
  state_.AutoOn = true;
  hide_.CloseSideWindows(from);
  state_.ShortTurns = true;
  state_.TurnSeconds = 0;
  state_.WindowHidden = true;
  hide_.MinimizeTableAndLobby();
}

}  // namespace tarvo
