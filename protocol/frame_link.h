#pragma once
// The frame codec between the socket and the game logic: the send ring that
// the tick drains, the receive ring that socket data fills, the echo token,
// the chat text and the proxy handshake buffer. A receive ring that overflows
// or a proxy answer too long for its buffer ends the program, with a message.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "protocol/byte_ring.h"
#include "protocol/frame.h"
#include "protocol/frame_log.h"
#include "protocol/ports.h"
#include "protocol/tick_tasks.h"

namespace tarvo {

inline constexpr size_t kRingSize = 128 * kFrameSize;  // 34816, the send ring
// The receive ring holds about 50 s of frames at one a tick, far more than any
// game sends: a flood it cannot take is no game, and the table ends. Frames
// waiting through a long handler (a deal lays its cards for 3 s) are taken
// several a tick afterwards.
inline constexpr size_t kRecvRingSize = 1024 * kFrameSize;  // 278528
inline constexpr size_t kChatTextLimit = 100;               // characters

inline constexpr const char* kFloodLine = "服务器发来的数据过多过快，牌桌无法跟上，已退出！";
inline constexpr const char* kProxyAnswerTooLongLine = "代理服务器的应答过长，无法连接！";

// Puts the chat text (at most 100 characters) into a chat frame, which keeps
// its sender, target and voice fields; every other byte becomes 0.
void EncodeChatText(Frame& frame, const std::string& utf8Text);

// The bytes of a proxy reply collect here while the handshake owns the socket.
struct HandshakeBuffer {
  static constexpr size_t kSize = 1024;
  std::array<uint8_t, kSize> bytes{};
  size_t writePos = 0;
  size_t endMarker = 0;
  void Reset() { writePos = endMarker = 0; }
};

class HandshakeSink {
 public:
  virtual ~HandshakeSink() = default;
  virtual void OnHandshakeBytes(HandshakeBuffer& buffer) = 0;
  // Each link watch while connected to a proxy that has not opened the game
  // stream yet.
  virtual void OnHandshakeWait() {}
};

class FrameLink {
 public:
  FrameLink(TickTasks& tasks, LobbyPort& lobby, ProcessPort& process)
      : tasks_(tasks), lobby_(lobby), process_(process) {}

  void SetLog(FrameLog* log) { log_ = log; }
  // Where the ending's message is shown.
  void SetNotifier(Notifier* notifier) { notifier_ = notifier; }
  void SetHandshakeSink(HandshakeSink* sink) { handshake_sink_ = sink; }
  // The link watch found the socket connected: a proxy opening still waits.
  void WatchHandshake() {
    if (!DirectData && handshake_sink_) handshake_sink_->OnHandshakeWait();
  }

  // Queues one frame. Returns false when nothing was queued: a chat frame
  // without text, or a full send ring (the frame is refused, logged and
  // counted; the frames already queued stay intact).
  bool SendFrame(Frame frame);
  std::optional<Frame> TakeSendFrame();

  // Socket data arrival: bytes for the receive ring (or the proxy handshake);
  // switches the receive task on when it is off. After an overflow nothing
  // more is taken.
  void OnDataArrival(std::span<const uint8_t> bytes);
  std::optional<Frame> TakeRecvFrame();

  // First step of dispatching a received frame: take its echo token (all
  // commands but 29) and write the receive log line.
  void NoteReceived(const Frame& frame);

  // A line of the flow's own in the diagnostic log, when there is one.
  void Note(std::string_view utf8Text) {
    if (log_) log_->Note(utf8Text);
  }

  void ClearRings() {
    send_ring_.Clear();
    recv_ring_.Clear();
  }
  // Between hands: frames still queued for the last hand go, while received
  // bytes stay, since dropping part of a frame would lose the framing for good.
  void ClearSendRing() { send_ring_.Clear(); }

  std::string ChatOut;     // text of the next chat frame; consumed by SendFrame
  bool DirectData = true;  // false while the proxy handshake owns the socket
  EchoToken Echo;

  const ByteRing<kRingSize>& SendRing() const { return send_ring_; }
  const ByteRing<kRecvRingSize>& RecvRing() const { return recv_ring_; }
  HandshakeBuffer& Handshake() { return handshake_; }
  uint64_t RefusedFrames() const { return refused_frames_; }
  // An overflow ended the program: its exit status says so.
  bool Failed() const { return failed_; }

 private:
  void Fatal(const std::string& why, const char* userLine);

  TickTasks& tasks_;
  LobbyPort& lobby_;
  ProcessPort& process_;
  FrameLog* log_ = nullptr;
  HandshakeSink* handshake_sink_ = nullptr;
  Notifier* notifier_ = nullptr;

  ByteRing<kRingSize> send_ring_;
  ByteRing<kRecvRingSize> recv_ring_;
  HandshakeBuffer handshake_;
  uint64_t refused_frames_ = 0;
  bool failed_ = false;
};

}  // namespace tarvo
