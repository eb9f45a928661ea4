#pragma once
// The outside world of the protocol core. The client implements these with Qt
// (socket, local socket to the lobby, timers); tests implement them with fakes
// that record every call.

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/frame.h"

namespace tarvo {

class SocketPort {
 public:
  virtual ~SocketPort() = default;
  virtual bool Connected() const = 0;
  virtual void Send(const Frame& frame) = 0;
  // Waits, processing events, until connected; false when the wait gave up.
  virtual bool WaitUntilConnected() = 0;
  virtual void Connect(const std::string& host, uint16_t port) = 0;
  virtual void Close() = 0;
  virtual void SendBytes(const std::vector<uint8_t>& bytes) = 0;
};

// The lobby window and the process around the table.
class LobbyPort {
 public:
  virtual ~LobbyPort() = default;
  virtual bool Exists() = 0;
  virtual void Post(uint32_t message) = 0;
  virtual void Restore() = 0;
};

class ProcessPort {
 public:
  virtual ~ProcessPort() = default;
  // Ends the program at once. A test fake returns; callers stop right after.
  virtual void Terminate() = 0;
};

class TimerPort {
 public:
  virtual ~TimerPort() = default;
  virtual void SetTickTimer(bool on) = 0;       // TimerBong, 50 ms
  virtual void SetKeepAliveTimer(bool on) = 0;  // TimerKeepAlive, 5000 ms
  virtual void SetReconnectTimer(bool on) = 0;  // TimerCount, 3000 ms
  // A tick that is on may rest until woken while no tick could change a
  // thing; a tick that is off stays off either way.
  virtual void RestTick() = 0;
  virtual void WakeTick() = 0;
  // Lets pending events run for a while (the leave frame's grace time).
  virtual void PumpEvents(int milliseconds) = 0;
};

// Message boxes: the text and title as the user sees them.
class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void Notice(const std::string& text, const std::string& title = "") = 0;
};

// Restores the lobby window; without one the program ends.
inline void RestoreLobbyOrEnd(LobbyPort& lobby, ProcessPort& process) {
  if (lobby.Exists())
    lobby.Restore();
  else
    process.Terminate();
}

class FrameSink {
 public:
  virtual ~FrameSink() = default;
  virtual void Dispatch(const Frame& frame) = 0;
};

}  // namespace tarvo
