#pragma once
// The table reset and the teardown after leaving a table: the common
// ways out of a table.

#include <functional>

#include "flow/flow_context.h"
#include "protocol/ports.h"
#include "view/table_view.h"

namespace tarvo {

// Clear also drops the frames still queued to send.
enum class RingReset { Keep, Clear };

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
  TableFlowActions(FlowContext& c, TableFlowPorts ports)
      : state_(c.state),
        tasks_(c.tasks),
        link_(c.link),
        s_(c.surface),
        l_(c.layout),
        t_(c.pictures),
        countdown_(c.countdown),
        windows_(c.ports.windows),
        p_(ports) {}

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
  Countdown& countdown_;
  FlowWindows& windows_;
  TableFlowPorts p_;
};

}  // namespace tarvo
