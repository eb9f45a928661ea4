/*
 * On a settlement, hides the shanImage and first images, counts the game and posts the continue
 * and next-hand lines. It then unlocks the start menu and, unless spectating, starts the ready
 * task from kReadySeconds with its clock brought to the front.
 */
#include "flow/end_of_hand.h"

namespace tarvo {

void EndOfHand::OnSettlement(const SettlementMsg&) {
  TableState& st = c_.state;
  for (int i = 0; i < 3; ++i) c_.s.At(Ui::shanImage, i).visible = false;
  for (int v = 0; v < kSeatCount; ++v) c_.s.At(Ui::first, v).visible = false;
  ++st.GameCount;
  c_.p.view.SysmsgClear(0);
  c_.p.view.SysmsgAdd(0, kPressContinueLine);
  c_.l.buttons.menuLock[static_cast<int>(Menu::Start)] = false;
  st.HandInProgress = false;
  st.TableCleared = false;
  c_.p.view.SysmsgClear(1);
  c_.p.view.SysmsgAdd(1, kNextHandSoonLine);
  if (!st.Spectating) {
    c_.tasks.SwitchOn(Task::Ready);
    st.Countdown = kReadySeconds;
    c_.p.view.ShowCountdown(kReadySeconds, false);
    Element& box = c_.s.At(Ui::Time_Img);
    box.visible = true;
    c_.s.BringToFront(box);
    c_.s.BringToFront(c_.s.At(Ui::Number));
  }
  c_.s.Touch();
}

}  // namespace tarvo
