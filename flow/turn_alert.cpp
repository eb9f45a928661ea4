/*
 * Alerts the desktop once per local turn, with the turn, fork or hook text depending on the offer,
 * unless spectating, in automatic play, hidden, or the table is already in front.
 */
#include "flow/turn_alert.h"

#include "protocol/messages.h"

namespace tarvo {

void TurnAlert::TurnMoved(const TurnChange& change) {
  // Read before localTurnOpen_ is overwritten: an open turn that is redisplayed, or not yet acted
  // on, counts as the same turn.
  const bool sameTurn = localTurnOpen_ && (change.redisplay || !change.localActed);
  localTurnOpen_ = change.localNext;
  if (!change.localNext || sameTurn || !on) return;
  if (state_.Spectating || state_.RobotMode || state_.AutoOn || state_.WindowHidden) return;
  if (desktop_.TableInFront()) return;
  desktop_.Alert(change.offer == kOptionNone   ? kTurnAlertText
                 : change.offer == kOptionFork ? kForkAlertText
                                               : kHookAlertText);
}

}  // namespace tarvo
