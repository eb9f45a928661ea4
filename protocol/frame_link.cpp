#include "protocol/frame_link.h"

#include <cstdio>

#include "common/gbk.h"
#include "protocol/messages.h"

namespace tarvo {

void EncodeChatText(Frame& frame, const std::string& utf8Text) {
  ChatMsg chat = ChatMsg::Decode(frame);
  std::u32string chars = CodePointsOfUtf8(utf8Text);
  if (chars.size() > kChatTextLimit) chars.resize(kChatTextLimit);
  chat.text = Utf8OfCodePoints(chars);
  frame = chat.Encode();
}

bool FrameLink::SendFrame(Frame frame) {
  if (CommandOf(frame) == Cmd::Chat) {
    if (ChatOut.empty()) return false;
    EncodeChatText(frame, ChatOut);
    ChatOut.clear();
  }
  frame = WithEcho(frame, Echo);
  // A full ring would wrap onto its reader and read as empty: refuse instead.
  if (send_ring_.Free() < kFrameSize) {
    ++refused_frames_;
    std::fprintf(stderr, "tarvo: send ring full, frame with command %u refused\n",
                 static_cast<unsigned>(CommandOf(frame)));
    if (log_) log_->Note("send ring full, frame refused");
    return false;
  }
  send_ring_.Write(frame.data(), kFrameSize);
  tasks_.SwitchOn(Task::Send);
  if (log_) log_->Sent(frame);
  return true;
}

std::optional<Frame> FrameLink::TakeSendFrame() {
  if (send_ring_.Waiting() < kFrameSize) return std::nullopt;
  Frame f;
  send_ring_.Read(f.data(), kFrameSize);
  return f;
}

void FrameLink::OnDataArrival(std::span<const uint8_t> bytes) {
  if (failed_) return;
  if (DirectData) {
    size_t room = recv_ring_.Free();
    if (bytes.size() > room) {
      // The byte after the room makes the writer meet the reader.
      recv_ring_.Write(bytes.data(), room + 1);
      Fatal("the game server sent frames far faster than any game: more than the " +
                std::to_string(kRecvRingSize) + " bytes the receive ring holds",
            kFloodLine);
      return;
    }
    recv_ring_.Write(bytes.data(), bytes.size());
    // A running countdown is left alone: restarting it on every read would
    // keep a peer that writes once a tick from ever being dispatched.
    if (!tasks_.On(Task::Recv)) tasks_.SwitchOn(Task::Recv);
    return;
  }
  for (uint8_t b : bytes) {
    handshake_.bytes[handshake_.writePos] = b;
    handshake_.writePos = (handshake_.writePos + 1) % HandshakeBuffer::kSize;
    if (handshake_.writePos == handshake_.endMarker) {
      Fatal("the proxy's answer is longer than the " + std::to_string(HandshakeBuffer::kSize) +
                " bytes it may take",
            kProxyAnswerTooLongLine);
      return;
    }
  }
  if (handshake_sink_) handshake_sink_->OnHandshakeBytes(handshake_);
}

std::optional<Frame> FrameLink::TakeRecvFrame() {
  if (recv_ring_.Waiting() < kFrameSize) return std::nullopt;
  Frame f;
  recv_ring_.Read(f.data(), kFrameSize);
  return f;
}

void FrameLink::NoteReceived(const Frame& frame) {
  if (CommandOf(frame) != Cmd::ReconnectReply) {
    Echo = EchoOf(frame);
  }
  if (log_) log_->Received(frame);
}

// The program ends here: it says why, on standard error, in the log and to
// the person. Nothing is taken or sent while the message shows.
void FrameLink::Fatal(const std::string& why, const char* userLine) {
  failed_ = true;
  tasks_.AllOff();
  std::fprintf(stderr, "tarvo: %s; the table ends\n", why.c_str());
  if (log_) log_->Note(why);
  if (notifier_) notifier_->Notice(userLine);
  lobby_.Restore();
  process_.Terminate();
}

}  // namespace tarvo
