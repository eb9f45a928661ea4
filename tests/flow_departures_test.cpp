// Players leaving, coins running out, the table closed, and the ways out of
// a table, with real frames through the dispatcher.

#include <cstdio>
#include <fstream>

#include "flow_fixture.h"

namespace tarvo {
namespace {

using testing::FlowTable;

// The departure clock is fixed at 9:05:07, so each message line ends in the stamp "9:5:7".
class Departure : public ::testing::Test {
 protected:
  Departure() {
    f.flow.Departed().clock = [] {
      std::tm t{};
      t.tm_hour = 9;
      t.tm_min = 5;
      t.tm_sec = 7;
      return t;
    };
  }
  // Seats everyone around local seat mask 1 with nicknames A (left), B (top), D (right).
  void SeatAround1() {
    f.SeatAll(1);
    const char* nicks[4] = {"me-nick", "A", "B", "D"};
    for (int v = 0; v < 4; ++v) f.state.PlayerInfo.info[v].nickname = nicks[v];
  }
  // present is a mask of the seats still at the table; the seats whose bits are clear are the ones
  // leaving.
  DepartureMsg Kind(uint8_t kind, uint8_t present) {
    DepartureMsg m;
    m.kind = kind;
    m.present = present;
    return m;
  }
  // Departure lines go to the upper message list.
  const std::vector<std::string>& Line0() { return f.s.At(MessageList::Upper).items; }
  const OtherExitDialog& GameOver() { return f.windows.models.otherExit; }

  FlowTable f;
};

TEST_F(Departure, OneSeatLeftIsClearedAndTheGameOverNoticeNamesIt) {
  SeatAround1();
  f.Deal("3 4 5 6 7 8 9 10 J Q K A 2");
  const int pumpedBefore = f.timers.pumped;
  // 0x0B lacks only bit 4, so one seat leaves.
  f.Feed(Kind(1, 0x0B));  // seat mask 4 left: view 2 around local seat 1
  EXPECT_EQ(Line0(), std::vector<std::string>{"B退出了游戏！ 9:5:7"});
  EXPECT_TRUE(f.state.Seats[2].playerName.empty());
  EXPECT_TRUE(f.s.At(Ui::Nickname, 2).caption.empty());
  EXPECT_EQ(f.s.At(Ui::Avatar, 2).picture, 0);
  EXPECT_FALSE(f.s.At(Ui::ReadyMark, 2).visible);
  EXPECT_EQ(f.state.PlayerInfo.SeatedCount, 3);
  EXPECT_FALSE(f.state.HandInProgress);
  EXPECT_TRUE(f.windows.models.ranking.visible);
  // The flow waits kDepartureWaitMs once before the notice appears.
  EXPECT_EQ(f.timers.pumped - pumpedBefore, kDepartureWaitMs);
  EXPECT_TRUE(GameOver().visible);
  EXPECT_EQ(GameOver().text, "玩家B退出了游戏！游戏结束！");
  EXPECT_TRUE(f.state.PlayerInfo.info[2].nickname.empty());
  // The others stay seated; the user decides in the notice.
  EXPECT_EQ(f.state.Seats[1].playerName, "left");
  EXPECT_EQ(f.lobby.restores, 0);
}

TEST_F(Departure, NothingHappensWhileAllFourArePresentOrForOtherKinds) {
  SeatAround1();
  // 0x0F has all four bits set, and kinds 0 and 2 are ignored even though bits are clear. Only
  // kind 1 leads to departures here.
  for (const DepartureMsg& m : {Kind(1, 0x0F), Kind(0, 0x03), Kind(2, 0x03)}) {
    f.Feed(m);
    EXPECT_EQ(f.state.PlayerInfo.SeatedCount, 4);
    EXPECT_FALSE(GameOver().visible);
  }
}

TEST_F(Departure, TheLocalSeatRemovedEndsTheProgram) {
  SeatAround1();
  // 0x0E lacks bit 1, which is the local seat.
  f.Feed(Kind(1, 0x0E));
  EXPECT_EQ(f.process.terminations, 1);
  EXPECT_GE(f.socket.closes, 1);
}

// Several seats in one departure: each is cleared, with a line of its own, and
// the hand ends on the client.
TEST_F(Departure, SeveralSeatsLeftAreEachClearedAndTheNoticeNamesThemAll) {
  SeatAround1();
  f.Deal("3 4 5 6 7 8 9 10 J Q K A 2");
  const int pumpedBefore = f.timers.pumped;
  // 0x09 is binary 1001, so bits 2 and 4 are clear.
  f.Feed(Kind(1, 0x09));  // masks 2 and 4 left: A (left) and B (top)
  EXPECT_EQ(Line0(), (std::vector<std::string>{"A退出了游戏！ 9:5:7", "B退出了游戏！ 9:5:7"}));
  for (int v : {1, 2}) {
    EXPECT_TRUE(f.state.Seats[v].playerName.empty()) << v;
    EXPECT_TRUE(f.s.At(Ui::Nickname, v).caption.empty()) << v;
    EXPECT_EQ(f.s.At(Ui::Avatar, v).picture, 0) << v;
    EXPECT_TRUE(f.state.PlayerInfo.info[v].nickname.empty()) << v;
  }
  EXPECT_EQ(f.state.Seats[3].playerName, "right");
  EXPECT_EQ(f.state.PlayerInfo.SeatedCount, 2);
  EXPECT_FALSE(f.state.HandInProgress);
  EXPECT_EQ(f.timers.pumped - pumpedBefore, kDepartureWaitMs) << "one wait for all";
  EXPECT_TRUE(GameOver().visible);
  // The names are joined with a full-width comma in view order.
  EXPECT_EQ(GameOver().text, "玩家A，B退出了游戏！游戏结束！");
  EXPECT_EQ(f.process.terminations, 0);
}

TEST_F(Departure, SeveralSeatsLeftWithTheLocalOneEndTheProgram) {
  SeatAround1();
  // 0x0A is binary 1010, so bits 1 and 4 are clear. The program ends before any notice is shown.
  f.Feed(Kind(1, 0x0A));  // masks 1 and 4 left: the local seat and B
  EXPECT_EQ(f.process.terminations, 1);
  EXPECT_GE(f.socket.closes, 1);
  EXPECT_FALSE(GameOver().visible);
}

TEST_F(Departure, CoinShortageTexts) {
  struct Case {
    uint8_t present;
    const char* line;
    const char* notice;
  } cases[] = {
      // A (mask 2) and B (mask 4) short, not the local seat (mask 1).
      {0x09, "玩家A，B金币不够，退出游戏！", "A，B的金币不够，退出游戏！游戏结束！"},
      // The local player "me" too.
      {0x08, "玩家A，B，me金币不够，退出游戏！", "A，B以及您的金币不够，退出游戏！游戏结束！"},
      // Only the local player.
      {0x0E, "玩家，me金币不够，退出游戏！", "您的金币不够，退出游戏！游戏结束！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    FlowTable t;
    t.SeatAll(1);
    const char* nicks[4] = {"me-nick", "A", "B", "D"};
    for (int v = 0; v < 4; ++v) t.state.PlayerInfo.info[v].nickname = nicks[v];
    DepartureMsg m;
    m.kind = 3;
    m.present = c.present;
    t.Feed(m);
    EXPECT_EQ(t.windows.models.otherExit.text, c.notice);
    EXPECT_TRUE(t.windows.models.otherExit.visible) << "the notice outlives the teardown";
    // A coin shortage tears the table down: it restores the lobby once, closes the socket and
    // empties every seat, while the notice stays up.
    EXPECT_EQ(t.lobby.restores, 1);
    EXPECT_GE(t.socket.closes, 1);
    EXPECT_FALSE(t.state.HandInProgress);
    for (int v = 0; v < 4; ++v) EXPECT_TRUE(t.state.Seats[v].playerName.empty());
  }
}

TEST_F(Departure, AUserLeftByAccount) {
  SeatAround1();
  UserLeftMsg m;
  // The account "top" belongs to the top seat, B at view 2. An account seated nowhere changes
  // nothing, so three remain.
  m.account = "top";
  f.Feed(m);
  EXPECT_EQ(Line0(), std::vector<std::string>{"B退出了游戏 9:5:7"});
  EXPECT_TRUE(f.state.Seats[2].playerName.empty());
  EXPECT_TRUE(f.state.PlayerInfo.info[2].nickname.empty());
  EXPECT_EQ(f.process.terminations, 0);
  m.account = "nobody";
  f.Feed(m);
  EXPECT_EQ(f.state.PlayerInfo.SeatedCount, 3);
}

TEST_F(Departure, TheLocalAccountLeavingEndsTheProgramWithoutAMessage) {
  SeatAround1();
  UserLeftMsg m;
  m.account = f.state.Seats[0].playerName;
  f.Feed(m);
  EXPECT_EQ(f.process.terminations, 1);
  EXPECT_TRUE(f.notifier.notices.empty());
}

TEST_F(Departure, SpectatorsEndWhenAUserLeaves) {
  SeatAround1();
  // While spectating, any user leaving ends the program after the spectating-ends notice.
  f.state.Spectating = true;
  UserLeftMsg m;
  m.account = "left";
  f.Feed(m);
  EXPECT_EQ(f.notifier.notices, std::vector<std::string>{kSpectatingEndsLine});
  EXPECT_EQ(f.process.terminations, 1);
}

TEST_F(Departure, TableClosedShowsTheServersTextAndGoesBackToTheLobby) {
  SeatAround1();
  f.Deal("3 4 5 6 7 8 9 10 J Q K A 2");
  TableClosedMsg m;
  m.text = "本桌已关闭，欢迎再来！";
  f.Feed(m);
  // The server's text is shown verbatim as the notice.
  EXPECT_EQ(GameOver().text, m.text);
  EXPECT_TRUE(GameOver().visible);
  EXPECT_EQ(f.lobby.restores, 1);
  EXPECT_FALSE(f.state.HandInProgress);
  EXPECT_EQ(f.HandCount(), 0);
  EXPECT_EQ(f.VisibleCards(Ui::CardsAtView0), 0);
}

TEST(TimeStamps, HoursMinutesAndSecondsWithoutLeadingZeros) {
  std::tm t{};
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  // Fields are printed without zero padding, so 9:05:07 reads 9:5:7.
  EXPECT_EQ(TimeStamp(t), "9:5:7");
  t.tm_hour = 23;
  t.tm_min = 59;
  t.tm_sec = 10;
  EXPECT_EQ(TimeStamp(t), "23:59:10");
}

// ---- Leaving ----

TEST(Leaving, ConfirmingSendsTheLeaveFrameWhenConnectedThenHandsOverToTheLobby) {
  // The leave frame goes out only when connected, but the return to the lobby and the clearing of
  // seats, scores and ranking happen either way.
  for (bool connected : {true, false}) {
    SCOPED_TRACE(connected);
    FlowTable f;
    f.SeatAll();
    f.Deal("3 4 5 6 7 8 9 10 J Q K A 2");
    int leaveFrames = 0;
    f.flow.Leave().sendLeaveNow = [&] { ++leaveFrames; };
    f.socket.connected = connected;
    // The dialog's OK is wired to ConfirmExit, so the test goes through the dialog rather than
    // calling the flow directly.
    f.windows.models.exit.onOk = [&] { f.flow.Leave().ConfirmExit(); };
    f.windows.models.exit.Toggle(true, false);
    f.windows.models.exit.Ok();
    EXPECT_EQ(leaveFrames, connected ? 1 : 0);
    EXPECT_FALSE(f.state.TableCleared);
    EXPECT_FALSE(f.windows.models.exit.visible);
    EXPECT_EQ(f.lobby.restores, 1);
    EXPECT_FALSE(f.state.HandInProgress);
    EXPECT_EQ(f.HandCount(), 0);
    for (int v = 0; v < 4; ++v) {
      EXPECT_TRUE(f.state.Seats[v].playerName.empty());
      EXPECT_TRUE(f.state.PlayerInfo.info[v].nickname.empty());
      EXPECT_TRUE(f.windows.models.score.ID[v].empty());
      EXPECT_TRUE(f.windows.models.ranking.ID[v].empty());
    }
  }
}

TEST(Leaving, WithoutALobbyTheProgramEnds) {
  FlowTable f;
  f.lobby.exists = false;
  f.flow.Leave().ConfirmExit();
  EXPECT_EQ(f.process.terminations, 1);
}

TEST(Leaving, TheTeardownDeletesTheRecordFileAndClearsScoresAndChat) {
  FlowTable f;
  // A record file is written in the temp directory, so the test can show that the teardown deletes
  // it.
  const std::string path = ::testing::TempDir() + "/leaving-info.lz";
  std::ofstream(path) << "[juNum:1]\ncount( 0 )=1\n";
  f.flow.Context().recordFile = path;
  f.state.TableScore = {120, -40, -40, -40};
  f.windows.models.ranking.Num = {"1"};
  f.windows.models.ranking.sunScore = {"120", "-40", "-40", "-40"};
  f.flow.History().Add("left说道： hello");
  f.flow.LeaveToLobby();
  EXPECT_TRUE(f.flow.History().lines.empty());
  EXPECT_FALSE(std::ifstream(path).good());
  EXPECT_EQ(f.state.TableScore, (std::array<double, 4>{}));
  EXPECT_TRUE(f.windows.models.ranking.Num.empty());
  for (const auto& total : f.windows.models.ranking.sunScore) EXPECT_TRUE(total.empty());
  EXPECT_EQ(f.state.GameCount, 0);
}

TEST(Leaving, TheGameOverNoticeCancelledLeavesTheTableAsItIs) {
  FlowTable f;
  f.SeatAll();
  OtherExitDialog& notice = f.windows.models.otherExit;
  notice.onOk = [&] { f.flow.Leave().ConfirmOtherExit(); };
  notice.Show("玩家B退出了游戏！游戏结束！");
  // Cancel hides the notice but keeps the table. Only OK confirms, restoring the lobby and
  // clearing the seats.
  notice.Cancel();
  EXPECT_FALSE(notice.visible);
  EXPECT_EQ(f.lobby.restores, 0);
  EXPECT_EQ(f.state.Seats[1].playerName, "left");
  notice.Show("玩家B退出了游戏！游戏结束！");
  notice.Ok();
  EXPECT_FALSE(notice.visible);
  EXPECT_EQ(f.lobby.restores, 1);
  EXPECT_TRUE(f.state.Seats[1].playerName.empty());
}

}  // namespace
}  // namespace tarvo
