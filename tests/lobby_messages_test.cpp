// The lobby's words for a table's messages follow what happened.

#include <gtest/gtest.h>

#include <vector>

#include "lobby/table_messages.h"

namespace tarvo::lobby {
namespace {

// Each message goes, with a param of 0, through the same `w`, so a word can depend on the messages
// before it; the result holds one word per message, in order.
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
      {"login", {22, 771, 771}, {"connecting to the game server", "login sent", "login accepted"}},
      {"login refused",
       {22, 771, 22},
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
      {"connection given up, tried again",
       {22, 22},
       {"connecting to the game server", "connecting to the game server"}},
      {"left, then seated again",
       {22, 771, 771, 1024, 22, 771, 22},
       {"connecting to the game server", "login sent", "login accepted", "left the table",
        "connecting to the game server", "login sent", "login refused"}},
  };
  // Each case gets a fresh `TableMessageWords`, so no sequence leaks into the next. The same
  // number reads by context: 771 after 22 is "login sent" and the 771 after that is "login
  // accepted", while a 22 after "login sent" is "login refused" on a first login but "connecting
  // again after a lost connection" after a reconnect login.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableMessageWords w;
    EXPECT_EQ(Words(w, c.messages), c.words);
  }
}

// The lobby's own request to connect again brings a fresh login and its answer.
TEST(TableMessageWords, TheLobbysRequestToConnectAgainExpectsALogin) {
  TableMessageWords w;
  // A finished login first, so the check below shows that `ExpectLogin` makes the next 22, 771,
  // 771 read as on a fresh start.
  Words(w, {22, 771, 771});
  w.ExpectLogin();
  EXPECT_EQ(Words(w, {22, 771, 771}), (std::vector<std::string>{"connecting to the game server",
                                                                "login sent", "login accepted"}));
}

TEST(TableMessageWords, SystemCommandsSayWhatTheTableAsksFor) {
  TableMessageWords w;
  // Only the words "restore" and "minimise" are checked, and that the two results differ; the rest
  // of the wording is free.
  const std::string restore = w.Word({kSysCommand, kScRestore});
  const std::string minimise = w.Word({kSysCommand, kScMinimize});
  EXPECT_NE(restore.find("restore"), std::string::npos) << restore;
  EXPECT_NE(minimise.find("minimise"), std::string::npos) << minimise;
  EXPECT_NE(restore, minimise);
}

// A person reads what the table did: a message the lobby knows never shows
// its number; one it does not know says which number came.
TEST(TableMessageLines, SpeakWordsNotNumbers) {
  const uint32_t known[] = {kLobbyMsgConnecting, kLobbyMsgLoginSent,    kLobbyMsgLeave,
                            kLobbyMsgInHand,     kLobbyMsgLoginPending, kLobbyMsgDeal};
  // A fresh instance per message, so each reads as the first in a sequence.
  for (uint32_t m : known) {
    SCOPED_TRACE(m);
    TableMessageWords w;
    const std::string line = w.Line("Quarrowe-robot-bruno", {m, 0});
    // `rfind` from position 0 returns 0 only when the line starts with the name and ": ".
    EXPECT_EQ(line.rfind("Quarrowe-robot-bruno: ", 0), 0u) << line;
    EXPECT_EQ(line.find(std::to_string(m)), std::string::npos) << line;
  }
  for (uint32_t param : {kScRestore, kScMinimize}) {
    const std::string line = TableMessageWords().Line("Quarrowe", {kSysCommand, param});
    EXPECT_EQ(line.find(std::to_string(kSysCommand)), std::string::npos) << line;
    EXPECT_EQ(line.find(std::to_string(param)), std::string::npos) << line;
  }
  // Numbers the lobby does not know must show in the line.
  for (uint32_t odd : {12345u, 1u}) {
    const std::string line = TableMessageWords().Line("Quarrowe", {odd, 0});
    EXPECT_NE(line.find(std::to_string(odd)), std::string::npos) << line;
  }
  // A system command with a param other than restore or minimise must show that param.
  const std::string odd = TableMessageWords().Line("Quarrowe", {kSysCommand, 7});
  EXPECT_NE(odd.find('7'), std::string::npos) << odd;
}

// The line carries the same words as the sequence: the 771 that answers a
// login sent reads as accepted.
TEST(TableMessageLines, FollowWhatTheTableSaidBefore) {
  TableMessageWords w;
  std::vector<std::string> lines;
  // One `w` for all three, so `Line` follows the same sequence as `Word` and only prefixes the
  // name and ": ".
  for (uint32_t m : {22u, 771u, 771u}) lines.push_back(w.Line("Quarrowe", {m, 0}));
  EXPECT_EQ(lines, (std::vector<std::string>{"Quarrowe: connecting to the game server",
                                             "Quarrowe: login sent", "Quarrowe: login accepted"}));
}

}  // namespace
}  // namespace tarvo::lobby
