#pragma once
// The table window's link, tick loop and connection with every port faked,
// as the fuzz targets drive them. Built afresh per input, in the same storage.

#include "protocol/connection.h"
#include "protocol/frame_link.h"
#include "protocol/tick_loop.h"
#include "tests/protocol_fakes.h"

namespace tarvo::fuzz {

struct LinkRig {
  TableState state;
  TickTasks tasks;
  testing::FakeSocket socket;
  testing::FakeLobby lobby;
  testing::FakeProcess process;
  testing::FakeTimers timers;
  testing::FakeDispatcher dispatcher;
  testing::FakeTable table;
  FrameLink link{tasks, lobby, process};
  TickLoop loop{state, tasks, link,
                TickPorts{socket, lobby, process, timers, dispatcher, table, table, table}};
};

struct ConnectionRig : LinkRig {
  explicit ConnectionRig(LobbyParams p = {}) : params(std::move(p)) {}
  testing::FakeNotifier notifier;
  LobbyParams params;
  Connection connection{state, tasks,  link,
                        loop,  params, ConnectionPorts{socket, lobby, timers, table, notifier}};
};

}  // namespace tarvo::fuzz
