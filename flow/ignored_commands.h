#pragma once
// Game commands the client does not act on yet: seating, turns, the end of
// a hand, departures and chat are routed here and ignored until their
// handlers are built. Two facts the link depends on are kept: a deal means a
// hand is in progress (link watch, reconnect), and the first player
// information names the local seat (byte 6 of every frame the client sends).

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
  void OnPlayerInfo(const Frame& f) override {
    if (state_.Seats[0].seatMask == 0) state_.Seats[0].seatMask = f[kSeatOffset] & 0x0F;
  }
  void OnUserLeft(const Frame&) override {}
  void OnTableClosed(const Frame&) override {}
  void OnReady(const Frame&) override {}

 private:
  TableState& state_;
};

}  // namespace tarvo
