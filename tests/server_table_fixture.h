/*
 * Drives a Table directly. The Outbox stands in for the network, recording every frame by
 * connection, every close and every log line. SeatAll logs ann, bob, cy and dee in on connections
 * 0 to 3, each with the ticket "t-" plus its name. Tests then push frames through table.OnFrame
 * and move the now field forward themselves.
 */
#pragma once
// The reference server's table driven in process: a recording outbox, four
// accounts that log in by frames, and a clock the test steps itself.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "protocol/login_frame.h"
#include "protocol/messages.h"
#include "server/table.h"

namespace tarvo::server {

struct Outbox : TableOutbox {
  std::map<ConnId, std::vector<Frame>> sent;
  std::set<ConnId> closed;
  std::vector<std::string> log;
  void Send(ConnId c, const Frame& f) override { sent[c].push_back(f); }
  void Close(ConnId c) override { closed.insert(c); }
  void Log(const std::string& line) override { log.push_back(line); }
  // Returns the frames sent to c that carry cmd, in the order they were sent. sent[c] creates an
  // empty entry for a connection that never received anything.
  std::vector<Frame> Of(ConnId c, Cmd cmd) {
    std::vector<Frame> out;
    for (const auto& f : sent[c])
      if (CommandOf(f) == cmd) out.push_back(f);
    return out;
  }
};

class TableTest : public ::testing::Test {
 protected:
  TableTest() {
    for (const char* name : {"ann", "bob", "cy", "dee"}) {
      Account a;
      a.account = name;
      a.ticket = std::string("t-") + name;
      a.nickname = name;
      a.coins = 10000;
      accounts.Add(a);
    }
  }
  Frame Login(const std::string& name, const std::string& ticket, bool reconnect = false) {
    return LoginMsg{.reconnect = reconnect, .account = name, .ticket = ticket}.Encode();
  }
  void SeatAll() {
    const char* names[] = {"ann", "bob", "cy", "dee"};
    // Connection i logs in i-th, in name order, so later tests can use the same number for a
    // connection and its player.
    for (int i = 0; i < 4; ++i)
      table.OnFrame(i, Login(names[i], std::string("t-") + names[i]), now);
  }
  void ReadyAll() {
    for (int i = 0; i < 4; ++i) table.OnFrame(i, ReadyMsg{.ready = true}.Encode(), now);
  }
  Frame Play(const std::vector<int>& ids, PlayAnswer answer = PlayAnswer::Play) {
    return PlayMsg{.answer = answer, .cardIds = {ids.begin(), ids.end()}}.Encode();
  }
  Accounts accounts;
  Outbox out;
  TableConfig cfg;
  // Declared after accounts, out and cfg. Members are initialized in declaration order, so the
  // table is built only once those exist.
  Table table{0, cfg, accounts, 7, out};
  int64_t now = 0;
};

}  // namespace tarvo::server
