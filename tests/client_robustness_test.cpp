// The client's protocol core under random bytes from the network, random
// proxy openings and random messages from the lobby: nothing crashes, every
// frame leaves the rings whole, in order and once.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <random>

#include "protocol/connection.h"
#include "protocol/dispatcher.h"
#include "protocol/lobby_link.h"
#include "protocol/messages.h"
#include "session_flow.h"
#include "tests/link_rig.h"

namespace tarvo {
namespace {

struct NoAdvert : AdvertPort {
  int navigations = 0;
  void Navigate(const std::string& url) override {
    ASSERT_LE(url.size(), 100u);
    ++navigations;
  }
};

// A frame told apart from every other by all of its payload bytes.
Frame Numbered(int seq) {
  Frame f = KeepAliveMsg{.seatMask = 1}.Encode();
  for (size_t k = kPayloadOffset; k < kEchoOffset; ++k)
    f[k] = static_cast<uint8_t>(seq * 31 + static_cast<int>(k) * 7 + (seq >> 8));
  return f;
}

size_t SentKeepAlives(const std::vector<Frame>& sent) {
  size_t n = 0;
  for (const Frame& f : sent) n += CommandOf(f) == Cmd::KeepAlive;
  return n;
}

// The link under random input, on the rig; every frame handed to the real
// dispatcher is kept on its way there.
class RandomRun : public testing::ConnectionRig<> {
 public:
  RandomRun() {
    dispatcher.next = &real;
    params.serverHost = "127.0.0.1";
    params.proxyType = kProxySocks5;
    connection.SetLoginFrame(LoginMsg{.account = "alicia", .ticket = "abc"}.Encode());
  }

  // Socket data; the bytes that reach the receive ring join the expected
  // stream (all of them on the game stream, the part behind a proxy's answer
  // during the handshake).
  void Arrive(const std::vector<uint8_t>& bytes) {
    const bool direct = link.DirectData;
    if (direct) {
      ASSERT_LE(bytes.size(), link.RecvRing().Free()) << "the load must not fill the ring";
    }
    const size_t before = link.RecvRing().Waiting();
    link.OnDataArrival(bytes);
    const size_t after = link.RecvRing().Waiting();
    ASSERT_GE(after, before);
    const size_t added = after - before;
    ASSERT_LE(added, bytes.size());
    if (direct) {
      ASSERT_EQ(added, bytes.size());
    }
    stream.insert(stream.end(), bytes.end() - static_cast<long>(added), bytes.end());
  }

  // A proxy that grants the connection; game bytes may follow its answer.
  void OpenThroughProxy(const std::vector<uint8_t>& gameBytes) {
    connection.Open();
    Arrive({5, 0});
    std::vector<uint8_t> granted{5, 0, 0, 1, 127, 0, 0, 1, 0, 80};
    granted.insert(granted.end(), gameBytes.begin(), gameBytes.end());
    Arrive(granted);
    ASSERT_TRUE(link.DirectData);
    ASSERT_EQ(link.Handshake().writePos, 0u);
    ++proxyOpenings;
  }

  void Queue(int seq) {
    if (link.SendFrame(Numbered(seq))) queued.push_back(WithEcho(Numbered(seq), link.Echo));
  }

  // One tick, checked: at most one frame out, a bounded number in, each the
  // next one whole.
  void Tick() {
    const bool connected = socket.connected;
    const size_t sendBefore = link.SendRing().Waiting();
    const size_t sentBefore = SentKeepAlives(socket.sent);
    const size_t dispatchedBefore = dispatcher.frames.size();
    loop.Tick();

    ASSERT_LE(dispatcher.frames.size(), dispatchedBefore + kMostFramesPerTurn);
    for (size_t i = dispatchedBefore; i < dispatcher.frames.size(); ++i) {
      ASSERT_GE(stream.size(), kFrameSize);
      Frame expected;
      std::copy_n(stream.begin(), kFrameSize, expected.begin());
      ASSERT_EQ(dispatcher.frames[i], expected) << "dispatched frame " << i;
      stream.erase(stream.begin(), stream.begin() + kFrameSize);
    }
    ASSERT_EQ(link.RecvRing().Waiting(), stream.size());
    ASSERT_EQ(link.RecvRing().ReadPos() % kFrameSize, 0u);

    const size_t sendAfter = link.SendRing().Waiting();
    ASSERT_EQ(sendAfter % kFrameSize, 0u);
    ASSERT_EQ(link.SendRing().ReadPos() % kFrameSize, 0u);
    ASSERT_LE(sendAfter, sendBefore);
    const size_t taken = (sendBefore - sendAfter) / kFrameSize;
    ASSERT_LE(taken, 1u);
    const size_t sentNow = SentKeepAlives(socket.sent) - sentBefore;
    if (taken == 0) {
      ASSERT_EQ(sentNow, 0u);
      return;
    }
    ASSERT_FALSE(queued.empty());
    if (connected) {
      ASSERT_EQ(sentNow, 1u);
      ASSERT_EQ(socket.sent.back(), queued.front());
      ++sentFromRing;
    } else {
      ASSERT_EQ(sentNow, 0u);  // dropped, not sent later
    }
    queued.pop_front();
  }

  NoAdvert advert;
  testing::SessionOnlyFlow game{state,
                                SessionPorts{lobby, process, timers, table, advert, notifier}};
  Dispatcher real{game};
  LobbyLink lobbyLink{state, tasks, link, connection, socket, lobby, table};

  std::deque<uint8_t> stream;  // what the receive ring must hold
  std::deque<Frame> queued;    // what the send ring must hold, oldest first
  int sentFromRing = 0;
  int proxyOpenings = 0;
};

// A proxy answer longer than its buffer ends the program; the walk then goes
// on with a client started afresh.
TEST(ClientRobustness, RandomNetworkBytesProxyOpeningsAndLobbyMessages) {
  std::optional<RandomRun> run(std::in_place);
  std::mt19937 rng(11);
  auto randomBytes = [&](size_t n) {
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng() % 4 == 0 ? rng() % 32 : rng());
    return bytes;
  };
  size_t dispatched = 0;
  int sentFromRing = 0, proxyOpenings = 0, proxyRefusals = 0, endings = 0;
  auto restart = [&] {
    dispatched += run->dispatcher.frames.size();
    sentFromRing += run->sentFromRing;
    proxyOpenings += run->proxyOpenings;
    proxyRefusals +=
        static_cast<int>(std::count(run->notifier.notices.begin(), run->notifier.notices.end(),
                                    std::string(kProxyRequestFailed)));
    run.emplace();
  };
  int seq = 0;
  for (int i = 0; i < 20'000; ++i) {
    const int terminations = run->process.terminations;
    switch (rng() % 10) {
      case 0:
        run->connection.Open();  // the handshake meets the random bytes that follow
        break;
      case 1:
        ASSERT_NO_FATAL_FAILURE(run->OpenThroughProxy(randomBytes(rng() % 600)));
        break;
      case 2:
        run->lobbyLink.OnLobbyMessage(
            std::array<uint32_t, 6>{22, 771, 1024, 1125, 4711, 0}[rng() % 6]);
        break;
      case 3:
      case 4:
        run->Queue(seq++);
        break;
      default:
        ASSERT_NO_FATAL_FAILURE(run->Arrive(randomBytes(rng() % 700)));
        break;
    }
    if (run->link.Failed()) {
      ASSERT_EQ(run->process.terminations, terminations + 1) << "step " << i;
      ASSERT_FALSE(run->link.DirectData);  // only a proxy's answer can overflow here
      ++endings;
      restart();
      continue;
    }
    run->socket.connected = rng() % 3 != 0;
    ASSERT_NO_FATAL_FAILURE(run->Tick()) << "step " << i;
  }
  restart();
  // The run went through every path it checks.
  EXPECT_GT(dispatched, 1000u);
  EXPECT_GT(sentFromRing, 1000);
  EXPECT_GT(proxyOpenings, 1000);
  EXPECT_GT(proxyRefusals, 0);  // random bytes met a handshake
  EXPECT_GT(endings, 0);
}

}  // namespace
}  // namespace tarvo
