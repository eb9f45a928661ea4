#pragma once
// The game flow of one table, phase by phase: the login replies, seating, the
// deal, turns, the local play and its buttons, the countdowns and the end of a
// hand. The dispatcher hands it decoded commands; the tick loop hands it every
// tick for the countdown.

#include <memory>

#include "chat/received_chat.h"
#include "flow/action_buttons.h"
#include "flow/deal.h"
#include "flow/departures.h"
#include "flow/flow_context.h"
#include "flow/leaving.h"
#include "flow/local_play.h"
#include "flow/readiness.h"
#include "flow/seating.h"
#include "flow/session_replies.h"
#include "flow/settlement.h"
#include "flow/table_flow.h"
#include "flow/turn.h"
#include "flow/turn_timeout.h"
#include "protocol/dispatcher.h"

namespace tarvo {

class GameFlow : public GameFlowHandlers, public TableFlow {
 public:
  // `session`, `webHost`: what the login replies need besides the context.
  GameFlow(FlowContext& context, TableFlowActions& table, SessionPorts session,
           std::string webHost);

  // GameFlowHandlers
  void OnLoginReply(const LoginReplyMsg& m) override { session_.OnLoginReply(m); }
  void OnReconnectReply(const ReconnectReplyMsg& m) override { session_.OnReconnectReply(m); }
  void OnDeal(const DealMsg& m) override { deal_.OnDeal(m); }
  void OnTurn(const TurnMsg& m) override { turn_.OnTurn(m); }
  void OnEndOfHand(const SettlementMsg& m) override { settlement_.OnSettlement(m); }
  void OnDeparture(const DepartureMsg& m) override { departures_.OnDeparture(m); }
  void OnChat(const ChatMsg& m) override { chat_.OnChat(m); }
  void OnPlayerInfo(const PlayerInfoMsg& m) override;
  void OnUserLeft(const UserLeftMsg& m) override { departures_.OnUserLeft(m); }
  void OnTableClosed(const TableClosedMsg& m) override { departures_.OnTableClosed(m); }
  void OnReady(const PlayerReadyMsg& m) override { seating_.OnPlayerReady(m); }

  // TableFlow
  void CountdownTick() override { c_.countdown.Tick(); }
  void LoadReconnectWindow() override { table_.LoadReconnectWindow(); }
  void ConnectGaveUp() override { leaving_.ConnectGaveUp(); }
  void FreshConnection() override;
  void LeaveToLobby() override { leaving_.LeaveToLobby(); }

  // The countdowns ran out.
  void TurnTimeUp() { timeout_.TimeUp(); }
  void ReadyTimeUp() { readiness_.ReadyTimeUp(); }

  FlowContext& Context() { return c_; }
  Hand& LocalHand() { return hand_; }
  LocalPlay& Play() { return play_; }
  ActionButtons& Actions() { return actions_; }
  Readiness& Ready() { return readiness_; }
  Seating& Seats() { return seating_; }
  TurnTimeout& Timeout() { return timeout_; }
  Leaving& Leave() { return leaving_; }
  Departures& Departed() { return departures_; }
  ChatHistory& History() { return history_; }

 private:
  FlowContext& c_;
  TableFlowActions& table_;
  SessionReplies session_;
  Hand hand_;
  Seating seating_;
  DealFlow deal_;
  TurnFlow turn_;
  LocalPlay play_;
  ActionButtons actions_;
  TurnTimeout timeout_;
  Readiness readiness_;
  ChatHistory history_;
  Leaving leaving_;
  Departures departures_;
  Settlement settlement_;
  ReceivedChat chat_;
};

}  // namespace tarvo
