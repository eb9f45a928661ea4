#pragma once
// The table's link with every outside port faked, as the protocol and flow
// tests and the fuzz targets drive it: the state, the tick tasks, the fakes,
// the frame link, and the tick loop and the connection over them, which reach
// the table through the side a rig names. A rig is built afresh per fuzz
// input, in the same storage.

#include <utility>

#include "protocol/connection.h"
#include "protocol/frame_link.h"
#include "protocol/lobby_params.h"
#include "protocol/tick_loop.h"
#include "tests/protocol_fakes.h"

namespace tarvo::testing {

// What the tick loop and the connection reach at the table.
struct TableSide {
  FrameSink& dispatcher;
  SessionView& view;
  TableFlow& flow;
};

template <class Socket = FakeSocket>
struct LinkWorld {
  explicit LinkWorld(LobbyParams p = {}) : params(std::move(p)) {}

  // The tick loop over this link, reaching the table through `side`.
  TickLoop LoopTo(TableSide side) {
    return TickLoop(
        state, tasks, link,
        TickPorts{socket, lobby, process, timers, side.dispatcher, side.view, side.flow});
  }
  // The connection over this link and `loop`, its lines shown in `view`.
  Connection ConnectionWith(TickLoop& loop, SessionView& view) {
    return Connection(state, tasks, link, loop, params,
                      ConnectionPorts{socket, lobby, timers, view, notifier});
  }

  TableState state;
  TickTasks tasks;
  Socket socket;
  FakeLobby lobby;
  FakeProcess process;
  FakeTimers timers;
  FakeNotices notifier;
  LobbyParams params;
  FrameLink link{tasks, lobby, process};
};

// The link with the recording fakes at the table side.
template <class Socket = FakeSocket>
struct LinkRig : LinkWorld<Socket> {
  explicit LinkRig(LobbyParams p = {}) : LinkWorld<Socket>(std::move(p)) {}
  FakeDispatcher dispatcher;
  FakeTable table;
  TickLoop loop = this->LoopTo({dispatcher, table, table});
};

template <class Socket = FakeSocket>
struct ConnectionRig : LinkRig<Socket> {
  explicit ConnectionRig(LobbyParams p = {}) : LinkRig<Socket>(std::move(p)) {}
  Connection connection = this->ConnectionWith(this->loop, this->table);
};

}  // namespace tarvo::testing
