/*
 * Turns action-button presses into changes to the table state, raised or lowered hand cards,
 * frames sent over the link and stops of the turn countdown. Press applies the shared guards
 * first: nothing happens unless logged in, and play, hint and pass also need MayPlay. Play, fork
 * and hook all end in LocalPlay::Submit, while pass and decline send their own frame.
 * ProposeFollow can re-enter Press with pass when the follow hint proposes passing.
 */
#include "flow/action_buttons.h"

#include "protocol/messages.h"
#include "rules/hint.h"

namespace tarvo {

void ActionButtons::Press(Action a) {
  TableState& st = c_.state;
  if (!st.LoggedIn) return;
  // Pass stops the turn countdown before the MayPlay check, so it stops even when the press is
  // then ignored.
  if (a == Action::Pass) c_.countdown.StopTurn();
  if (c_.ports.windows.InvalidPlayShown()) c_.ports.windows.ShowInvalidPlay(false);
  if (a == Action::Play || a == Action::Hint || a == Action::Pass) {
    if (!st.MayPlay) return;
    if (!st.AutoPress) st.TimeoutCount = 0;
  }
  switch (a) {
    case Action::Play:
      play_.Submit(PlayEntry::PlayButton);
      break;
    case Action::Hint:
      Hint();
      break;
    case Action::Pass:
      Pass();
      break;
    case Action::Fork:
      Fork();
      break;
    case Action::Sort:
      Sort();
      break;
    case Action::PreviousTrick:
      break;
    case Action::Restore:
      hand_.LowerAll();
      break;
    case Action::Hook:
      Hook();
      break;
    case Action::Decline:
      Decline();
      break;
  }
  // Every press that gets past the guards touches the surface once, PreviousTrick included.
  c_.surface.Touch();
}

void ActionButtons::Hint() {
  TableState& st = c_.state;
  c_.ports.events.HintAsked();
  hand_.LowerAll();
  // With LastPlayKind 0 the lead hint is asked instead of the follow hint, and its proposal is
  // raised with RaiseAsLeadHint rather than Raise.
  if (st.LastPlayKind == 0) {
    const HintProposal p = LeadHint(hand_.Slots(), st.Hint);
    for (uint8_t k : p.Positions()) hand_.RaiseAsLeadHint(k);
    return;
  }
  ProposeFollow();
}

void ActionButtons::ProposeFollow() {
  TableState& st = c_.state;
  hand_.LowerAll();
  const HintProposal p =
      FollowHint(hand_.Slots(), st.LastPlayKind, st.PlayToBeat(), st.Answer, st.Hint);
  // A pass proposal goes back through Press, so the logged-in and MayPlay checks and the
  // TimeoutCount reset run again.
  if (p.pass) return Press(Action::Pass);
  for (uint8_t k : p.Positions()) hand_.Raise(k);
}

void ActionButtons::Pass() {
  TableState& st = c_.state;
  st.TurnActed = true;
  st.Answer.ForkOffered = st.Answer.HookOffered = st.Answer.OutOfTurn = false;
  st.Hint.ClearCycle();
  st.Hint.HintPresses = 0;
  for (Action a : {Action::Play, Action::Hint, Action::Pass, Action::Fork}) {
    Element& b = c_.surface.At(a);
    b.visible = b.enabled = false;
  }
  c_.ports.events.LocalPassed();
  if (st.MayPlay) c_.link.SendFrame(LocalPlayFrame(st, PlayAnswer::Pass));
  c_.countdown.StopTurn();
  st.MyTurn = false;
  hand_.LowerAll();
  // Every action button whose index is at most Fork's gets its normal picture back.
  for (int i = 0; i <= static_cast<int>(Action::Fork); ++i)
    SetElementPicture(c_.surface.At(Ui::ActionButtons, i), c_.pictures.ActionNormal(i));
}

void ActionButtons::RaiseFaceOfPlayToBeat(int most) {
  const int face = FaceOfPlayWord(c_.state.LastPlay[0]);
  int raised = 0;
  // Walks the hand from the left, raising cards whose face equals that of LastPlay[0] until `most`
  // are up; with most 2 and three matching cards, only the first two rise.
  for (int k = 0; k < hand_.Count() && raised < most; ++k) {
    if (FaceValueOf(c_.state.Seats[0].slots[k].card) != face) continue;
    hand_.Raise(k);
    c_.ports.events.CardRaised();
    ++raised;
  }
}

void ActionButtons::Fork() {
  hand_.LowerAll();
  // A fork raises two cards of the face to beat, a hook only one.
  RaiseFaceOfPlayToBeat(2);
  play_.Submit(PlayEntry::AnswerButton);
}

void ActionButtons::Hook() {
  for (Action a : {Action::Hook, Action::Decline}) {
    Element& b = c_.surface.At(a);
    b.visible = b.enabled = false;
  }
  hand_.LowerAll();
  RaiseFaceOfPlayToBeat(1);
  play_.Submit(PlayEntry::AnswerButton);
}

void ActionButtons::Decline() {
  TableState& st = c_.state;
  st.TurnActed = true;
  for (Action a : {Action::Hook, Action::Decline}) {
    Element& b = c_.surface.At(a);
    b.visible = b.enabled = false;
  }
  // AnswerStepPass reads the offer flags, so it runs before ForkOffered and HookOffered are
  // cleared.
  const PlayAnswer answer = AnswerStepPass(st.Answer);
  st.Answer.ForkOffered = st.Answer.HookOffered = false;
  if (st.MayPlay) c_.link.SendFrame(LocalPlayFrame(st, answer));
  c_.countdown.StopTurn();
  st.MyTurn = false;
  hand_.LowerAll();
}

void ActionButtons::Sort() {
  // Outside a hand the press does nothing; during one, each press flips SortMode and re-arranges
  // the hand.
  if (!c_.state.HandInProgress) return;
  c_.state.SortMode = !c_.state.SortMode;
  hand_.Arrange();
}

}  // namespace tarvo
