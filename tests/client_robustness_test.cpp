// The client's protocol core under random bytes from the network and random
// messages from the lobby: nothing crashes, rings stay consistent.

#include <gtest/gtest.h>

#include <random>

#include "protocol/connection.h"
#include "protocol/dispatcher.h"
#include "protocol/lobby_link.h"
#include "protocol/messages.h"
#include "protocol_fakes.h"

namespace tarvo {
namespace {

struct NoAdvert : AdvertPort {
  int navigations = 0;
  void Navigate(const std::string& url) override {
    ASSERT_LE(url.size(), 100u);
    ++navigations;
  }
};

struct NoGame : GameFlowHandlers {
  void OnDeal(const DealMsg&) override {}
  void OnTurn(const TurnMsg&) override {}
  void OnEndOfHand(const SettlementMsg&) override {}
  void OnDeparture(const DepartureMsg&) override {}
  void OnChat(const ChatMsg&) override {}
  void OnPlayerInfo(const PlayerInfoMsg&) override {}
  void OnUserLeft(const UserLeftMsg&) override {}
  void OnTableClosed(const TableClosedMsg&) override {}
  void OnReady(const PlayerReadyMsg&) override {}
};

TEST(ClientRobustness, RandomNetworkBytesAndLobbyMessages) {
  TableState state;
  TickTasks tasks;
  LobbyParams params;
  params.serverHost = "127.0.0.1";
  params.proxyType = kProxySocks5;
  testing::FakeSocket socket;
  testing::FakeLobby lobby;
  testing::FakeProcess process;
  testing::FakeTimers timers;
  testing::FakeTable table;
  testing::FakeNotifier notifier;
  NoAdvert advert;
  NoGame game;
  FrameLink link{tasks, lobby, process};
  Dispatcher dispatcher{state, tasks, game,
                        DispatchPorts{lobby, process, timers, table, advert, notifier}, "h"};
  TickLoop loop{state, tasks, link,
                TickPorts{socket, lobby, process, timers, dispatcher, table, table, table}};
  Connection connection{state, tasks,  link,
                        loop,  params, ConnectionPorts{socket, lobby, timers, table, notifier}};
  LobbyLink lobbyLink{state, tasks, link, connection, socket, lobby, table, table};
  connection.SetLoginFrame(LoginMsg{.account = "alicia", .ticket = "abc"}.Encode());

  std::mt19937 rng(11);
  for (int i = 0; i < 20'000; ++i) {
    switch (rng() % 6) {
      case 0:
        connection.Open();  // the proxy handshake owns the socket for a while
        break;
      case 1:
        lobbyLink.OnLobbyMessage(std::array<uint32_t, 6>{22, 771, 1024, 1125, 4711, 0}[rng() % 6]);
        break;
      default: {
        std::vector<uint8_t> bytes(rng() % 700);
        for (auto& b : bytes) b = static_cast<uint8_t>(rng() % 4 == 0 ? rng() % 32 : rng());
        link.OnDataArrival(bytes);
        break;
      }
    }
    socket.connected = rng() % 3 != 0;
    loop.Tick();
    ASSERT_LT(link.RecvRing().Waiting(), kRingSize);
    ASSERT_LT(link.SendRing().Waiting(), kRingSize);
    ASSERT_LT(link.Handshake().writePos, HandshakeBuffer::kSize);
  }
  EXPECT_GT(advert.navigations + static_cast<int>(socket.sent.size()), 0);
}

}  // namespace
}  // namespace tarvo
