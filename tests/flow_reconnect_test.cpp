// A connection lost during a hand that the server really dealt: the deal
// arrives through the tick loop, the drop starts the reconnect attempts.

#include "flow_fixture.h"
#include "protocol/login_frame.h"
#include "protocol/reconnector.h"

namespace tarvo {
namespace {

using testing::FlowTable;

class ReconnectAfterADeal : public ::testing::Test {
 protected:
  ReconnectAfterADeal() {
    t.params.serverHost = "10.0.0.7";
    t.params.serverPort = 5000;
    t.connection.SetLoginFrame(*BuildLoginFrame("me", "abc"));
    t.table.onLoadReconnectWindow = [this] { reconnector.Begin(); };
    t.SeatAll();
    t.tasks.SwitchOn(Task::Recv);
    t.tasks.SwitchOn(Task::LinkWatch);
  }

  // The server's deal with its echo token, handed over by the tick loop.
  void DealThroughTheTickLoop() {
    DealMsg deal;
    deal.cards = testing::Cards("3 4 4 5 6 7 8 9 10 J Q K A 2");
    deal.count = static_cast<uint8_t>(deal.cards.size());
    deal.seatCounts = {14, 14, 13, 13};
    t.link.OnDataArrival(WithEcho(deal.Encode(), {7, 9}));
    for (int i = 0; i < 4 && !t.state.HandInProgress; ++i) t.loop.Tick();
  }

  void Drop() {
    t.socket.connected = false;
    t.socket.connectsDuringWait = false;
    for (int i = 0; i < 2; ++i) t.loop.Tick();  // the link watch sees it
  }

  FlowTable t;
  testing::FakeNotices notices;
  Reconnector reconnector{t.state, t.connection, t.socket, t.timers, t.flow, notices};
};

TEST_F(ReconnectAfterADeal, TheDropDuringTheHandAttemptsWithCommand28AndTheDealsToken) {
  DealThroughTheTickLoop();
  ASSERT_TRUE(t.state.HandInProgress);
  ASSERT_EQ(t.HandCount(), 14);
  Drop();
  EXPECT_FALSE(t.state.LoggedIn);
  EXPECT_TRUE(t.timers.reconnect);
  reconnector.OnCountTick();
  EXPECT_EQ(t.state.ReconnectCount, 1);
  EXPECT_EQ(t.socket.connects.back(), "10.0.0.7:5000");
  EXPECT_EQ(CommandOf(t.connection.LoginFrame()), Cmd::ReconnectLogin);
  EXPECT_EQ(EchoOf(t.connection.LoginFrame()), (EchoToken{7, 9}));
  EXPECT_EQ(LoginMsg::Decode(t.connection.LoginFrame()).account, "me");
  EXPECT_EQ(t.HandCount(), 14);  // the hand waits for the reconnect
}

TEST_F(ReconnectAfterADeal, TwentyOneAttemptsThenTheTableIsGivenUp) {
  DealThroughTheTickLoop();
  ASSERT_TRUE(t.state.HandInProgress);
  Drop();
  for (int i = 0; i < 21; ++i) reconnector.OnCountTick();
  EXPECT_EQ(t.socket.connects.size(), 21u);
  EXPECT_TRUE(notices.notices.empty());
  reconnector.OnCountTick();
  EXPECT_EQ(notices.notices, std::vector<std::string>{kNetworkLostText});
  EXPECT_EQ(t.lobby.restores, 1);
  EXPECT_FALSE(t.timers.reconnect);
  // The hand is gone from the table and the seats are empty.
  EXPECT_FALSE(t.state.HandInProgress);
  EXPECT_EQ(t.HandCount(), 0);
  EXPECT_EQ(t.VisibleCards(Ui::CardsAtView0), 0);
  for (int v = 0; v < 4; ++v) EXPECT_TRUE(t.state.Seats[v].playerName.empty()) << v;
}

TEST_F(ReconnectAfterADeal, WithoutADealTheDropGoesBackToTheLobby) {
  Drop();
  EXPECT_FALSE(t.timers.reconnect);
  EXPECT_EQ(t.lobby.restores, 1);
  EXPECT_TRUE(t.socket.connects.empty());
}

}  // namespace
}  // namespace tarvo
