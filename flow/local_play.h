#pragma once
// Putting the raised cards on the table: classified, tested against the play
// to beat, then sent once per turn and moved from the hand to the play area.
// A selection that does not qualify shows the invalid-play notice instead.

#include "flow/flow_context.h"
#include "flow/hand.h"
#include "protocol/messages.h"

namespace tarvo {

class LocalPlay {
 public:
  explicit LocalPlay(FlowContext& c) : c_(c), hand_(c) {}

  void Submit();

 private:
  void EndTurn(int n);
  void LayPlayed(const std::vector<CardSlot>& played);
  void RemoveRaised();

  FlowContext& c_;
  Hand hand_;
};

// The pass of an answer step: it declines the offer it answers.
PlayAnswer AnswerStepPass(const AnswerFlags& answer);

// A fresh play frame for the local seat: passes, declines and plays.
Frame LocalPlayFrame(const TableState& st, PlayAnswer answer, uint8_t kind = 0,
                     std::vector<uint8_t> cardIds = {});

}  // namespace tarvo
