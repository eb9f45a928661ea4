#pragma once
// Routes each received frame by its command code to the game-flow handlers,
// decoded. Command 2 and unknown codes go nowhere.

#include "protocol/frame.h"
#include "protocol/messages.h"
#include "protocol/ports.h"

namespace tarvo {

// The server's commands, decoded: handlers read named fields, never offsets.
class GameFlowHandlers {
 public:
  virtual ~GameFlowHandlers() = default;
  virtual void OnLoginReply(const LoginReplyMsg&) = 0;
  virtual void OnReconnectReply(const ReconnectReplyMsg&) = 0;
  virtual void OnDeal(const DealMsg&) = 0;
  virtual void OnTurn(const TurnMsg&) = 0;
  virtual void OnEndOfHand(const SettlementMsg&) = 0;
  virtual void OnDeparture(const DepartureMsg&) = 0;
  virtual void OnChat(const ChatMsg&) = 0;
  virtual void OnPlayerInfo(const PlayerInfoMsg&) = 0;
  virtual void OnUserLeft(const UserLeftMsg&) = 0;
  virtual void OnTableClosed(const TableClosedMsg&) = 0;
  virtual void OnReady(const PlayerReadyMsg&) = 0;
};

class Dispatcher : public FrameSink {
 public:
  explicit Dispatcher(GameFlowHandlers& flow) : flow_(flow) {}

  void Dispatch(const Frame& frame) override;

 private:
  GameFlowHandlers& flow_;
};

}  // namespace tarvo
