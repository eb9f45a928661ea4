// The turn alert over the real turn handler: a seated, dealt table whose turn
// frames go through the frame codec to the turn flow, with the alert
// listening to the table's events and a desktop that is in front or not.

#include "flow/turn_alert.h"

#include "common/virtual_keys.h"
#include "flow/table_event_fan.h"
#include "flow_fixture.h"

namespace tarvo {
namespace {

using testing::FlowTable;
using testing::Turn;

struct FakeDesktop : AttentionPort {
  bool inFront = false;
  std::vector<std::string> alerts;
  bool TableInFront() const override { return inFront; }
  void Alert(const std::string& text) override { alerts.push_back(text); }
};

struct AlertTable : FlowTable {
  AlertTable() {
    SeatAll();
    Deal("3 5 6 7 7 9 J K");
    listeners.Add(alert);
  }
  // A turn frame through the codec to the turn handler, heard by the alert.
  void Turns(TurnMsg m, bool redisplay = false) {
    m.redisplay = redisplay;
    turns.OnTurn(TurnMsg::Decode(m.Encode()));
  }
  void LocalTurnAfter(int by, uint8_t option = kOptionNone, uint8_t phase = kPhaseTurn) {
    Turns(Turn(Mask(by), Mask(0), phase, phase == kPhaseAnswerStep ? "7" : "", 0, option));
  }
  void OtherTurn(int by, int next) { Turns(Turn(Mask(by), Mask(next), 2)); }

  FakeDesktop desktop;
  TurnAlert alert{state, desktop};
  TableEventFan listeners;
  FlowContext heard{
      state, tasks, link, s, l, t, FlowPorts{view, lobby, timers, notifier, windows, listeners},
      [] {}};
  TurnFlow turns{heard};
};

TEST(TurnAlert, AsksOnlyWhenTheTableIsNotInFront) {
  for (bool inFront : {false, true}) {
    AlertTable f;
    f.desktop.inFront = inFront;
    f.LocalTurnAfter(3);
    EXPECT_EQ(f.desktop.alerts.size(), inFront ? 0u : 1u) << inFront;
    EXPECT_TRUE(f.state.MyTurn) << "the turn itself is unchanged";
  }
}

TEST(TurnAlert, OncePerTurnAndAgainForTheNext) {
  AlertTable f;
  f.LocalTurnAfter(3);
  ASSERT_EQ(f.desktop.alerts, std::vector<std::string>{kTurnAlertText});
  f.Turns(Turn(f.Mask(3), f.Mask(0), kPhaseTurn), true);  // shown again after a reconnect
  f.LocalTurnAfter(3);                                    // asked again without a play between
  EXPECT_EQ(f.desktop.alerts.size(), 1u);
  f.OtherTurn(0, 1);
  f.OtherTurn(1, 2);
  EXPECT_EQ(f.desktop.alerts.size(), 1u) << "other seats' turns ask nothing";
  f.OtherTurn(2, 3);
  f.LocalTurnAfter(3);
  EXPECT_EQ(f.desktop.alerts.size(), 2u) << "the next turn asks again";
  // The local seat's own answer leads a new trick: a turn of its own.
  f.Turns(Turn(f.Mask(0), f.Mask(0), kPhaseNewTrickNoButtons, "7 7", kPair));
  EXPECT_EQ(f.desktop.alerts.size(), 3u);
}

TEST(TurnAlert, ARedisplayOfATurnNotYetSeenAsks) {
  AlertTable f;
  f.OtherTurn(1, 2);
  f.Turns(Turn(f.Mask(3), f.Mask(0), kPhaseTurn), true);
  EXPECT_EQ(f.desktop.alerts.size(), 1u);
}

TEST(TurnAlert, ForkAndHookOffersToTheLocalSeatCount) {
  struct Case {
    uint8_t option, phase;
    int next;
    const char* text;  // null: no alert
  };
  for (Case c : {Case{kOptionFork, kPhaseAnswerStep, 0, kForkAlertText},
                 Case{kOptionHook, kPhaseAnswerStep, 0, kHookAlertText},
                 Case{kOptionFork, kPhaseTurn, 0, kForkAlertText},
                 Case{kOptionFork, kPhaseAnswerStep, 2, nullptr}}) {
    AlertTable f;
    f.Turns(Turn(f.Mask(3), f.Mask(c.next), c.phase, "7", kSingle, c.option));
    SCOPED_TRACE(int(c.option) * 100 + c.phase * 10 + c.next);
    if (c.text)
      EXPECT_EQ(f.desktop.alerts, std::vector<std::string>{c.text});
    else
      EXPECT_TRUE(f.desktop.alerts.empty());
  }
}

TEST(TurnAlert, NeverWhenSwitchedOffSpectatingOrLeftToAutomaticPlay) {
  struct Case {
    const char* name;
    void (*set)(AlertTable&);
  };
  for (Case c : {Case{"switched off", [](AlertTable& f) { f.alert.on = false; }},
                 Case{"spectating", [](AlertTable& f) { f.state.Spectating = true; }},
                 Case{"robot", [](AlertTable& f) { f.state.RobotMode = true; }},
                 Case{"F1", [](AlertTable& f) { f.input.OnKeyDown(kVkF1, 0); }},
                 Case{"automatic", [](AlertTable& f) { f.state.AutoOn = true; }}}) {
    AlertTable f;
    c.set(f);
    f.LocalTurnAfter(3);
    f.LocalTurnAfter(3, kOptionFork, kPhaseAnswerStep);
    EXPECT_TRUE(f.desktop.alerts.empty()) << c.name;
  }
}

}  // namespace
}  // namespace tarvo
