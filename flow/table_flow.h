#pragma once
// The table reset and the teardown after leaving a table: the common
// ways out of a table.

#include <functional>

#include "model/table_state.h"
#include "protocol/frame_link.h"
#include "protocol/ports.h"
#include "protocol/table_ports.h"
#include "protocol/tick_tasks.h"
#include "view/layout.h"
#include "view/picture_tables.h"
#include "view/surface.h"

namespace tarvo {

struct TableFlowPorts {
  SocketPort& socket;
  TimerPort& timers;
  LobbyPort& lobby;
  ProcessPort& process;
  TableView& view;
};

// The table reset and the teardown after leaving a table.
class TableFlowActions {
 public:
  TableFlowActions(TableState& state, TickTasks& tasks, FrameLink& link, Surface& surface,
                   TableLayout& layout, const PictureTables& tables, TableFlowPorts ports)
      : state_(state), tasks_(tasks), link_(link), s_(surface), l_(layout), t_(tables), p_(ports) {}

  std::function<void()> onLoadReconnectWindow;
  // The rest of the teardown: the side windows, the players' records, the record file.
  std::function<void()> onTeardown;

  TableFlowPorts& Ports() { return p_; }

  void LeaveTable();
  void TableReset(RingReset rings);
  void LoadReconnectWindow() {
    if (onLoadReconnectWindow) onLoadReconnectWindow();
  }

 private:
  TableState& state_;
  TickTasks& tasks_;
  FrameLink& link_;
  Surface& s_;
  TableLayout& l_;
  const PictureTables& t_;
  TableFlowPorts p_;
};

}  // namespace tarvo
