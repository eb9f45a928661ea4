#pragma once
// A turn frame: what the seat that acted did (its play, its pass), which seat
// acts next, with the fork and hook offers and the countdown at that seat.
//
// Seat bytes that name no single seat are read as the seat their view
// position gives (0 is seat 0). Bad turns: the actor's cards stop at the
// seat's last card picture; faces a deck cannot have are left out of the play.

#include <functional>

#include "flow/flow_context.h"
#include "flow/hand.h"
#include "protocol/messages.h"

namespace tarvo {

class TurnFlow {
 public:
  explicit TurnFlow(FlowContext& c) : c_(c), hand_(c) {}

  // A play of the local seat reported, before the local seat is armed again.
  std::function<void(const std::vector<PlayedCard>& cards, uint8_t kind)> onLocalPlay;

  void OnTurn(const TurnMsg& m);

 private:
  void ClearTrick(bool keepLocal);
  void ShowPass(int actor, int next);
  void ArmLocalTurn(const TurnMsg& m, int actor);
  void OfferAnswers(const TurnMsg& m);
  void ShowOrdinaryButtons(const TurnMsg& m);
  void ShowPlay(const TurnMsg& m, const std::vector<PlayedCard>& cards, int actor);
  void UpdateBacks(int view);
  void SetTurnSeconds(const TurnMsg& m);
  void HidePictures(int view, const TrickTable& table, bool keep);
  void RetireShowing(int view, bool keep);

  FlowContext& c_;
  Hand hand_;
};

}  // namespace tarvo
