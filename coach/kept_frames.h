#pragma once
// The frames the coach keeps of this stay at the table, so the review after
// each hand needs no diagnostic log. They sit between the tick loop and the
// socket (what is sent) and the dispatcher (what is received). Memory stays
// flat over an evening: a deal lets go of the hand before it, and only the
// frames that seat the table (the login reply, player lists, departures,
// reconnects) are kept for the whole stay, so a replay of what is kept still
// shows who sits where. Login frames, which carry the ticket, are never kept.
//
// A replay needs a file: WriteLog writes frames as a diagnostic log, readable
// by the user only, first under a new name and then renamed over the old
// file, so a link planted under the name is replaced, never followed, and a
// reader never sees half a file.

#include <cstddef>
#include <string>
#include <vector>

#include "protocol/ports.h"
#include "replay/frame_log_reader.h"

namespace tarvo::coach {

class KeptFrames : public FrameSink {
 public:
  // `limit`: seating frames kept at most, against a table whose players come
  // and go without end; past it the oldest go.
  explicit KeptFrames(FrameSink& next, size_t limit = 256);

  // A received frame: kept, then handed on.
  void Dispatch(const Frame& frame) override;
  // A frame that went to the socket.
  void Sent(const Frame& frame);

  // As the log reader reads the log these frames make: the seating frames
  // and the current (or last) hand.
  const FrameLogRead& AsLog() const { return log_; }
  // Hands dealt before the one kept.
  int HandsBefore() const { return hands_before_; }

 private:
  void Keep(bool received, const Frame& frame);
  void LetGoOfTheLastHand();
  FrameSink& next_;
  size_t limit_;
  FrameLogRead log_;
  int hands_before_ = 0;
  bool dealt_ = false;
};

// Frames as a diagnostic log at `path`; false when it could not be written.
bool WriteLog(const std::vector<LoggedFrame>& frames, const std::string& path);

// The socket as the tick loop sees it: every frame sent is kept too.
class KeepingSocket : public SocketPort {
 public:
  KeepingSocket(SocketPort& socket, KeptFrames& kept) : socket_(socket), kept_(kept) {}
  bool Connected() const override { return socket_.Connected(); }
  void Send(const Frame& frame) override {
    kept_.Sent(frame);
    socket_.Send(frame);
  }
  bool WaitUntilConnected() override { return socket_.WaitUntilConnected(); }
  void Connect(const std::string& host, uint16_t port) override { socket_.Connect(host, port); }
  void Close() override { socket_.Close(); }
  void SendBytes(const std::vector<uint8_t>& bytes) override { socket_.SendBytes(bytes); }

 private:
  SocketPort& socket_;
  KeptFrames& kept_;
};

}  // namespace tarvo::coach
