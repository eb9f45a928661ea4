/*
 * Implements the two ways out of a table. TableReset clears one hand's pictures, buttons and
 * per-hand state while the players stay seated. LeaveTable stops the timers and tick tasks, closes
 * the socket, empties every seat and both rings, then runs onTeardown.
 */
#include "flow/table_flow.h"

#include "view/seat_layout.h"

namespace tarvo {

void TableFlowActions::TableReset(RingReset rings) {
  for (int v = 0; v < kSeatCount; ++v) s_.At(Ui::Bubble, v).visible = false;
  windows_.HideChatHistory();
  const SeatLayout seats(l_);
  const PictureSize handCard = seats.HandCardSize();
  // The local hand's pictures are re-enabled and set back to the hand-card size. The other views'
  // pictures are only hidden.
  for (int i = 0; i < kCardPicturesPerSeat; ++i) {
    Element& mine = s_.At(Ui::CardsAtView0, i);
    mine.visible = false;
    mine.enabled = true;
    mine.width = handCard.width;
    mine.height = handCard.height;
    for (Ui other : {Ui::CardsAtView1, Ui::CardsAtView2, Ui::CardsAtView3})
      s_.At(other, i).visible = false;
  }
  for (int i = 0; i < 3; ++i) s_.At(Ui::BackFan, i).visible = false;
  // The top view's back fan (index 1, view 2) goes back to its home left, because UpdateBacks
  // moves it to centre it on each card count.
  s_.At(Ui::BackFan, 1).left = seats.BacksHome(2).left;
  countdown_.HideForTableReset();
  for (int v = 0; v < kSeatCount; ++v) {
    s_.At(Ui::PlaceBadge, v).visible = false;
    s_.At(Ui::CardsLeft, v).visible = false;
  }
  state_.TrickShown = {};
  state_.PrevTrickShown = {};
  state_.PlayedCount = {};
  state_.BubbleSeat = 0;
  state_.ReconnectCount = 0;
  for (Action a : {Action::Play, Action::Hint, Action::Pass, Action::Fork, Action::PreviousTrick,
                   Action::Hook, Action::Decline}) {
    Element& b = s_.At(a);
    b.visible = false;
    b.enabled = false;
  }
  // Sort and Restore stay visible but disabled until a hand enables them again.
  for (Action a : {Action::Sort, Action::Restore}) {
    Element& b = s_.At(a);
    b.visible = true;
    b.enabled = false;
  }
  for (auto& seat : state_.Seats) {
    // An image of -1 marks a slot with no picture; RevealCards and ShowPlay skip such slots.
    for (int j = 0; j < kCardPicturesPerSeat; ++j) seat.slots[j].image = -1;
    seat.cardCount = 0;
  }
  state_.SeatScore = {};
  state_.PlayerInfo.InfoCount = 0;
  state_.FinishedCount = 0;
  state_.HandInProgress = false;
  // Only RingReset::Clear drops the frames still queued to send; Keep leaves them to go out.
  if (rings == RingReset::Clear) link_.ClearSendRing();
  s_.Touch();
}

void TableFlowActions::LeaveTable() {
  l_.buttons.menuLock[Menu::Start] = true;
  state_.HandInProgress = false;
  tasks_.AllOff();
  // Along with stopping every task, the link-watch counter is reset to 0.
  tasks_.SetCounter(Task::LinkWatch, 0);
  p_.timers.SetTickTimer(false);
  p_.timers.SetKeepAliveTimer(false);
  p_.view.SysmsgClear(MessageList::Upper);
  p_.view.SysmsgClear(MessageList::Lower);
  p_.socket.Close();
  state_.LoginPending = false;
  for (int v = 0; v < kSeatCount; ++v) {
    s_.At(Ui::Avatar, v).picture = 0;
    s_.At(Ui::Nickname, v).caption.clear();
    s_.At(Ui::Coins, v).caption.clear();
    s_.At(Ui::LevelTitle, v).caption.clear();
    state_.Seats[v].playerName.clear();
    state_.Seats[v].seatMask = 0;
    s_.At(Ui::Bubble, v).visible = false;
    s_.At(Ui::ReadyMark, v).visible = false;
  }
  link_.ClearRings();
  state_.GameCount = 0;
  p_.view.MinimizeTable();
  state_.TimeoutCount = 0;
  state_.AutoOn = false;
  l_.buttons.phraseHover = {};
  SetElementPicture(s_.At(Menu::Start), t_.MenuButtonIds[4]);
  state_.NotStarted = true;
  // The optional teardown callback runs before the final Touch, so its changes to the surface are
  // redrawn with the rest.
  if (onTeardown) onTeardown();
  s_.Touch();
}

}  // namespace tarvo
