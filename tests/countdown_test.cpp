// The one countdown of the table, counted by the tick loop: the turn and
// ready countdowns' seconds, their colour and warning, their ends; and the
// game flow's own starts and stops of it.

#include "flow/countdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/flow_context.h"
#include "flow_fixture.h"
#include "tests/link_rig.h"

namespace tarvo {
namespace {

using testing::Shown;

// The countdown on the link rig's tick loop, showing itself on the rig's
// recording table; the ends of its countdowns are noted there too.
class CountdownTest : public ::testing::Test, public testing::LinkRig<> {
 protected:
  CountdownTest() {
    LayOutTable(1024, 768, s, l, t);  // the clock stands somewhere
    state.Seats[0].seatMask = 4;
    table.onCountdownTick = [this] { context.countdown.Tick(); };
    context.countdown.onTurnTimeUp = [this] { table.calls.push_back("TurnTimeUp"); };
    context.countdown.onReadyTimeUp = [this] { table.calls.push_back("ReadyTimeUp"); };
  }

  void Ticks(int n) {
    for (int i = 0; i < n; ++i) loop.Tick();
  }
  void StartTurnCountdown(int seconds) {
    state.LoggedIn = true;
    state.MustPlay = true;
    state.MayPlay = true;
    state.Countdown = static_cast<int16_t>(seconds);
    state.TurnSeconds = 30;
    tasks.SwitchOn(Task::Turn);
  }

  Surface s;
  TableLayout l;
  PictureTables t;
  testing::FakeFlowWindows windows;
  FlowContext context{
      state, tasks, link, s, l, t, FlowPorts{table, lobby, timers, notifier, windows, table}, {}};
};

TEST_F(CountdownTest, TurnCountdownFromThreeWarnsInRedAndActsOnTheFourthSecond) {
  StartTurnCountdown(3);
  Ticks(19);
  EXPECT_TRUE(table.countdowns.empty());
  loop.Tick();
  EXPECT_EQ(table.countdowns, (std::vector<Shown>{{2, true}}));
  Ticks(40);
  EXPECT_EQ(table.countdowns, (std::vector<Shown>{{2, true}, {1, true}, {0, true}}));
  EXPECT_EQ(table.Count("Warning"), 3);
  EXPECT_TRUE(link.SendRing().Waiting() == 0);
  Ticks(19);
  EXPECT_TRUE(tasks.On(Task::Turn));
  EXPECT_EQ(table.Count("TurnTimeUp"), 0);
  loop.Tick();  // the fourth second: the game flow decides what time-up means
  EXPECT_EQ(table.Count("TurnTimeUp"), 1);
  EXPECT_FALSE(tasks.On(Task::Turn));
  Ticks(40);
  EXPECT_EQ(table.Count("TurnTimeUp"), 1);
}

TEST_F(CountdownTest, CountdownAboveFiveIsGreenAndSilent) {
  StartTurnCountdown(7);
  Ticks(40);
  EXPECT_EQ(table.countdowns, (std::vector<Shown>{{6, false}, {5, true}}));
  EXPECT_EQ(table.Count("Warning"), 1);
}

TEST_F(CountdownTest, TurnCountdownWaitsForTheLogin) {
  StartTurnCountdown(3);
  state.LoggedIn = false;
  Ticks(25);
  EXPECT_TRUE(table.countdowns.empty());
  state.LoggedIn = true;  // the counter kept counting, so the next tick runs
  loop.Tick();
  EXPECT_EQ(table.countdowns, (std::vector<Shown>{{2, true}}));
}

TEST_F(CountdownTest, ReadyCountdownRunsOutOnceThenStops) {
  state.LoggedIn = true;
  state.Countdown = 2;
  tasks.SwitchOn(Task::Ready);
  Ticks(40);
  EXPECT_EQ(table.countdowns, (std::vector<Shown>{{1, true}, {0, true}}));
  EXPECT_EQ(table.Count("Warning"), 0);
  loop.Tick();  // not yet a period
  EXPECT_EQ(table.Count("ReadyTimeUp"), 0);
  Ticks(19);
  EXPECT_EQ(table.Count("ReadyTimeUp"), 1);
  EXPECT_FALSE(tasks.On(Task::Ready));
  Ticks(40);
  EXPECT_EQ(table.Count("ReadyTimeUp"), 1);
}

TEST_F(CountdownTest, ReadyCountdownWaitsForTheLogin) {
  state.Countdown = 0;
  tasks.SwitchOn(Task::Ready);
  Ticks(40);
  EXPECT_EQ(table.Count("ReadyTimeUp"), 0);
  state.LoggedIn = true;
  Ticks(20);
  EXPECT_EQ(table.Count("ReadyTimeUp"), 1);
}

// The end of a hand stops the turn countdown, counting afresh, and takes the
// clock away; a spectator gets no ready countdown in its place.
TEST(CountdownAtTheTable, TheEndOfAHandStopsTheTurnCountdown) {
  testing::FlowTable f;
  f.SeatAll();
  f.Deal("3 5 6 7 9 9 J K 2");
  f.LocalTurn(3, kPhaseTurn, "5", kSingle);
  ASSERT_TRUE(f.tasks.On(Task::Turn));
  ASSERT_TRUE(f.s.At(Ui::CountdownDigits).visible);
  f.tasks.CountTick();
  f.state.Spectating = true;
  SettlementMsg end;
  for (int v = 0; v < 4; ++v) end.blocks[SeatIndexOf(f.Mask(v))].seatMask = f.Mask(v);
  f.Feed(end);
  EXPECT_FALSE(f.tasks.On(Task::Turn));
  EXPECT_EQ(f.tasks.Counter(Task::Turn), 0);
  EXPECT_FALSE(f.s.At(Ui::CountdownDigits).visible);
  EXPECT_FALSE(f.s.At(Ui::CountdownBox).visible);
}

// The lobby asked for a fresh connection: the start button shows start again,
// unlocked, and the clock goes.
TEST(CountdownAtTheTable, AFreshConnectionShowsStartAndHidesTheClock) {
  testing::FlowTable f;
  f.SeatAll();
  f.Deal("3 5 6 7 9 9 J K 2");
  f.LocalTurn(3, kPhaseTurn, "5", kSingle);
  f.view.ShowContinueOnStart();
  ASSERT_TRUE(f.s.At(Ui::CountdownDigits).visible);
  f.flow.FreshConnection();
  EXPECT_EQ(f.s.At(Menu::Start).picture, f.t.MenuButtonIds[4]);
  EXPECT_FALSE(f.l.buttons.menuLock[Menu::Start]);
  EXPECT_FALSE(f.s.At(Ui::CountdownDigits).visible);
  EXPECT_FALSE(f.s.At(Ui::CountdownBox).visible);
}

}  // namespace
}  // namespace tarvo
