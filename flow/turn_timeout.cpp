#include "flow/turn_timeout.h"

#include "protocol/messages.h"

namespace tarvo {

void TurnTimeout::TimeUp() {
  TableState& st = c_.state;
  c_.p.view.HideActionButtons();
  if (st.MustPlay) {
    if (!st.AutoOn) {
      ++st.TimeoutCount;
      if (st.TimeoutLimit > 0 && st.TimeoutCount >= st.TimeoutLimit && pressHideKey) {
        pressHideKey();
        // Said where the person looks when the table comes back.
        c_.p.view.SysmsgClear(0);
        c_.p.view.SysmsgAdd(0, kAutoPlayTookOverLine);
      }
    }
    if (!st.TurnActed) PlayForTheLocalPlayer();
  }
  st.MayPlay = false;
  c_.p.view.HideCountdown();
  st.Countdown = st.TurnSeconds;
}

void TurnTimeout::PlayForTheLocalPlayer() {
  TableState& st = c_.state;
  if (st.FreeLead) {
    hand_.LowerAll();
    const int lowest = hand_.Count() - 1;
    if (hand_.Picture(lowest)) {
      hand_.Raise(lowest);
      play_.Submit();
    }
  } else if (st.RobotMode) {
    // Automatic presses, the hint's included, keep the time-out count.
    st.AutoPress = true;
    buttons_.Press(Action::Hint);
    buttons_.Press(Action::Play);
  } else {
    QueuePass();
    hand_.LowerAll();
  }
}

void TurnTimeout::QueuePass() {
  TableState& st = c_.state;
  AnswerFlags& answer = st.Answer;
  PlayAnswer reason = PlayAnswer::Pass;
  if (answer.PassReasonSet) {
    reason = AnswerStepPass(answer);
    answer.PassReasonSet = answer.PassReason4 = answer.PassReason5 = false;
  }
  c_.link.SendFrame(LocalPlayFrame(st, reason));
}

}  // namespace tarvo
