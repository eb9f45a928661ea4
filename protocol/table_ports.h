#pragma once
// What the tick loop asks of the table window, the game flow and the sound.
// The window, flow and media layers implement these.

#include <string>

namespace tarvo {

// Clear also drops the frames still queued to send.
enum class RingReset { Keep, Clear };

// The two message lists under the table, items 0 and 1 of Sysmsg.
enum class MessageList { Upper = 0, Lower = 1 };

class TableView {
 public:
  virtual ~TableView() = default;
  virtual void MinimizeTable() = 0;
  virtual bool TableMinimized() const = 0;
  virtual void SysmsgClear(MessageList list) = 0;
  virtual void SysmsgAdd(MessageList list, const std::string& line) = 0;
  virtual void ShowChatButton(bool hover) = 0;            // the blinking chat button
  virtual void ShowCountdown(int seconds, bool red) = 0;  // label Number
  virtual void HideCountdown() = 0;                       // Number and Time_Img
  virtual void HideActionButtons() = 0;                   // Operation 0..3, 7, 8
  virtual void ShowContinueOnStart() = 0;  // continue picture and lock on the start button
  virtual void ShowStartOnStart() = 0;     // start picture, lock cleared
};

class TableFlow {
 public:
  virtual ~TableFlow() = default;
  virtual void LeaveTable() = 0;
  virtual void TableReset(RingReset rings) = 0;
  // The countdowns ran out; the game flow decides what that means.
  virtual void TurnTimeUp() = 0;
  virtual void ReadyTimeUp() = 0;
  virtual void LoadReconnectWindow() = 0;
  virtual void ConnectGaveUp() = 0;  // the login wait ended without a connection
  // Teardown, table reset and the lobby in front: every way out of a table.
  virtual void LeaveToLobby() = 0;
};

class SoundPort {
 public:
  virtual ~SoundPort() = default;
  virtual void PlayCountdownWarning() = 0;  // only when sound is switched on
};

}  // namespace tarvo
