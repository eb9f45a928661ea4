#pragma once
// What the session asks of the table around it: the window's message lines,
// its chat button and its place on the screen, and the game flow's ways out.
// The view and flow layers implement these.

#include <string>

namespace tarvo {

// The two message lists under the table, items 0 and 1 of Sysmsg.
enum class MessageList { Upper = 0, Lower = 1 };

class SessionView {
 public:
  virtual ~SessionView() = default;
  virtual void MinimizeTable() = 0;
  virtual void SysmsgClear(MessageList list) = 0;
  virtual void SysmsgAdd(MessageList list, const std::string& line) = 0;
  virtual void ShowChatButton(bool hover) = 0;  // the blinking chat button
};

class TableFlow {
 public:
  virtual ~TableFlow() = default;
  // Every tick: the game flow's countdown counts its seconds and decides
  // what their end means.
  virtual void CountdownTick() = 0;
  virtual void LoadReconnectWindow() = 0;
  virtual void ConnectGaveUp() = 0;  // the login wait ended without a connection
  // The lobby asked for a fresh connection, which is opening.
  virtual void FreshConnection() = 0;
  // Teardown, table reset and the lobby in front: every way out of a table.
  virtual void LeaveToLobby() = 0;
};

}  // namespace tarvo
