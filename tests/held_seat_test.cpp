// A seat whose player dropped during a hand is held for the reconnect and
// played by the normal strategy when its time runs out; a player still
// connected but out of time gets the plain play (a pass, or the lowest card).

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "server_table_fixture.h"

namespace tarvo::server {
namespace {

// Deck ids: faces 3..15 (J 11, Q 12, K 13, A 14, 2 15), one suit 0..3 a seat.
std::vector<int> Cards(std::initializer_list<int> faces, int suit) {
  std::vector<int> ids;
  for (int f : faces) ids.push_back(1 + suit * 13 + (f - 3));
  return ids;
}

class HeldSeat : public TableTest {
 protected:
  // A table of its own for each case, all four seated, with these hands and
  // seat 0 to lead.
  Table& Deal(std::array<std::vector<int>, 4> hands) {
    own = std::make_unique<Table>(0, cfg, accounts, 7, out);
    const char* names[] = {"ann", "bob", "cy", "dee"};
    for (int i = 0; i < 4; ++i) own->OnFrame(i, Login(names[i], std::string("t-") + names[i]), now);
    own->StartHand(std::move(hands), 0, now);
    return *own;
  }
  // `seat` drops or stays; nobody plays for it inside its time, then it runs out.
  void RunOutTheClockOf(Table& t, int seat, bool dropped) {
    if (dropped) t.OnDisconnect(seat, now);
    ASSERT_EQ(t.Expected(), seat);
    const size_t before = t.HandOf(seat).size();
    t.Tick(now += 20000);
    ASSERT_EQ(t.HandOf(seat).size(), before) << "played before its time ran out";
    t.Tick(now += 10000);  // past the turn and its grace, well within the hold
  }
  std::unique_ptr<Table> own;
};

// Seat 0 leads from 5 6 7 8 9 K 2: the strategy leads the straight, the
// plain play the lowest card.
TEST_F(HeldSeat, LeadsByTheNormalStrategyWhileAConnectedSeatLeadsItsLowestCard) {
  for (const bool dropped : {true, false}) {
    SCOPED_TRACE(dropped ? "dropped" : "connected");
    Table& t = Deal({Cards({5, 6, 7, 8, 9, 13, 15}, 0), Cards({4, 7, 9, 11, 13, 14}, 1),
                     Cards({4, 5, 8, 10, 14, 3}, 2), Cards({5, 8, 10, 14, 3, 11}, 3)});
    RunOutTheClockOf(t, 0, dropped);
    EXPECT_EQ(t.HandOf(0).size(), dropped ? 2u : 6u);
    EXPECT_EQ(t.Expected(), 1);
  }
}

// Seat 0 leads a single 6; seat 1 holds 7 9 J K 4: the strategy beats it,
// the plain play passes.
TEST_F(HeldSeat, FollowsByTheNormalStrategyWhileAConnectedSeatPasses) {
  for (const bool dropped : {true, false}) {
    SCOPED_TRACE(dropped ? "dropped" : "connected");
    Table& t = Deal({Cards({6, 12, 13, 14, 15, 9}, 0), Cards({7, 9, 11, 13, 4}, 1),
                     Cards({4, 5, 8, 10, 14, 3}, 2), Cards({5, 8, 10, 14, 3, 11}, 3)});
    t.OnFrame(0, Play(Cards({6}, 0)), now);
    RunOutTheClockOf(t, 1, dropped);
    EXPECT_EQ(t.HandOf(1).size(), dropped ? 4u : 5u);
    EXPECT_EQ(t.Expected(), 2);
  }
}

// Back in time, the player plays its own turn again.
TEST_F(HeldSeat, AReconnectedPlayerIsNoLongerPlayedFor) {
  Table& t = Deal({Cards({5, 6, 7, 8, 9, 13, 15}, 0), Cards({4, 7, 9, 11, 13, 14}, 1),
                   Cards({4, 5, 8, 10, 14, 3}, 2), Cards({5, 8, 10, 14, 3, 11}, 3)});
  t.OnDisconnect(0, now);
  Frame back = Login("ann", "t-ann", true);
  // The reconnect brings back the echo token the table sent this connection.
  const Frame last = out.sent[0].back();
  t.OnFrame(4, WithEcho(back, EchoOf(last)), now += 1000);
  ASSERT_EQ(t.SeatOfConn(4), 0);
  t.Tick(now += 14000);
  t.OnFrame(4, KeepAliveMsg{}.Encode(), now);  // the client's keep-alive runs until the next deal
  t.Tick(now += 14000);
  EXPECT_EQ(t.HandOf(0).size(), 6u) << "the plain play of a seat out of time";
}

}  // namespace
}  // namespace tarvo::server
