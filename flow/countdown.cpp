#include "flow/countdown.h"

#include <string>

#include "flow/countdown_place.h"
#include "flow/flow_context.h"

namespace tarvo {
namespace {

constexpr int kCountdownRedBelow = 6;

}  // namespace

void Countdown::StartTurn(int seconds, int view) {
  PlaceCountdown(c_, view);
  c_.tasks.SwitchOn(Task::Turn);
  c_.state.Countdown = static_cast<int16_t>(seconds);
  Element& number = c_.surface.At(Ui::CountdownDigits);
  number.caption = std::to_string(c_.state.Countdown);
  number.color = kGreen;
  number.visible = true;
  c_.surface.At(Ui::CountdownBox).visible = true;
}

void Countdown::StartReady(int seconds) {
  c_.tasks.SwitchOn(Task::Ready);
  c_.state.Countdown = static_cast<int16_t>(seconds);
  ShowReadyClock(false);
}

// The digits always on their clock, at the local seat's place, wherever the
// last turn's countdown stood and whatever cleared the table meanwhile.
void Countdown::ShowReadyClock(bool red) {
  c_.ports.view.ShowCountdown(c_.state.Countdown, red);
  PlaceCountdown(c_, 0);
  c_.surface.At(Ui::CountdownBox).visible = true;
}

void Countdown::StopTurn() {
  c_.state.Countdown = c_.state.TurnSeconds;
  c_.tasks.SwitchOff(Task::Turn);
  Hide();
}

void Countdown::TurnEnded() {
  Hide();
  c_.state.Countdown = c_.state.TurnSeconds;
}

void Countdown::StopReady() { c_.tasks.SwitchOff(Task::Ready); }

void Countdown::StopForDeal() {
  c_.tasks.SwitchOff(Task::Ready);
  c_.tasks.SetCounter(Task::Ready, 0);
  c_.tasks.SwitchOff(Task::Turn);
  Hide();
}

void Countdown::StopForEndOfHand() {
  Hide();
  c_.tasks.SwitchOff(Task::Turn);
  c_.tasks.SetCounter(Task::Turn, 0);
}

void Countdown::Hide() { c_.ports.view.HideCountdown(); }

void Countdown::HideForTableReset() {
  if (!c_.tasks.On(Task::Ready)) Hide();
}

void Countdown::Tick() {
  TurnTick();
  ReadyTick();
}

// The turn counter keeps counting while the task is off or not logged in, so
// a turn that becomes runnable late acts on the next tick.
void Countdown::TurnTick() {
  TableState& st = c_.state;
  if (!c_.tasks.On(Task::Turn) || !st.LoggedIn || !c_.tasks.Due(Task::Turn)) return;
  c_.tasks.SetCounter(Task::Turn, 0);
  if (st.Countdown >= 1) {
    --st.Countdown;
    const bool red = st.Countdown < kCountdownRedBelow;
    if (red) c_.ports.events.CountdownWarning();
    c_.ports.view.ShowCountdown(st.Countdown, red);
    return;
  }
  if (onTurnTimeUp) onTurnTimeUp();
  c_.tasks.SwitchOff(Task::Turn);
}

void Countdown::ReadyTick() {
  TableState& st = c_.state;
  if (!c_.tasks.Due(Task::Ready)) return;
  c_.tasks.SetCounter(Task::Ready, 0);
  if (!c_.tasks.On(Task::Ready) || !st.LoggedIn) return;
  if (st.Countdown > 0) {
    --st.Countdown;
    ShowReadyClock(st.Countdown < kCountdownRedBelow);
    return;
  }
  if (onReadyTimeUp) onReadyTimeUp();
  c_.tasks.SwitchOff(Task::Ready);
}

}  // namespace tarvo
