#pragma once
// Game commands the client does not act on yet: seating, turns, the end of
// a hand, departures and chat are routed here and ignored until their
// handlers are built. Of the deal only its first fact is kept: a hand is in
// progress, which the link watch and the reconnect depend on.

#include "protocol/dispatcher.h"

namespace tarvo {

class IgnoredGameCommands : public GameFlowHandlers {
 public:
  explicit IgnoredGameCommands(TableState& state) : state_(state) {}
  void OnDeal(const Frame&) override { state_.HandInProgress = true; }
  void OnTurn(const Frame&) override {}
  void OnEndOfHand(const Frame&) override {}
  void OnDeparture(const Frame&) override {}
  void OnChat(const Frame&) override {}
  void OnPlayerInfo(const Frame&) override {}
  void OnUserLeft(const Frame&) override {}
  void OnTableClosed(const Frame&) override {}
  void OnReady(const Frame&) override {}

 private:
  TableState& state_;
};

}  // namespace tarvo
