#pragma once
// The table's core, put together in one place for the client, the replay and
// the tests: the surface view, the game flow's context with its countdown,
// the table reset and teardown, the game flow and the dispatcher. The state,
// the tick tasks, the frame link and the surface model are the caller's (the
// client's windows read the state before the core can be made); the outside
// world comes in as ports.

#include <functional>
#include <string>

#include "flow/flow_context.h"
#include "flow/flow_ports.h"
#include "flow/game_flow.h"
#include "flow/session_replies.h"
#include "flow/table_flow.h"
#include "model/table_events.h"
#include "model/table_state.h"
#include "protocol/dispatcher.h"
#include "protocol/frame_link.h"
#include "protocol/ports.h"
#include "protocol/tick_tasks.h"
#include "view/layout.h"
#include "view/picture_tables.h"
#include "view/surface.h"
#include "view/surface_table_view.h"

namespace tarvo {

// What the core works on.
struct TableParts {
  TableState& state;
  TickTasks& tasks;
  FrameLink& link;
  Surface& surface;
  TableLayout& layout;
  const PictureTables& pictures;
};

struct TableCorePorts {
  SocketPort& socket;
  LobbyPort& lobby;
  ProcessPort& process;
  TimerPort& timers;
  Notifier& notifier;
  AdvertPort& advert;
  FlowWindows& windows;
  TableEvents& events;
};

struct TableCoreSettings {
  std::string webHost;  // named in the welcome line
  // A card code no card can have: the table gives up.
  std::function<void()> onImpossibleCard;
  std::string recordFile{};  // the local record of the hands; empty: none
};

struct TableCore {
  TableCore(TableParts parts, TableCorePorts ports, TableCoreSettings settings);

  SurfaceTableView view;
  FlowContext context;
  TableFlowActions table;
  GameFlow flow;
  Dispatcher dispatcher;
};

}  // namespace tarvo
