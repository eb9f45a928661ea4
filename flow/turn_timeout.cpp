#include "flow/turn_timeout.h"

#include "protocol/messages.h"

namespace tarvo {

void TurnTimeout::TimeUp() {
  TableState& st = c_.state;
  c_.ports.view.HideActionButtons();
  if (st.MustPlay) {
    if (!st.AutoOn) {
      ++st.TimeoutCount;
      if (st.TimeoutLimit > 0 && st.TimeoutCount >= st.TimeoutLimit && pressHideKey) {
        pressHideKey();
        // Said where the person looks when the table comes back.
        c_.ports.view.SysmsgClear(MessageList::Upper);
        c_.ports.view.SysmsgAdd(MessageList::Upper, kAutoPlayTookOverLine);
      }
    }
    if (!st.TurnActed) PlayForTheLocalPlayer();
  }
  st.MayPlay = false;
  c_.countdown.TurnEnded();
}

void TurnTimeout::PlayForTheLocalPlayer() {
  TableState& st = c_.state;
  if (st.FreeLead) {
    hand_.LowerAll();
    const int lowest = hand_.Count() - 1;
    if (hand_.Picture(lowest)) {
      hand_.Raise(lowest);
      play_.Submit(PlayEntry::TimeOut);
    }
  } else if (st.RobotMode) {
    // The follow hint even on a new trick without buttons, where it finds
    // nothing and passes; no hint sound. Automatic presses, the hint's pass
    // included, keep the time-out count.
    st.AutoPress = true;
    buttons_.ProposeFollow();
    buttons_.Press(Action::Play);
    // An answer step that the robot's play did not answer (against a single
    // only an offered fork may be played) gets the time-out's answer.
    if (st.MayPlay && st.Answer.OutOfTurn) Pass();
  } else {
    Pass();
  }
}

void TurnTimeout::Pass() {
  QueuePass();
  hand_.LowerAll();
}

void TurnTimeout::QueuePass() {
  TableState& st = c_.state;
  AnswerFlags& answer = st.Answer;
  PlayAnswer reason = PlayAnswer::Pass;
  if (answer.OutOfTurn) {
    reason = AnswerStepPass(answer);
    answer.OutOfTurn = answer.ForkOffered = answer.HookOffered = false;
  }
  c_.link.SendFrame(LocalPlayFrame(st, reason));
}

}  // namespace tarvo
