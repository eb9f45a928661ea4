/*
 * PressStart and ReadyTimeUp both hide the countdown, clear the table at most once through the
 * TableCleared flag, and send a ready frame. PressStart returns early while the start menu is
 * locked and sends no frame while a hand is in progress.
 */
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
  if (c_.layout.buttons.menuLock[Menu::Start]) return;
  c_.ports.view.ShowContinueOnStart();  // also locks the button
  Element& mark = c_.surface.At(Ui::ReadyMark, 0);
  mark.visible = true;
  c_.surface.BringToFront(mark);
  c_.countdown.StopReady();
  c_.countdown.Hide();
  ClearTableOnce();
  if (!st.HandInProgress) SendReady();
  c_.surface.Touch();
}

void Readiness::ReadyTimeUp() {
  c_.countdown.Hide();
  // The continue caption is shown here only when the table was not cleared yet.
  if (!c_.state.TableCleared) c_.ports.view.ShowContinueOnStart();
  ClearTableOnce();
  SendReady();
}

}  // namespace tarvo
