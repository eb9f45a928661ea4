#pragma once
// Everything a game-flow handler reads and writes: the table state, the tick
// tasks, the send ring, the surface model, the countdown and the ports around
// them.

#include <functional>
#include <string>

#include "flow/countdown.h"
#include "flow/flow_ports.h"
#include "model/table_events.h"
#include "model/table_state.h"
#include "protocol/frame_link.h"
#include "protocol/ports.h"
#include "protocol/tick_tasks.h"
#include "view/layout.h"
#include "view/picture_tables.h"
#include "view/surface.h"
#include "view/table_view.h"

namespace tarvo {

struct FlowPorts {
  TableView& view;
  LobbyPort& lobby;
  TimerPort& timers;  // keep-alive, and waits that let events run
  Notifier& notifier;
  FlowWindows& windows;
  TableEvents& events;
};

// Made in place, once per table: the countdown belongs to it.
struct FlowContext {
  TableState& state;
  TickTasks& tasks;
  FrameLink& link;
  Surface& surface;
  TableLayout& layout;
  const PictureTables& pictures;
  FlowPorts ports;
  // A card code no card can have: the table gives up (hidden, lobby back).
  std::function<void()> onImpossibleCard;
  // The local record file of the hands at this table (info.lz); empty: none.
  std::string recordFile{};  // {}: older initialisations leave it out
  Countdown countdown{*this};
};

}  // namespace tarvo
