#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "client/desktop_ports.h"

namespace tarvo {
namespace {

// Real Qt timers: what a person's table does between ticks.
class DesktopTimersTest : public ::testing::Test {
 protected:
  DesktopTimersTest() {
    timers.onTick = [this] { ++ticks; };
  }
  void RunFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // Events run until the tick count reaches n, for two seconds at most: a
  // busy machine may be late, never early.
  void RunUntilTicks(int n) {
    QElapsedTimer clock;
    clock.start();
    while (ticks < n && clock.elapsed() < 2000) RunFor(10);
  }

  DesktopTimers timers;
  int ticks = 0;
};

TEST_F(DesktopTimersTest, AnOnTickBeatsEveryFiftyMilliseconds) {
  QElapsedTimer clock;
  clock.start();
  timers.SetTickTimer(true);
  RunUntilTicks(4);
  EXPECT_EQ(ticks, 4);
  EXPECT_GE(clock.elapsed(), 4 * 50 - 10);  // never faster than the beat
}

TEST_F(DesktopTimersTest, ATickSwitchedOffInsideItselfRunsNoMoreUntilSwitchedOn) {
  timers.onTick = [this] {
    ++ticks;
    timers.SetTickTimer(false);
    timers.WakeTick();  // a task switched on while the tick is off
  };
  timers.SetTickTimer(true);
  RunFor(300);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(timers.tick.isActive());  // the timer itself stopped too
  timers.SetTickTimer(true);
  RunUntilTicks(2);
  EXPECT_EQ(ticks, 2);
}

TEST_F(DesktopTimersTest, ARestingTickSleepsUntilWoken) {
  timers.SetTickTimer(true);
  timers.RestTick();
  RunFor(300);
  EXPECT_EQ(ticks, 0);
  timers.WakeTick();
  RunUntilTicks(1);
  EXPECT_EQ(ticks, 1);
}

TEST_F(DesktopTimersTest, AnOffTickIsNotStartedByAWake) {
  timers.SetTickTimer(true);
  timers.SetTickTimer(false);
  timers.RestTick();
  timers.WakeTick();
  RunFor(300);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace tarvo
