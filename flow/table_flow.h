#pragma once
// The table reset and the teardown after leaving a table, and the other
// game-flow actions the tick loop asks for.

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

class TableFlowActions : public TableFlow {
 public:
  TableFlowActions(TableState& state, TickTasks& tasks, FrameLink& link, Surface& surface,
                   TableLayout& layout, const PictureTables& tables, TableFlowPorts ports)
      : state_(state), tasks_(tasks), link_(link), s_(surface), l_(layout), t_(tables), p_(ports) {}

  std::function<void()> onLoadReconnectWindow;

  void LeaveTable() override;
  void TableReset(RingReset rings) override;
  void LoadReconnectWindow() override {
    if (onLoadReconnectWindow) onLoadReconnectWindow();
  }
  void ConnectGaveUp() override;

  // Card play arrives with the deal and turns; until then there is no hand
  // for the tick loop to play.
  void PressHideKey() override {}
  void LowerRaisedCards() override {}
  void RaiseCardPicture(int) override {}
  void SubmitPlay() override {}
  void ShowFollowHint() override {}
  void PressPlayButton() override {}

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
