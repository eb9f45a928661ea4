#pragma once
// The game flow as the link tests need it: the game commands noted by their
// command codes and otherwise ignored, the login and reconnect replies
// handled by the real session replies.

#include <string>
#include <vector>

#include "flow/session_replies.h"
#include "protocol/dispatcher.h"

namespace tarvo::testing {

struct FakeAdvert : AdvertPort {
  std::vector<std::string> urls;
  void Navigate(const std::string& url) override { urls.push_back(url); }
};

struct SessionOnlyFlow : GameFlowHandlers {
  SessionOnlyFlow(TableState& state, SessionPorts ports, std::string webHost = "h")
      : replies(state, ports, std::move(webHost)) {}

  void OnLoginReply(const LoginReplyMsg& m) override {
    seen.push_back(18);
    replies.OnLoginReply(m);
  }
  void OnReconnectReply(const ReconnectReplyMsg& m) override {
    seen.push_back(29);
    replies.OnReconnectReply(m);
  }
  void OnDeal(const DealMsg&) override { seen.push_back(1); }
  void OnTurn(const TurnMsg&) override { seen.push_back(6); }
  void OnEndOfHand(const SettlementMsg&) override { seen.push_back(9); }
  void OnDeparture(const DepartureMsg&) override { seen.push_back(16); }
  void OnChat(const ChatMsg&) override { seen.push_back(19); }
  void OnPlayerInfo(const PlayerInfoMsg&) override { seen.push_back(20); }
  void OnUserLeft(const UserLeftMsg&) override { seen.push_back(21); }
  void OnTableClosed(const TableClosedMsg&) override { seen.push_back(22); }
  void OnReady(const PlayerReadyMsg&) override { seen.push_back(23); }

  SessionReplies replies;
  std::vector<int> seen;  // the command codes handed over, in order
};

}  // namespace tarvo::testing
