#pragma once
// Every way out of a table ends here: the exit confirmation, the game-over
// notice, a lost or refused connection, the table closed, the lobby's
// request. One teardown, one table reset, one hand-over to the lobby.

#include <functional>

#include "flow/flow_context.h"
#include "flow/table_flow.h"
#include "view/windows/chat_history.h"

namespace tarvo {

class Leaving {
 public:
  Leaving(FlowContext& c, TableFlowActions& table, ChatHistory& history);

  // The leave frame straight through the socket, with its grace time.
  std::function<void()> sendLeaveNow;

  // Teardown, table reset, then the lobby in front (or, without a lobby, the
  // end of the program).
  void LeaveToLobby();
  // The connection could not be opened at all.
  void ConnectGaveUp();

  // The OK of the exit confirmation: the leave frame when connected, then out.
  void ConfirmExit();
  // The OK of the game-over notice: the hand is over already, so no leave frame.
  void ConfirmOtherExit();

 private:
  // What the table's own teardown leaves to the flow: players, side windows, record file.
  void ClearPlayersAndWindows();

  FlowContext& c_;
  TableFlowActions& table_;
  ChatHistory& history_;
};

}  // namespace tarvo
