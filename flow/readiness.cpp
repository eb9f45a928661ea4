#include "flow/readiness.h"

#include "protocol/messages.h"

namespace tarvo {

void Readiness::ClearTableOnce() {
  if (c_.state.TableCleared) return;
  reset_.TableReset(RingReset::Clear);
  c_.state.TableCleared = true;
}

void Readiness::SendReady() {
  ReadyMsg m;
  m.seatMask = c_.state.LocalSeatMask();
  m.ready = true;
  c_.link.SendFrame(m.Encode());
}

void Readiness::PressStart() {
  TableState& st = c_.state;
  st.NotStarted = false;
  const int start = static_cast<int>(Menu::Start);
  if (c_.l.buttons.menuLock[start]) return;
  c_.p.view.ShowContinueOnStart();  // also locks the button
  Element& mark = c_.s.At(Ui::OK, 0);
  mark.visible = true;
  c_.s.BringToFront(mark);
  c_.tasks.SwitchOff(Task::Ready);
  c_.p.view.HideCountdown();
  ClearTableOnce();
  if (!st.HandInProgress) SendReady();
  c_.s.Touch();
}

void Readiness::ReadyTimeUp() {
  c_.p.view.HideCountdown();
  if (!c_.state.TableCleared) c_.p.view.ShowContinueOnStart();
  ClearTableOnce();
  SendReady();
}

}  // namespace tarvo
