#pragma once
// Putting the raised cards on the table: classified, tested against the play
// to beat, then sent once per turn and moved from the hand to the play area.
// A selection that does not qualify shows the invalid-play notice instead.
// A play the server reports for the local seat that was not sent from here
// (its time-out, a play across a reconnect) leaves the hand the same way.

#include "flow/flow_context.h"
#include "flow/hand.h"
#include "protocol/messages.h"

namespace tarvo {

// The ways the raised cards reach the table. Each submits the same way and
// differs only in what it marks first.
enum class PlayEntry {
  PlayButton,         // 出牌 or its keys: the turn is acted, and not by the robot
  AnswerButton,       // 叉 or 勾 with the cards it raised: the turn is acted
  RightMouse,         // over the hand or the bare table: a person's play, time-outs forgiven
  RightMouseOnCloth,  // over the reduced table's cloth: nothing marked
  TimeOut,            // the lowest card at the countdown's end: nothing marked
};

class LocalPlay {
 public:
  explicit LocalPlay(FlowContext& c) : c_(c), hand_(c) {}

  void Submit(PlayEntry from);
  // The server reports a play of the local seat, fresh or shown again: the
  // cards still in the hand leave it. Its echo of a play sent from here finds
  // none, and no report takes a card twice.
  void OnPlayReported(const std::vector<PlayedCard>& cards, uint8_t kind);

 private:
  void EndTurn(int n);
  void PutOnTable(const std::vector<CardSlot>& played);
  void LayPlayed(const std::vector<CardSlot>& played);
  void RemoveFromHand(const std::vector<CardSlot>& played);

  FlowContext& c_;
  Hand hand_;
};

// The pass of an answer step: it declines the offer it answers.
PlayAnswer AnswerStepPass(const AnswerFlags& answer);

// A fresh play frame for the local seat: passes, declines and plays.
Frame LocalPlayFrame(const TableState& st, PlayAnswer answer, uint8_t kind = 0,
                     std::vector<uint8_t> cardIds = {});

}  // namespace tarvo
