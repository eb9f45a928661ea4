#pragma once
// Playing by keys: Left and Right (Home, End) move a focus mark over the
// hand, Space or Up raises and Down lowers the focused card; Enter, P, H and
// S press play, pass, hint and sort, F and G fork and hook, and P declines an
// offer, each only while its button could be clicked. In an answer step Enter
// plays the raised cards. Without Ctrl or Alt, and never for a key the chat
// line passed on.
// The mark shows once such a key is used and stays on a card of the hand as
// cards leave it; none while the hand is empty. Switched off, it does nothing.

#include "flow/game_flow.h"

namespace tarvo {

class KeyboardPlay {
 public:
  explicit KeyboardPlay(GameFlow& flow);

  // The settings window's switch; off hides the mark and the key tips.
  void SetOn(bool on);
  bool On() const { return on_; }

  // True when the key was one of these and did something.
  bool KeyDown(int virtualKey, int shift);
  // Puts the mark on the focused card of the hand as it is now.
  void Follow();
  // The focused hand slot; -1 when the mark is not shown.
  int FocusedSlot() const;

 private:
  bool Shown(Action a) const;
  bool Press(Action a);
  bool PlayInAnswerStep();
  void Move(int virtualKey);
  void ShowTips(bool shown);

  GameFlow& flow_;
  bool on_ = true;
  bool used_ = false;  // a key of these was used: the mark shows
  int focus_ = 0;      // the hand slot, kept within the hand by Follow
};

}  // namespace tarvo
