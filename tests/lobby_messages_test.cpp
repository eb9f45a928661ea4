// The lobby's words for a table's messages follow what happened.

#include <gtest/gtest.h>

#include <vector>

#include "lobby/table_messages.h"

namespace tarvo::lobby {
namespace {

std::vector<std::string> Words(TableMessageWords& w, std::vector<uint32_t> messages) {
  std::vector<std::string> out;
  for (uint32_t m : messages) out.push_back(w.Word({m, 0}));
  return out;
}

TEST(TableMessageWords, SequencesReadAsWhatHappened) {
  struct Case {
    const char* what;
    std::vector<uint32_t> messages;
    std::vector<std::string> words;
  } cases[] = {
      {"login", {22, 771, 771},
       {"connecting to the game server", "login sent", "login accepted"}},
      {"login refused", {22, 771, 22},
       {"connecting to the game server", "login sent", "login refused"}},
      {"reconnect in a hand",
       {22, 771, 771, 1127, 22, 771, 1125},
       {"connecting to the game server", "login sent", "login accepted", "hand dealt",
        "connecting again after a lost connection", "reconnect login sent", "hand in progress"}},
      {"two reconnects in a row",
       {22, 771, 771, 1127, 22, 771, 22, 771},
       {"connecting to the game server", "login sent", "login accepted", "hand dealt",
        "connecting again after a lost connection", "reconnect login sent",
        "connecting again after a lost connection", "reconnect login sent"}},
      {"connection given up, tried again", {22, 22},
       {"connecting to the game server", "connecting to the game server"}},
      {"left, then seated again", {22, 771, 771, 1024, 22, 771, 22},
       {"connecting to the game server", "login sent", "login accepted", "left the table",
        "connecting to the game server", "login sent", "login refused"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableMessageWords w;
    EXPECT_EQ(Words(w, c.messages), c.words);
  }
}

// The lobby's own request to connect again brings a fresh login and its answer.
TEST(TableMessageWords, TheLobbysRequestToConnectAgainExpectsALogin) {
  TableMessageWords w;
  Words(w, {22, 771, 771});
  w.ExpectLogin();
  EXPECT_EQ(Words(w, {22, 771, 771}),
            (std::vector<std::string>{"connecting to the game server", "login sent",
                                      "login accepted"}));
}

TEST(TableMessageWords, SystemCommandsAndUnknownNumbers) {
  TableMessageWords w;
  EXPECT_EQ(w.Word({kSysCommand, kScRestore}), "restore");
  EXPECT_EQ(w.Word({kSysCommand, kScMinimize}), "minimise");
  EXPECT_EQ(w.Word({kSysCommand, 1}), "system command");
  EXPECT_EQ(w.Word({12345, 0}), "unknown message");
}

}  // namespace
}  // namespace tarvo::lobby
