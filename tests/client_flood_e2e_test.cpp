// The real client binary under frame floods from a scripted game server: a
// seat chatting 40 lines a second, turn frames at 18 a second with deals
// between them, and a flood no game could send. The first two leave the
// table playing, every frame handled in order; the last ends the client with
// a message and a status that says so.

#include <gtest/gtest.h>

#include <QTimer>
#include <functional>

#include "client/startup_endings.h"
#include "e2e_peers.h"
#include "flow/session_replies.h"
#include "protocol/frame_link.h"
#include "replay/frame_log_reader.h"

namespace tarvo {
namespace {

using testing::ClientRun;
using testing::LoginReplyFrame;
using testing::ScriptedServer;
using testing::TestLobby;

constexpr uint8_t kLocal = 2;  // seat 1
constexpr EchoToken kEcho{3, 4};

QString Line(quint16 port) {
  return QStringLiteral("alicia$abc$127.0.0.1$%1$Room 1$0$$0$$$0$$$").arg(port);
}

std::vector<Frame> SeatAll() {
  std::vector<Frame> out;
  for (uint8_t mask : {1, 2, 4, 8}) {
    PlayerInfoMsg p;
    p.localSeatMask = kLocal;
    p.seatMask = mask;
    p.account = mask == kLocal ? "alicia" : "p" + std::to_string(mask);
    p.nickname = p.account;
    p.coins = 10000;
    out.push_back(WithEcho(p.Encode(), kEcho));
  }
  return out;
}

Frame Deal() {
  DealMsg deal;
  deal.seatMask = kLocal;
  for (int k = 0; k < 14; ++k)
    deal.cards.push_back(MakeCardItem(1 << (k % 4), 3 + k % 13, 0, 4 * k));
  deal.count = 14;
  deal.seatCounts = {13, 14, 14, 13};
  return WithEcho(deal.Encode(), kEcho);
}

// A chat line of seat 1 to the table, told apart from the others by its number.
Frame ChatLine(int n) {
  return WithEcho(ChatMsg{.sender = 1, .text = "flood " + std::to_string(n)}.Encode(), kEcho);
}

// Seat `actor` passed and another seat that is not the local one is next:
// the client shows it and sends nothing.
Frame OtherSeatsTurn(int n) {
  static constexpr uint8_t kOthers[] = {1, 4, 8};
  TurnMsg t;
  t.actor = kOthers[n % 3];
  t.next = kOthers[(n + 1) % 3];
  t.phase = kPhaseTurn;
  t.seconds = 15;
  Frame f = t.Encode();
  f[kEchoOffset - 1] = static_cast<uint8_t>(n);  // numbered in a byte no handler reads
  f[kEchoOffset - 2] = static_cast<uint8_t>(n >> 8);
  return WithEcho(f, kEcho);
}

// The local seat leads a new trick with one second on its clock.
Frame LocalLead() {
  TurnMsg t;
  t.actor = 1;
  t.next = kLocal;
  t.phase = kPhaseNewTrick;
  t.seconds = 1;
  return WithEcho(t.Encode(), kEcho);
}

class ClientFlood : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Listen());
    ASSERT_TRUE(lobby.Listen("Quarrowe"));
    client.SetEnv("TARVO_LOG", "1");
    client.Start(Line(server.Port()));
    ASSERT_TRUE(server.WaitFrames(1));
    server.Send(LoginReplyFrame(kLoginAccepted, kEcho));
    ASSERT_TRUE(lobby.WaitUntilPosted(771, 2));
    for (const Frame& f : SeatAll()) server.Send(f);
  }

  // Sends frame(k) for k = 0, 1, ... at `perSecond` for `seconds`, evenly by
  // the clock (a few frames in one write when the test's own loop is late).
  // Stops early when the client ends.
  int SendAtRate(int perSecond, int seconds, const std::function<Frame(int)>& frame) {
    QElapsedTimer clock;
    clock.start();
    const int total = perSecond * seconds;
    int sent = 0;
    while (sent < total && client.Running()) {
      const int due = std::min<int>(total, static_cast<int>(clock.elapsed() * perSecond / 1000));
      for (; sent < due; ++sent) server.Send(frame(sent));
      QTest::qWait(10);
    }
    return sent;
  }

  // The frames the client handled, in order, from its diagnostic log.
  std::vector<Frame> Handled() {
    std::vector<Frame> out;
    for (const LoggedFrame& f : ReadFrameLogFile((client.Home() + "/log.txt").toStdString()).frames)
      if (f.received) out.push_back(f.frame);
    return out;
  }

  bool Played() {
    return testing::WaitUntil([&] { return server.Count(Cmd::Play) >= 1; }, 10000);
  }

  ScriptedServer server;
  TestLobby lobby;
  ClientRun client;
};

// Twice what the table took a second before, through a deal that lays its
// cards for 3 s: the client stays, handles every line in order and plays its
// next turn.
TEST_F(ClientFlood, ASeatChattingFortyLinesASecondLeavesTheTablePlaying) {
  constexpr int kRate = 40, kSeconds = 20, kDealAt = 80;
  const int sent =
      SendAtRate(kRate, kSeconds, [](int n) { return n == kDealAt ? Deal() : ChatLine(n); });
  ASSERT_TRUE(client.Running()) << client.Errors().toStdString();
  ASSERT_EQ(sent, kRate * kSeconds);
  server.Send(LocalLead());
  ASSERT_TRUE(Played()) << client.Errors().toStdString();
  EXPECT_TRUE(client.Running());

  std::vector<Frame> expected;
  for (int n = 0; n < sent; ++n) expected.push_back(n == kDealAt ? Deal() : ChatLine(n));
  std::vector<Frame> handled = Handled();
  const auto first = std::find(handled.begin(), handled.end(), ChatLine(0));
  ASSERT_GE(handled.end() - first, static_cast<long>(expected.size()));
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), first));
}

// A game's pace and more: 18 turn frames a second and a deal every 500
// frames. The turns that waited through each deal's 3 s are worked off and
// the client never falls so far behind that it ends.
TEST_F(ClientFlood, TurnFramesAtEighteenASecondWithDealsDoNotEndTheClient) {
  constexpr int kRate = 18, kSeconds = 120, kDealEvery = 500;
  auto frame = [](int n) { return n % kDealEvery == 0 ? Deal() : OtherSeatsTurn(n); };
  const int sent = SendAtRate(kRate, kSeconds, frame);
  EXPECT_EQ(sent, kRate * kSeconds);
  ASSERT_TRUE(client.Running()) << client.Errors().toStdString();
  server.Send(LocalLead());
  ASSERT_TRUE(Played()) << client.Errors().toStdString();

  std::vector<Frame> handled = Handled();
  const auto first = std::find(handled.begin(), handled.end(), frame(0));
  ASSERT_GE(handled.end() - first, sent);
  for (int n = 0; n < sent; ++n) ASSERT_EQ(first[n], frame(n)) << "frame " << n;
}

// Far past any game: more frames at once than the table can hold. The
// client ends, says why, and its status tells the lobby it did not end
// normally.
TEST_F(ClientFlood, AFloodPastAnyGameEndsTheClientWithAMessageAndItsStatus) {
  const int frames = static_cast<int>(2 * kRecvRingSize / kFrameSize);
  for (int n = 0; n < frames && client.Running(); ++n) {
    server.Send(ChatLine(n));
    if (n % 128 == 127) QTest::qWait(1);  // lets the test see the client end
  }
  ASSERT_TRUE(client.WaitExit(10000));
  EXPECT_EQ(client.ExitCode(), kExitStreamOverflow);
  EXPECT_TRUE(client.Errors().contains(QString::fromUtf8(kFloodLine)))
      << client.Errors().toStdString();
  EXPECT_TRUE(lobby.WaitFor(TestLobby::kRestore, 2000));
}

}  // namespace
}  // namespace tarvo
