#include "protocol/frame_link.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/gbk.h"
#include "protocol/messages.h"
#include "tests/link_rig.h"

namespace tarvo {
namespace {

class FrameLinkTest : public ::testing::Test, public testing::LinkRig<> {
 protected:
  void Arrive(size_t n, uint8_t value = 0) {
    std::vector<uint8_t> bytes(n, value);
    link.OnDataArrival(bytes);
  }
};

Frame SendAndTake(FrameLink& link, Frame f) {
  EXPECT_TRUE(link.SendFrame(f));
  auto out = link.TakeSendFrame();
  EXPECT_TRUE(out.has_value());
  return out.value_or(Frame{});
}

TEST_F(FrameLinkTest, QueuedFrameComesOutWholeAndSwitchesSendTaskOn) {
  tasks.SetCounter(Task::Send, 5);
  const Frame f =
      PlayMsg{.seatMask = 4, .answer = PlayAnswer::Play, .kind = 1, .cardIds = {77}}.Encode();
  ASSERT_TRUE(link.SendFrame(f));
  EXPECT_TRUE(tasks.On(Task::Send));
  EXPECT_EQ(tasks.Counter(Task::Send), 0);
  EXPECT_EQ(link.SendRing().Waiting(), kFrameSize);
  EXPECT_EQ(link.TakeSendFrame(), f);
  EXPECT_FALSE(link.TakeSendFrame().has_value());
}

struct ChatCase {
  const char* name;
  std::string text;
  std::string expectedGbk;  // the bytes from offset 16
};

TEST_F(FrameLinkTest, ChatTextEncoding) {
  const std::string hundred(100, 'a');
  const std::string mixedUtf8 = "ab过c中";
  const ChatCase cases[] = {
      {"exactly 100 characters are sent whole", hundred, hundred},
      {"the 101st character is cut", hundred + "Z", hundred},
      {"100 Chinese characters fill 200 bytes",
       [] {
         std::string s;
         for (int i = 0; i < 101; ++i) s += "过";
         return s;
       }(),
       [] {
         std::string s;
         for (int i = 0; i < 100; ++i) s += "\xB9\xFD";
         return s;
       }()},
      {"ASCII one byte, Chinese two", mixedUtf8,
       "ab\xB9\xFD"
       "c\xD6\xD0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    link.Echo = {3, 4};
    link.ChatOut = c.text;
    Frame f = ChatMsg{.sender = 2, .target = 9, .text = ""}.Encode();
    std::fill(f.begin() + kPayloadOffset, f.end(), 0xEE);  // stale bytes must be cleared
    const Frame out = SendAndTake(link, f);
    EXPECT_TRUE(link.ChatOut.empty());
    const ChatMsg sent = ChatMsg::Decode(out);
    EXPECT_EQ(sent.sender, 2);
    EXPECT_EQ(sent.target, 9);
    EXPECT_EQ(GbkOfUtf8(sent.text), c.expectedGbk);
    EXPECT_EQ(EchoOf(out), (EchoToken{3, 4}));
    // No stale byte is left: the frame is the chat message and its echo token.
    EXPECT_EQ(WithEcho(out, {}), (ChatMsg{.sender = 2, .target = 9, .text = sent.text}.Encode()));
  }
}

TEST_F(FrameLinkTest, ChatFrameWithoutTextIsNotQueued) {
  EXPECT_FALSE(link.SendFrame(ChatMsg{.sender = 1, .text = ""}.Encode()));
  EXPECT_EQ(link.SendRing().Waiting(), 0u);
  EXPECT_EQ(link.SendRing().WritePos(), 0u);
  EXPECT_FALSE(tasks.On(Task::Send));
}

TEST_F(FrameLinkTest, EchoTokenFollowsReceivedFramesButNotCommand29) {
  const Frame keepAlive = KeepAliveMsg{.seatMask = 1}.Encode();
  link.NoteReceived(WithEcho(TurnMsg{}.Encode(), {7, 9}));
  EXPECT_EQ(EchoOf(SendAndTake(link, keepAlive)), (EchoToken{7, 9}));
  link.NoteReceived(WithEcho(ReconnectReplyMsg{}.Encode(), {1, 1}));
  EXPECT_EQ(EchoOf(SendAndTake(link, keepAlive)), (EchoToken{7, 9}));
  link.NoteReceived(WithEcho(LoginReplyMsg{}.Encode(), {0, 0}));
  EXPECT_EQ((EchoToken{0, 0}), link.Echo);
}

TEST_F(FrameLinkTest, PartialFramesWaitForTheirLastByte) {
  Arrive(543);
  EXPECT_TRUE(tasks.On(Task::Recv));
  EXPECT_TRUE(link.TakeRecvFrame().has_value());
  EXPECT_FALSE(link.TakeRecvFrame().has_value());
  EXPECT_EQ(link.RecvRing().Waiting(), 271u);
  Arrive(1);
  EXPECT_TRUE(link.TakeRecvFrame().has_value());
  EXPECT_EQ(link.RecvRing().Waiting(), 0u);
}

// Frames taken as they come never carry the ring past its first frame, so a
// table that keeps up touches only the ring's first pages, however long it
// plays; a ring left with bytes waiting goes on around as before.
TEST_F(FrameLinkTest, ARingThatKeepsUpStartsOverAtItsFirstByte) {
  const Frame play = PlayMsg{.seatMask = 1, .answer = PlayAnswer::Pass}.Encode();
  for (size_t i = 0; i < 2 * kRecvRingSize / kFrameSize; ++i) {
    Arrive(kFrameSize);
    ASSERT_TRUE(link.TakeRecvFrame().has_value());
    ASSERT_LE(link.RecvRing().WritePos(), kFrameSize) << "frame " << i;
    ASSERT_TRUE(link.SendFrame(play));
    ASSERT_TRUE(link.TakeSendFrame().has_value());
    ASSERT_LE(link.SendRing().WritePos(), kFrameSize) << "frame " << i;
  }
  Arrive(kFrameSize + 1);
  ASSERT_TRUE(link.TakeRecvFrame().has_value());
  EXPECT_EQ(link.RecvRing().ReadPos(), kFrameSize) << "a byte still waits where it was";
}

// A socket read of nothing hands over an empty span, which may carry no pointer.
TEST_F(FrameLinkTest, AnEmptyArrivalChangesNothing) {
  Arrive(100);
  const size_t before = link.RecvRing().Waiting();
  link.OnDataArrival(std::span<const uint8_t>());
  EXPECT_EQ(link.RecvRing().Waiting(), before);
  Arrive(172);
  EXPECT_TRUE(link.TakeRecvFrame().has_value());
}

TEST_F(FrameLinkTest, ArrivalStartsAnIdleReceiveTaskButLeavesARunningCountdownAlone) {
  Arrive(10);
  EXPECT_TRUE(tasks.On(Task::Recv));
  EXPECT_EQ(tasks.Counter(Task::Recv), 0);  // first turn one period later
  tasks.SetCounter(Task::Recv, 1);
  Arrive(10);
  EXPECT_EQ(tasks.Counter(Task::Recv), 1);
  tasks.SwitchOff(Task::Recv);
  tasks.SetCounter(Task::Recv, 1);
  Arrive(10);
  EXPECT_TRUE(tasks.On(Task::Recv));
  EXPECT_EQ(tasks.Counter(Task::Recv), 0);
}

TEST_F(FrameLinkTest, ReceivedBytesSurviveTheRingEndInAMisalignedStream) {
  // A stream that lost alignment: 100 stray bytes, then chunks of a frame's
  // size. Every frame taken must be the next 272 bytes of the stream, also
  // across the end of the ring.
  size_t streamPos = 0;
  auto next = [&](size_t n) {
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<uint8_t>(streamPos++ % 251);
    link.OnDataArrival(bytes);
  };
  next(100);
  size_t takenPos = 0;
  for (size_t i = 0; i < kRecvRingSize / kFrameSize + 300; ++i) {
    next(kFrameSize);
    auto f = link.TakeRecvFrame();
    ASSERT_TRUE(f.has_value());
    for (size_t k = 0; k < kFrameSize; ++k)
      ASSERT_EQ((*f)[k], static_cast<uint8_t>((takenPos + k) % 251)) << "frame " << i;
    takenPos += kFrameSize;
  }
  EXPECT_EQ(link.RecvRing().Waiting(), 100u);
  EXPECT_EQ(process.terminations, 0);
}

// Far more than any game sends without the table taking a frame: the
// program ends, telling the person and standard error why, with a status of
// its own (Failed), and takes nothing more while it ends.
TEST_F(FrameLinkTest, ReceiveOverflowSaysWhyRestoresLobbyAndTerminates) {
  link.SetNotifier(&notifier);
  Arrive(kRecvRingSize - 1);  // the writer one byte behind the reader
  EXPECT_EQ(link.RecvRing().WritePos(), kRecvRingSize - 1);
  EXPECT_EQ(process.terminations, 0);
  EXPECT_FALSE(link.Failed());
  ::testing::internal::CaptureStderr();
  Arrive(1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(lobby.restores, 1);
  EXPECT_EQ(process.terminations, 1);
  EXPECT_TRUE(link.Failed());
  EXPECT_EQ(notifier.notices, std::vector<std::string>{kFloodLine});
  // The ending says why, naming the limit that was passed.
  EXPECT_NE(said.find(std::to_string(kRecvRingSize)), std::string::npos) << said;
  Arrive(kFrameSize);
  EXPECT_EQ(process.terminations, 1);
  EXPECT_FALSE(tasks.On(Task::Recv));
}

TEST_F(FrameLinkTest, OverflowInsideALargeChunkStopsAtTheReader) {
  Arrive(kFrameSize);
  ASSERT_TRUE(link.TakeRecvFrame().has_value());  // reader at 272
  Arrive(kRecvRingSize + 500);
  EXPECT_EQ(process.terminations, 1);
  EXPECT_EQ(link.RecvRing().WritePos(), link.RecvRing().ReadPos());
}

TEST_F(FrameLinkTest, FullSendRingRefusesAndKeepsQueuedFrames) {
  // Equal positions mean empty, so 127 whole frames fit.
  // Each frame told apart by its seat byte.
  auto keepAlive = [](int i) { return KeepAliveMsg{.seatMask = static_cast<uint8_t>(i)}.Encode(); };
  for (int i = 0; i < 127; ++i) ASSERT_TRUE(link.SendFrame(keepAlive(i))) << i;
  EXPECT_FALSE(link.SendFrame(keepAlive(200)));
  EXPECT_EQ(link.RefusedFrames(), 1u);
  for (int i = 0; i < 127; ++i) {
    auto f = link.TakeSendFrame();
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(KeepAliveMsg::Decode(*f).seatMask, i);
  }
  EXPECT_FALSE(link.TakeSendFrame().has_value());
  EXPECT_TRUE(link.SendFrame(keepAlive(1)));  // room again
}

struct RecordingSink : HandshakeSink {
  int calls = 0;
  size_t lastPos = 0;
  void OnHandshakeBytes(HandshakeBuffer& b) override {
    ++calls;
    lastPos = b.writePos;
  }
};

TEST_F(FrameLinkTest, HandshakeBytesGoToTheProxyReplyHandler) {
  RecordingSink sink;
  link.SetHandshakeSink(&sink);
  link.DirectData = false;
  const uint8_t reply[] = {5, 2};
  link.OnDataArrival(reply);
  EXPECT_EQ(sink.calls, 1);
  EXPECT_EQ(sink.lastPos, 2u);
  EXPECT_EQ(link.Handshake().bytes[1], 2);
  EXPECT_EQ(link.RecvRing().Waiting(), 0u);
}

TEST_F(FrameLinkTest, HandshakeBufferOverflowRestoresLobbyAndTerminates) {
  RecordingSink sink;
  link.SetHandshakeSink(&sink);
  link.DirectData = false;
  ::testing::internal::CaptureStderr();
  Arrive(HandshakeBuffer::kSize);  // wraps onto the end marker
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(std::to_string(HandshakeBuffer::kSize)), std::string::npos) << said;
  EXPECT_EQ(process.terminations, 1);
  EXPECT_EQ(lobby.restores, 1);
  EXPECT_EQ(sink.calls, 0);
  EXPECT_TRUE(link.Failed());
}

}  // namespace
}  // namespace tarvo
