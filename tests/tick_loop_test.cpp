#include "protocol/tick_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "protocol/messages.h"
#include "tests/link_rig.h"

namespace tarvo {
namespace {

class TickLoopTest : public ::testing::Test, public testing::LinkRig<> {
 public:
  TickLoopTest() { state.Seats[0].seatMask = 4; }

  void Ticks(int n) {
    for (int i = 0; i < n; ++i) loop.Tick();
  }
  void Arrive(const std::vector<Frame>& frames) {
    std::vector<uint8_t> bytes;
    for (const auto& f : frames) bytes.insert(bytes.end(), f.begin(), f.end());
    link.OnDataArrival(bytes);
  }
  // Sends everything queued and returns what went out.
  std::vector<Frame> Drain() {
    socket.sent.clear();
    Ticks(2);
    return socket.sent;
  }
};

TEST_F(TickLoopTest, TickTimerIsOffDuringTheTickAndOnAfterIt) {
  struct Probe : testing::FakeSocket {
    testing::FakeTimers* timers = nullptr;
    bool timerOnDuringWait = true;
    bool WaitUntilConnected() override {
      timerOnDuringWait = timers->tick;
      return true;
    }
  };
  testing::LinkRig<Probe> probed;
  probed.socket.timers = &probed.timers;
  probed.timers.tick = true;
  probed.tasks.SwitchOn(Task::Login);
  for (int i = 0; i < 4; ++i) probed.loop.Tick();
  EXPECT_FALSE(probed.socket.timerOnDuringWait);
  EXPECT_TRUE(probed.timers.tick);
}

TEST_F(TickLoopTest, ThreeQueuedFramesLeaveOnThreeConsecutiveTicks) {
  for (uint8_t i = 1; i <= 3; ++i) {
    Frame f = KeepAliveMsg{4}.Encode();
    f[20] = i;
    link.SendFrame(f);
  }
  for (int t = 1; t <= 3; ++t) {
    loop.Tick();
    ASSERT_EQ(socket.sent.size(), static_cast<size_t>(t));
    EXPECT_EQ(socket.sent.back()[20], t);
    EXPECT_TRUE(tasks.On(Task::Send));
  }
  loop.Tick();
  EXPECT_EQ(socket.sent.size(), 3u);
  EXPECT_FALSE(tasks.On(Task::Send));
}

TEST_F(TickLoopTest, FrameTakenWhileDisconnectedIsDropped) {
  socket.connected = false;
  link.SendFrame(KeepAliveMsg{4}.Encode());
  loop.Tick();
  socket.connected = true;
  Ticks(3);
  EXPECT_TRUE(socket.sent.empty());
  EXPECT_EQ(link.SendRing().Waiting(), 0u);
}

TEST_F(TickLoopTest, TwoFramesArrivingTogetherAreDispatchedOneTickApart) {
  Arrive({testing::FrameWith(20), testing::FrameWith(23)});
  loop.Tick();
  EXPECT_TRUE(dispatcher.frames.empty());
  loop.Tick();
  ASSERT_EQ(dispatcher.frames.size(), 1u);
  EXPECT_EQ(dispatcher.frames[0][kCommandOffset], 20);
  loop.Tick();
  ASSERT_EQ(dispatcher.frames.size(), 2u);
  EXPECT_EQ(dispatcher.frames[1][kCommandOffset], 23);
  Ticks(4);
  EXPECT_EQ(dispatcher.frames.size(), 2u);
}

TEST_F(TickLoopTest, SingleFrameAtAnIdleLinkIsDispatchedTwoTicksAfterItArrived) {
  const Frame f = testing::FrameWith(6, 7, 9);
  link.OnDataArrival(f);
  loop.Tick();
  EXPECT_TRUE(dispatcher.frames.empty());
  loop.Tick();
  ASSERT_EQ(dispatcher.frames.size(), 1u);
  EXPECT_EQ(dispatcher.frames[0], f);
  EXPECT_EQ((EchoToken{7, 9}), link.Echo);  // taken before dispatch
}

// The rest of a frame arriving while the receive task runs does not restart
// its countdown: the frame goes on the task's next turn.
TEST_F(TickLoopTest, FrameCompletedWhileTheReceiveTaskRunsGoesOnItsNextTurn) {
  const Frame f = testing::FrameWith(6, 7, 9);
  link.OnDataArrival(std::span<const uint8_t>(f.data(), 200));
  Ticks(3);  // a turn without a whole frame on the second tick
  EXPECT_TRUE(dispatcher.frames.empty());
  link.OnDataArrival(std::span<const uint8_t>(f.data() + 200, 72));
  loop.Tick();
  ASSERT_EQ(dispatcher.frames.size(), 1u);
  EXPECT_EQ(dispatcher.frames[0], f);
}

// A peer writing one frame per read, once per tick (20 frames a second), for
// a minute: the reads must not hold the receive turn back.
TEST_F(TickLoopTest, FramesArrivingOncePerTickAreAllDispatchedInOrder) {
  constexpr int kMinute = 20 * 60;
  auto numbered = [](int i) {
    return testing::FrameWith(6, static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8));
  };
  size_t mostWaiting = 0;
  for (int i = 0; i < kMinute; ++i) {
    Arrive({numbered(i)});
    mostWaiting = std::max(mostWaiting, link.RecvRing().Waiting());
    const size_t before = dispatcher.frames.size();
    loop.Tick();
    ASSERT_LE(dispatcher.frames.size(), before + 1) << "tick " << i;  // one frame a turn
  }
  Ticks(2);
  ASSERT_EQ(dispatcher.frames.size(), static_cast<size_t>(kMinute));
  for (int i = 0; i < kMinute; ++i) ASSERT_EQ(dispatcher.frames[i], numbered(i)) << i;
  EXPECT_LE(mostWaiting, 2 * kFrameSize);  // the backlog does not grow
  EXPECT_EQ(process.terminations, 0);
  EXPECT_EQ(lobby.restores, 0);
}

Frame Numbered(int i) {
  return testing::FrameWith(6, static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8));
}

// A seat chatting 40 lines a second, two frames a tick, for a minute: taken
// as they come, in order, never far behind, and the table goes on.
TEST_F(TickLoopTest, FramesArrivingTwiceAsFastAsTheTickAreTakenInOrderAndKeptUpWith) {
  constexpr int kMinute = 20 * 60;
  size_t mostWaiting = 0;
  for (int i = 0; i < kMinute; ++i) {
    Arrive({Numbered(2 * i), Numbered(2 * i + 1)});
    mostWaiting = std::max(mostWaiting, link.RecvRing().Waiting() / kFrameSize);
    loop.Tick();
  }
  Ticks(20);
  ASSERT_EQ(dispatcher.frames.size(), static_cast<size_t>(2 * kMinute));
  for (int i = 0; i < 2 * kMinute; ++i) ASSERT_EQ(dispatcher.frames[i], Numbered(i)) << i;
  EXPECT_LE(mostWaiting, 20u);  // half a second of this flood at most
  EXPECT_EQ(process.terminations, 0);
}

// Frames that waited through a long handler (a deal lays its cards for 3 s)
// are worked off several a turn, in order, but never more than the bound in
// one turn, so that the window paints between them.
TEST_F(TickLoopTest, ABacklogIsWorkedOffSeveralFramesATurnWithinABound) {
  for (const int backlog : {3, 60, 600}) {
    SCOPED_TRACE(backlog);
    dispatcher.frames.clear();
    std::vector<Frame> frames;
    for (int i = 0; i < backlog; ++i) frames.push_back(Numbered(i));
    Arrive(frames);
    size_t mostInATick = 0;
    int ticks = 0;
    for (; dispatcher.frames.size() < frames.size() && ticks < 1000; ++ticks) {
      const size_t before = dispatcher.frames.size();
      loop.Tick();
      mostInATick = std::max(mostInATick, dispatcher.frames.size() - before);
    }
    ASSERT_EQ(dispatcher.frames, frames);
    EXPECT_LE(mostInATick, kMostFramesPerTurn);
    // A few frames go one a tick; a backlog goes faster than one a tick.
    if (backlog < 4)
      EXPECT_EQ(mostInATick, 1u);
    else
      EXPECT_LT(ticks, backlog / 2) << "worked off no faster than one frame a tick";
  }
}

// A frame that leaves the table switches the receive task off: the frames
// behind it wait, even in a turn that works off a backlog.
TEST_F(TickLoopTest, AFrameThatLeavesTheTableEndsTheTurn) {
  struct Leaving : FrameSink {
    TickTasks* tasks = nullptr;
    void Dispatch(const Frame&) override { tasks->AllOff(); }
  } leaving;
  leaving.tasks = &tasks;
  dispatcher.next = &leaving;
  std::vector<Frame> frames;
  for (int i = 0; i < 100; ++i) frames.push_back(Numbered(i));
  Arrive(frames);
  Ticks(2);
  EXPECT_EQ(dispatcher.frames.size(), 1u);
  EXPECT_EQ(link.RecvRing().Waiting(), 99 * kFrameSize);
}

// One byte per read, once per tick: each frame is dispatched as soon as its
// last byte is in, and the silence count runs while the bytes trickle.
TEST_F(TickLoopTest, PeerTricklingBytesIsStillDispatchedAndSilenceStillCounts) {
  state.HandInProgress = true;
  const std::vector<Frame> stream{testing::FrameWith(6, 1), testing::FrameWith(20, 2),
                                  testing::FrameWith(6, 3)};
  for (size_t n = 0; n < stream.size(); ++n) {
    const Frame& f = stream[n];
    int mostSilence = 0;
    for (size_t k = 0; k < kFrameSize; ++k) {
      ASSERT_EQ(dispatcher.frames.size(), n) << "byte " << k;  // not before its last byte
      link.OnDataArrival(std::span<const uint8_t>(&f[k], 1));
      mostSilence = std::max(mostSilence, static_cast<int>(state.SilenceTicks));
      loop.Tick();
    }
    if (dispatcher.frames.size() == n) loop.Tick();  // the second tick after the last byte
    ASSERT_EQ(dispatcher.frames.size(), n + 1);
    EXPECT_EQ(dispatcher.frames.back(), f);
    // A receive turn every two ticks counted the silence while the bytes came.
    EXPECT_GE(mostSilence, static_cast<int>(kFrameSize) / 2 - 2);
    EXPECT_EQ(state.SilenceTicks, 0);
  }
}

TEST_F(TickLoopTest, SilenceLimitIsReachedWhileAPeerTricklesBytes) {
  state.HandInProgress = true;
  state.SilenceTicks = kSilenceLimit - 10;
  const Frame f = testing::FrameWith(6);
  for (size_t k = 0; k < 40; ++k) {  // far from a whole frame
    link.OnDataArrival(std::span<const uint8_t>(&f[k], 1));
    loop.Tick();
  }
  EXPECT_TRUE(dispatcher.frames.empty());
  EXPECT_EQ(table.sysmsg[0], (std::vector<std::string>{kLostConnectionLine}));
  EXPECT_EQ(table.calls, std::vector<std::string>{"LeaveToLobby"});
}

TEST_F(TickLoopTest, LeaveFrameHandsTheScreenBackToTheLobby) {
  struct Case {
    bool ready;
    bool lobbyExists;
    int minimized, restores, terminations;
  } cases[] = {
      {false, true, 1, 1, 0},   // leaving: table minimised, lobby restored
      {true, true, 0, 0, 0},    // ready: nothing happens
      {false, false, 0, 0, 1},  // leaving without a lobby ends the program
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ready) * 10 + c.lobbyExists);
    table.calls.clear();
    lobby = {};
    process = {};
    lobby.exists = c.lobbyExists;
    link.SendFrame(ReadyMsg{4, c.ready}.Encode());
    loop.Tick();
    EXPECT_EQ(table.Count("MinimizeTable"), c.minimized);
    EXPECT_EQ(lobby.restores, c.restores);
    EXPECT_EQ(process.terminations, c.terminations);
  }
}

TEST_F(TickLoopTest, LoginTurnSendsTheLoginFrameAfterTheSocketConnects) {
  Frame login = MakeFrame(3, 0);
  login[16] = 'u';
  loop.SetLoginFrame(login);
  socket.connected = false;
  tasks.SwitchOn(Task::Login);
  Ticks(3);
  EXPECT_TRUE(lobby.posted.empty());
  loop.Tick();
  EXPECT_EQ(lobby.posted, (std::vector<uint32_t>{22, 771}));
  ASSERT_EQ(socket.sent.size(), 1u);
  EXPECT_EQ(socket.sent[0], login);
  EXPECT_EQ(link.SendRing().Waiting(), 0u);  // straight to the socket
  EXPECT_TRUE(state.LoginPending);
  EXPECT_FALSE(tasks.On(Task::Login));
  EXPECT_TRUE(tasks.On(Task::LinkWatch));
}

TEST_F(TickLoopTest, LoginWaitThatGivesUpSendsNothing) {
  loop.SetLoginFrame(MakeFrame(3, 0));
  socket.connected = false;
  socket.connectsDuringWait = false;
  tasks.SwitchOn(Task::Login);
  Ticks(4);
  EXPECT_EQ(lobby.posted, (std::vector<uint32_t>{22}));
  EXPECT_TRUE(socket.sent.empty());
  EXPECT_FALSE(state.LoginPending);
  EXPECT_EQ(table.Count("ConnectGaveUp"), 1);
  EXPECT_FALSE(tasks.On(Task::Login));
  EXPECT_FALSE(tasks.On(Task::LinkWatch));
}

TEST_F(TickLoopTest, ChatButtonBlinksEightStepsThenStaysNormal) {
  state.BlinkCount = kBlinkSteps;
  tasks.SwitchOn(Task::Blink);
  Ticks(8 * 9);
  EXPECT_EQ(table.chatButton,
            (std::vector<bool>{true, false, true, false, true, false, true, false, false}));
  EXPECT_FALSE(tasks.On(Task::Blink));
}

TEST_F(TickLoopTest, LinkWatch) {
  struct Case {
    const char* name;
    bool lobbyExists, hand, loggedIn;
    std::vector<std::string> calls;
    int terminations;
    bool reconnect;
  } cases[] = {
      {"no lobby: the program ends", false, true, true, {}, 1, false},
      {"no hand: back to the lobby", true, false, true, {"LeaveToLobby"}, 0, false},
      {"hand in progress: reconnect", true, true, true, {"LoadReconnectWindow"}, 0, true},
      // The link dropped before a (reconnect) login was answered: the attempts
      // go on, the table is not left frozen.
      {"hand, login not answered: reconnect", true, true, false, {"LoadReconnectWindow"}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    table.calls.clear();
    process = {};
    timers.keepAlive = false;
    lobby.exists = c.lobbyExists;
    state.HandInProgress = c.hand;
    state.LoggedIn = c.loggedIn;
    state.TableCleared = true;
    socket.connected = false;
    tasks.SwitchOn(Task::LinkWatch);
    Ticks(2);
    EXPECT_EQ(table.calls, c.calls);
    EXPECT_EQ(process.terminations, c.terminations);
    EXPECT_EQ(timers.keepAlive, c.reconnect);
    if (c.reconnect) {
      EXPECT_FALSE(state.LoggedIn);
      EXPECT_FALSE(tasks.On(Task::LinkWatch));
    }
  }
}

TEST_F(TickLoopTest, LinkWatchIsQuietWhileConnectedAndActsOnItsNextTurnAfterADrop) {
  tasks.SwitchOn(Task::LinkWatch);
  Ticks(11);
  EXPECT_TRUE(table.calls.empty());
  EXPECT_TRUE(tasks.On(Task::LinkWatch));
  socket.connected = false;
  loop.Tick();  // the watch's turn: it was running all along
  EXPECT_EQ(table.calls, std::vector<std::string>{"LeaveToLobby"});
}

TEST_F(TickLoopTest, SilenceDuringAHandEndsTheStayAtTheTable) {
  state.HandInProgress = true;
  Arrive({testing::FrameWith(6)});
  Ticks(2);  // the frame resets the silence count
  ASSERT_EQ(dispatcher.frames.size(), 1u);
  EXPECT_EQ(state.SilenceTicks, 0);
  Ticks(2 * (kSilenceLimit - 1));
  EXPECT_EQ(state.SilenceTicks, kSilenceLimit - 1);
  EXPECT_TRUE(table.calls.empty());
  Ticks(2);
  EXPECT_EQ(state.SilenceTicks, 0);
  EXPECT_EQ(table.sysmsg[0], (std::vector<std::string>{kLostConnectionLine}));
  EXPECT_EQ(table.sysmsg[1], (std::vector<std::string>{"line two"}));
  EXPECT_EQ(table.calls, std::vector<std::string>{"LeaveToLobby"});
}

TEST_F(TickLoopTest, SilenceWithoutALobbyEndsTheProgram) {
  state.HandInProgress = true;
  state.SilenceTicks = kSilenceLimit - 1;
  lobby.exists = false;
  Arrive({testing::FrameWith(6)});
  Ticks(2);
  EXPECT_EQ(process.terminations, 1);
  EXPECT_TRUE(dispatcher.frames.empty());
  EXPECT_FALSE(timers.tick);  // the tick stops with the program
}

// A table waiting for its players: logged in, the link watched and up, the
// receive task on with nothing waiting.
struct WaitingTable {
  const char* name;
  void (*change)(TickLoopTest&);
  bool rests;
};

class TickRestTest : public TickLoopTest, public ::testing::WithParamInterface<WaitingTable> {
 protected:
  void SeatedAndIdle() {
    timers.tick = true;
    state.LoggedIn = true;
    tasks.SwitchOn(Task::LinkWatch);
    Arrive({testing::FrameWith(6)});
    Ticks(2);  // the frame is taken; the receive task stays on
    ASSERT_TRUE(tasks.On(Task::Recv));
  }
};

TEST_P(TickRestTest, RestsOnlyWhileNoTickCouldChangeAThing) {
  SeatedAndIdle();
  GetParam().change(*this);
  loop.Tick();
  EXPECT_TRUE(timers.tick);
  EXPECT_EQ(timers.resting, GetParam().rests);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickRestTest,
    ::testing::Values(
        WaitingTable{"seated_before_the_deal", [](TickLoopTest&) {}, true},
        // Silence during a hand is counted in ticks.
        WaitingTable{"a_hand_in_progress", [](TickLoopTest& t) { t.state.HandInProgress = true; },
                     false},
        WaitingTable{"a_frame_queued",
                     [](TickLoopTest& t) { t.link.SendFrame(KeepAliveMsg{4}.Encode()); }, false},
        WaitingTable{"two_frames_received",
                     [](TickLoopTest& t) {
                       t.Arrive({testing::FrameWith(6), testing::FrameWith(6)});
                     },
                     false},
        WaitingTable{"a_turn_counting_down", [](TickLoopTest& t) { t.tasks.SwitchOn(Task::Turn); },
                     false},
        WaitingTable{"the_ready_countdown", [](TickLoopTest& t) { t.tasks.SwitchOn(Task::Ready); },
                     false},
        WaitingTable{"the_chat_button_blinking",
                     [](TickLoopTest& t) {
                       t.state.BlinkCount = kBlinkSteps;
                       t.tasks.SwitchOn(Task::Blink);
                     },
                     false},
        WaitingTable{"the_link_dropped", [](TickLoopTest& t) { t.socket.connected = false; },
                     false},
        WaitingTable{"a_proxy_answer_awaited", [](TickLoopTest& t) { t.link.DirectData = false; },
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickLoopTest, ATaskSwitchedOnWakesARestingTickThatThenRunsIt) {
  timers.tick = true;
  state.LoggedIn = true;
  loop.Tick();
  ASSERT_TRUE(timers.resting);
  loop.KeepAliveTick();  // queues a frame: the send task goes on
  EXPECT_FALSE(timers.resting);
  loop.Tick();
  EXPECT_EQ(socket.sent.size(), 1u);
}

TEST_F(TickLoopTest, KeepAliveCarriesSeatMaskAndEchoToken) {
  link.Echo = {5, 6};
  loop.KeepAliveTick();
  auto out = Drain();
  ASSERT_EQ(out.size(), 1u);
  Frame expected = KeepAliveMsg{4}.Encode();
  expected[kEchoOffset] = 5;
  expected[kEchoOffset + 1] = 6;
  EXPECT_EQ(out[0], expected);
}

}  // namespace
}  // namespace tarvo
