// The server's answers to the login and to a reconnect login, as frames
// through the dispatcher into the game flow's session replies.

#include "flow/session_replies.h"

#include <gtest/gtest.h>

#include "protocol/dispatcher.h"
#include "protocol/messages.h"
#include "session_flow.h"
#include "tests/link_rig.h"

namespace tarvo {
namespace {

class SessionRepliesTest : public ::testing::Test, public testing::LinkRig<> {
 protected:
  // Builds an encoded login reply frame. The limit of 3 and the 20 seconds are defaults, so a test
  // can vary only the result code.
  Frame LoginReply(uint8_t result, uint8_t limit = 3, uint8_t seconds = 20, const char* url = "") {
    return LoginReplyMsg{
        .result = result, .timeoutLimit = limit, .turnSeconds = seconds, .advertUrl = url}
        .Encode();
  }
  testing::FakeAdvert advert;
  // Declared after advert, and the base class is built before any member, so the ports handed to
  // the flow already refer to constructed fakes.
  testing::SessionOnlyFlow game{
      state, SessionPorts{lobby, process, timers, table, advert, notifier}, "example.org"};
  // Decodes each frame and calls the matching handler on game, which records the code and passes
  // login and reconnect replies on to its SessionReplies.
  Dispatcher d{game};
};

TEST_F(SessionRepliesTest, AcceptedLoginSetsLimitsAndShowsTheAdvert) {
  // Set first so the test can see an accepted reply clear it.
  state.LoginPending = true;
  d.Dispatch(LoginReply(1, 3, 20, "http://127.0.0.1/ad"));
  EXPECT_TRUE(state.LoggedIn);
  EXPECT_FALSE(state.LoginPending);
  EXPECT_TRUE(timers.keepAlive);
  EXPECT_EQ(state.TimeoutLimit, 3);
  EXPECT_EQ(state.TurnSeconds, 20);
  EXPECT_EQ(lobby.posted, std::vector<uint32_t>{771});
  EXPECT_EQ(table.sysmsg[0], std::vector<std::string>{kLoginOkLine});
  ASSERT_EQ(table.sysmsg[1].size(), 1u);
  EXPECT_NE(table.sysmsg[1][0].find("example.org"), std::string::npos);
  EXPECT_EQ(advert.urls, std::vector<std::string>{"http://127.0.0.1/ad"});
}

TEST_F(SessionRepliesTest, ShortTurnsShortenTheTurnTime) {
  state.ShortTurns = true;
  // The result is 1 with the default of 20 seconds. With ShortTurns the test expects 1 second, and
  // with RobotMode also set it expects 0.
  d.Dispatch(LoginReply(1));
  EXPECT_EQ(state.TurnSeconds, 1);
  state.RobotMode = true;
  d.Dispatch(LoginReply(1));
  EXPECT_EQ(state.TurnSeconds, 0);
  EXPECT_TRUE(advert.urls.empty());  // an address starting with 0 shows nothing
}

TEST_F(SessionRepliesTest, RefusedLoginTellsTheLobbyAndEnds) {
  // Both refusal codes take the same path and differ only in the system line. Lobby and process
  // are reset each round so the counts start at zero, but the table fake is not reset, so only the
  // newest line is compared.
  for (uint8_t result : {2, 7}) {
    lobby = {};
    process = {};
    d.Dispatch(LoginReply(result));
    EXPECT_EQ(lobby.posted, std::vector<uint32_t>{22});
    EXPECT_EQ(lobby.restores, 1);
    EXPECT_GE(process.terminations, 1);
    EXPECT_EQ(table.sysmsg[0].back(), result == 2 ? kStartFailedLine : kVerifyFailedLine);
  }
}

TEST_F(SessionRepliesTest, ReconnectReply) {
  // A result of 1 logs in and marks the session as reconnected. The result of 0 that follows must
  // post the refusal notice, restore the lobby once and end the process.
  d.Dispatch(ReconnectReplyMsg{.result = 1}.Encode());
  EXPECT_TRUE(state.LoggedIn && state.Reconnected);
  EXPECT_EQ(table.sysmsg[0], std::vector<std::string>{kReconnectingLine});
  d.Dispatch(ReconnectReplyMsg{.result = 0}.Encode());
  EXPECT_EQ(notifier.notices, std::vector<std::string>{kReconnectRefused});
  EXPECT_EQ(lobby.restores, 1);
  EXPECT_GE(process.terminations, 1);
}

}  // namespace
}  // namespace tarvo
