// The reference server's table logic, driven in process with a recording
// outbox and a stepped clock.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "protocol/login_frame.h"
#include "protocol/messages.h"
#include "rules/beat.h"
#include "rules/play_type.h"
#include "server/cards.h"
#include "server/table.h"
#include "server_table_fixture.h"

namespace tarvo::server {
namespace {

// The client lays a dealt hand out card by card, 14 cards in 11 steps of
// 20 ms, before it starts the first turn's countdown.
constexpr int64_t kClientDealShowMs = 14 * 11 * 20;

int64_t TotalCoins(Accounts& a) {
  int64_t sum = 0;
  for (auto& acc : a.All()) sum += acc.coins;
  return sum;
}

TEST(ServerSoak, ThousandBotHandsEndInSettlementAndConserveCoins) {
  Accounts accounts;
  Outbox out;
  TableConfig cfg;
  cfg.botDelayMs = 0;
  cfg.botReadySeconds = 0;
  Table table(0, cfg, accounts, 20261213, out);
  table.AddBots(4);
  const int64_t before = TotalCoins(accounts);
  int64_t now = 0;
  int steps = 0;
  while (table.HandsSettled() < 1000 && steps < 2'000'000) {
    table.Tick(now);
    now += 10;
    ++steps;
  }
  EXPECT_EQ(table.HandsSettled(), 1000) << table.ShortState();
  EXPECT_EQ(TotalCoins(accounts) + table.TaxCollected(), before);
  EXPECT_GT(table.TaxCollected(), 0);
  // No hand waits for a timer: every bot step makes progress.
  EXPECT_LT(steps, 1000 * 200);
}

TEST_F(TableTest, LoginAcceptedAndRefused) {
  auto result = [&](ConnId c) { return LoginReplyMsg::Decode(out.Of(c, Cmd::Login).at(0)).result; };
  table.OnFrame(0, Login("ann", "t-ann"), now);
  ASSERT_FALSE(out.Of(0, Cmd::Login).empty());
  EXPECT_EQ(result(0), kLoginAccepted);
  table.OnFrame(1, Login("bob", "wrong"), now);
  EXPECT_EQ(result(1), kLoginVerifyFailed);
  EXPECT_TRUE(out.closed.count(1));
  table.OnFrame(2, Login("nobody", "x"), now);
  EXPECT_NE(result(2), kLoginAccepted);
  EXPECT_EQ(table.Seated(), 1);
}

TEST_F(TableTest, SeatingFramesGoToEveryone) {
  SeatAll();
  for (int c = 0; c < 4; ++c) {
    std::set<int> described;
    for (const auto& f : out.Of(c, Cmd::PlayerInfo)) {
      const PlayerInfoMsg info = PlayerInfoMsg::Decode(f);
      EXPECT_EQ(info.localSeatMask, 1 << c);  // the recipient's own seat
      described.insert(info.seatMask);
    }
    EXPECT_EQ(described, (std::set<int>{1, 2, 4, 8})) << c;
  }
}

TEST_F(TableTest, ReadyThenDealFourteenFourteenThirteenThirteen) {
  SeatAll();
  ReadyAll();
  EXPECT_EQ(out.Of(0, Cmd::PlayerReady).size(), 4u);
  std::set<int> ids;
  int fourteens = 0;
  for (int c = 0; c < 4; ++c) {
    auto deals = out.Of(c, Cmd::Deal);
    ASSERT_EQ(deals.size(), 1u);
    const DealMsg d = DealMsg::Decode(deals[0]);
    EXPECT_EQ(d.seatCounts[0] + d.seatCounts[1] + d.seatCounts[2] + d.seatCounts[3], 54);
    EXPECT_EQ(d.cards.size(), d.count);
    fourteens += d.count == 14;
    for (CardItem card : d.cards) {
      const int id = CardIdOf(card);
      ids.insert(id);
      EXPECT_EQ(FaceValueOf(card), FaceOfId(id));
      EXPECT_EQ(SuitMaskOf(card), SuitMaskOfId(id));
    }
  }
  EXPECT_EQ(ids.size(), 54u);
  EXPECT_EQ(fourteens, 2);
  EXPECT_TRUE(table.HandInProgress());
}

TEST_F(TableTest, IllegalPlaysAreRefusedAndTheTurnAskedAgain) {
  SeatAll();
  ReadyAll();
  const int seat = table.Expected();
  ASSERT_GE(seat, 0);
  const auto& hand = table.HandOf(seat);
  const size_t turnsBefore = out.Of(seat, Cmd::Turn).size();
  int notHeld = 1;
  while (std::find(hand.begin(), hand.end(), notHeld) != hand.end()) ++notHeld;
  table.OnFrame(seat, Play({notHeld}), now);             // a card it does not hold
  table.OnFrame(seat, Play({hand[0], hand[0]}), now);    // the same card twice
  table.OnFrame(seat, Play({}, PlayAnswer::Pass), now);  // a pass on a free lead
  std::vector<int> tooMany(40, 0);                       // an impossible count
  tooMany[0] = hand[0];
  table.OnFrame(seat, Play(tooMany), now);
  EXPECT_EQ(out.Of(seat, Cmd::Turn).size(), turnsBefore + 4);
  EXPECT_EQ(table.Expected(), seat);
  EXPECT_EQ(table.HandOf(seat).size(), hand.size());
  table.OnFrame((seat + 1) % 4, Play({table.HandOf((seat + 1) % 4)[0]}), now);  // out of turn
  EXPECT_EQ(table.Expected(), seat);
  table.OnFrame(seat, FrameOf(static_cast<Cmd>(99), 0), now);
  EXPECT_TRUE(table.HandInProgress());
}

TEST_F(TableTest, ChatIsRelayedPublicAndPrivate) {
  SeatAll();
  ChatMsg line{.text = "hi 你好"};
  table.OnFrame(0, line.Encode(), now);
  for (int c = 0; c < 4; ++c) {
    ASSERT_EQ(out.Of(c, Cmd::Chat).size(), 1u) << c;
    const ChatMsg relayed = ChatMsg::Decode(out.Of(c, Cmd::Chat)[0]);
    EXPECT_EQ(relayed.sender, 1);
    EXPECT_EQ(relayed.text, line.text);
  }
  line.target = 4;  // to seat 2 only, echoed to the sender
  table.OnFrame(0, line.Encode(), now);
  EXPECT_EQ(out.Of(0, Cmd::Chat).size(), 2u);
  EXPECT_EQ(out.Of(2, Cmd::Chat).size(), 2u);
  EXPECT_EQ(out.Of(1, Cmd::Chat).size(), 1u);
  EXPECT_EQ(out.Of(3, Cmd::Chat).size(), 1u);
}

TEST_F(TableTest, DepartureMidHandEndsTheHand) {
  SeatAll();
  ReadyAll();
  table.OnFrame(2, ReadyMsg{.ready = false}.Encode(), now);
  EXPECT_FALSE(table.HandInProgress());
  auto departures = out.Of(0, Cmd::ReadyOrDeparture);
  ASSERT_EQ(departures.size(), 1u);
  const DepartureMsg departure = DepartureMsg::Decode(departures[0]);
  EXPECT_EQ(departure.kind, static_cast<uint8_t>(DepartureKind::SeatLeft));
  EXPECT_EQ(departure.present, 0x0B);
  ASSERT_EQ(out.Of(0, Cmd::UserLeft).size(), 1u);
  EXPECT_EQ(UserLeftMsg::Decode(out.Of(0, Cmd::UserLeft)[0]).account, "cy");
}

TEST_F(TableTest, ReconnectNeedsTheTicketAndTheLastToken) {
  SeatAll();
  ReadyAll();
  const Frame lastToAnn = out.sent[0].back();
  table.OnDisconnect(0, now);
  EXPECT_TRUE(table.HandInProgress());
  // Wrong token.
  auto reply = [&](ConnId c) {
    return ReconnectReplyMsg::Decode(out.Of(c, Cmd::ReconnectReply).at(0)).result;
  };
  const EchoToken token = EchoOf(lastToAnn);
  const EchoToken other{static_cast<uint8_t>(token.b0 + 1), token.b1};
  table.OnFrame(10, WithEcho(Login("ann", "t-ann", true), other), now);
  EXPECT_EQ(reply(10), 0);
  EXPECT_TRUE(out.closed.count(10));
  // Right token.
  table.OnFrame(11, WithEcho(Login("ann", "t-ann", true), token), now);
  ASSERT_EQ(out.Of(11, Cmd::ReconnectReply).size(), 1u);
  EXPECT_EQ(reply(11), 1);
  auto again = out.Of(11, Cmd::Turn);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_TRUE(TurnMsg::Decode(again[0]).redisplay);  // the current turn shown again
  EXPECT_EQ(table.SeatOfConn(11), 0);
}

TEST_F(TableTest, DroppedSeatIsPlayedForByTheTimerAndHeldSeventySeconds) {
  SeatAll();
  ReadyAll();
  const int seat = table.Expected();
  const int64_t dropped = now;
  table.OnDisconnect(seat, now);
  now += kClientDealShowMs + (cfg.turnSeconds + cfg.graceSeconds) * 1000 + 10;
  table.Tick(now);
  EXPECT_NE(table.Expected(), seat);  // it led its lowest card
  table.Tick(dropped + 70'000);
  EXPECT_EQ(table.Seated(), 4);
  table.Tick(dropped + 80'000);
  EXPECT_EQ(table.Seated(), 3);
}

}  // namespace
}  // namespace tarvo::server

namespace tarvo::server {
namespace {

constexpr int Id(int face, int suitIndex) {
  return face == kSmallJoker ? 53 : face == kBigJoker ? 54 : 1 + suitIndex * 13 + (face - 3);
}

class DealtTable : public TableTest {
 protected:
  void Start(std::array<std::vector<int>, 4> hands, int leader) {
    SeatAll();
    table.StartHand(std::move(hands), leader, now);
  }
  TurnMsg LastTurn(int conn) { return TurnMsg::Decode(out.Of(conn, Cmd::Turn).back()); }
};

TEST_F(DealtTable, ForkOfferedOutOfTurnThenHookOfferedAndTaken) {
  Start({std::vector<int>{Id(7, 0), Id(9, 0)},
         {Id(10, 0), Id(11, 0)},
         {Id(7, 1), Id(7, 2), Id(12, 0)},
         {Id(7, 3), Id(13, 0)}},
        0);
  table.OnFrame(0, Play({Id(7, 0)}), now);
  const TurnMsg offer = LastTurn(2);
  EXPECT_EQ(offer.next, 4);  // seat 2 is asked
  EXPECT_EQ(offer.option, kOptionFork);
  EXPECT_EQ(offer.phase, kPhaseAnswerStep);  // out of turn
  table.OnFrame(2, Play({Id(7, 1), Id(7, 2)}, PlayAnswer::Fork), now);
  const TurnMsg hookOffer = LastTurn(3);
  EXPECT_EQ(hookOffer.actor, 4);  // the fork was played by seat 2
  EXPECT_EQ(hookOffer.kind, kFork);
  EXPECT_EQ(hookOffer.next, 8);    // seat 3 holds the fourth 7
  EXPECT_EQ(hookOffer.option, 2);  // hook
  table.OnFrame(3, Play({Id(7, 3)}, PlayAnswer::Hook), now);
  const TurnMsg after = LastTurn(0);
  EXPECT_EQ(after.kind, kHook);
  EXPECT_TRUE(StartsNewTrick(after.phase));
  EXPECT_EQ(after.next, 8);  // the hooker leads
  EXPECT_EQ(table.Expected(), 3);
}

TEST_F(DealtTable, ForkInsideTheOrdinaryTurnAndDeclines) {
  Start({std::vector<int>{Id(7, 0), Id(9, 0)},
         {Id(7, 1), Id(7, 2), Id(11, 0)},
         {Id(12, 0), Id(12, 1)},
         {Id(13, 0), Id(13, 1)}},
        0);
  table.OnFrame(0, Play({Id(7, 0)}), now);
  const TurnMsg offer = LastTurn(1);
  EXPECT_EQ(offer.next, 2);
  EXPECT_EQ(offer.option, kOptionFork);
  EXPECT_EQ(offer.phase, 2);  // the next seat anyway: inside its turn
  table.OnFrame(1, Play({}, PlayAnswer::DeclineFork), now);
  EXPECT_EQ(table.Expected(), 2);
  EXPECT_EQ(LastTurn(0).count, 0);
}

TEST_F(DealtTable, SettlementBlocksFollowTheScoring) {
  const int64_t coinsBefore = accounts.Find("ann")->coins;
  Start({std::vector<int>{Id(9, 0)},
         {Id(kSmallJoker, 0), Id(kBigJoker, 0), Id(5, 0)},  // both jokers kept, nothing played: x4
         {Id(4, 0), Id(4, 1), Id(14, 0)},                   // a Tarvo kept, nothing played: x4
         {Id(6, 0), Id(8, 1)}},                             // nothing played: x2
        0);
  table.OnFrame(0, Play({Id(9, 0)}), now);
  auto settlements = out.Of(1, Cmd::Settlement);
  ASSERT_EQ(settlements.size(), 1u);
  const SettlementMsg sheet = SettlementMsg::Decode(settlements[0]);
  EXPECT_EQ(sheet.stake, 100u);
  const auto& block = sheet.blocks;
  const int mult[4] = {1, 4, 4, 2};
  const uint64_t paid[4] = {0, 400, 400, 200};
  for (int s = 1; s < 4; ++s) {
    EXPECT_FALSE(block[s].first);
    EXPECT_EQ(block[s].multiplier, mult[s]) << s;
    EXPECT_EQ(block[s].seatMask, 1 << s);
    EXPECT_EQ(block[s].won, 0);
    EXPECT_EQ(block[s].finalAmount, paid[s]) << s;
    EXPECT_EQ(block[s].handScore, paid[s]);
  }
  EXPECT_EQ(block[1].remainingCount, 3);  // the cards still held are shown
  EXPECT_EQ(block[1].remaining.at(0).face, kSmallJoker);
  EXPECT_TRUE(block[0].first);
  EXPECT_EQ(block[0].won, 1);
  EXPECT_EQ(block[0].finalAmount, 970u);  // 1000 less 3 % tax
  EXPECT_EQ(accounts.Find("ann")->coins, coinsBefore + 970);
  EXPECT_EQ(block[0].runningTotal, static_cast<uint64_t>(coinsBefore + 970));
  EXPECT_EQ(block[0].level, LevelOfCoins(coinsBefore + 970));
  EXPECT_EQ(table.TaxCollected(), 30);
  EXPECT_FALSE(table.HandInProgress());
}

TEST_F(DealtTable, ATableThatClosesSaysSoToEveryone) {
  TableConfig closing;
  closing.closeAfterHands = 1;
  Table t(1, closing, accounts, 3, out);
  const char* names[] = {"ann", "bob", "cy", "dee"};
  for (int i = 0; i < 4; ++i) t.OnFrame(20 + i, Login(names[i], std::string("t-") + names[i]), now);
  t.StartHand({std::vector<int>{Id(9, 0)}, {Id(5, 0)}, {Id(6, 0)}, {Id(8, 0)}}, 0, now);
  t.OnFrame(20, Play({Id(9, 0)}), now);
  for (int c = 20; c < 24; ++c) {
    ASSERT_EQ(out.Of(c, Cmd::TableClosed).size(), 1u) << c;
    EXPECT_TRUE(out.closed.count(c));
  }
  EXPECT_EQ(t.Seated(), 0);
}

TEST_F(DealtTable, TrickEndsWhenTheOthersPassAndItsWinnerLeads) {
  Start({std::vector<int>{Id(9, 0), Id(5, 0)},
         {Id(10, 0), Id(6, 0)},
         {Id(12, 0), Id(6, 1)},
         {Id(13, 0), Id(6, 2)}},
        0);
  table.OnFrame(0, Play({Id(9, 0)}), now);
  table.OnFrame(1, Play({Id(10, 0)}), now);
  table.OnFrame(2, Play({}, PlayAnswer::Pass), now);
  table.OnFrame(3, Play({}, PlayAnswer::Pass), now);
  EXPECT_EQ(table.Expected(), 0);
  table.OnFrame(0, Play({}, PlayAnswer::Pass), now);
  const TurnMsg lead = LastTurn(1);
  EXPECT_TRUE(StartsNewTrick(lead.phase));
  EXPECT_EQ(lead.next, 2);  // seat 1 won the trick and leads
  EXPECT_EQ(table.Expected(), 1);
}

}  // namespace
}  // namespace tarvo::server

namespace tarvo::server {
namespace {

// Random frames from seated players, in and out of a hand, never break the
// table: it keeps its cards, keeps answering and finishes hands.
TEST(ServerRobustness, RandomFramesFromClientsAreRefusedWithoutHarm) {
  Accounts accounts;
  for (const char* name : {"ann", "bob"}) {
    Account a;
    a.account = name;
    a.ticket = "t";
    a.coins = 1'000'000;
    accounts.Add(a);
  }
  struct Quiet : TableOutbox {
    void Send(ConnId, const Frame&) override {}
    void Close(ConnId) override {}
    void Log(const std::string&) override {}
  } out;
  TableConfig cfg;
  cfg.botDelayMs = 0;
  Table table(0, cfg, accounts, 99, out);
  table.AddBots(2);
  for (int c = 0; c < 2; ++c) {
    Frame login = *BuildLoginFrame(c == 0 ? "ann" : "bob", "t");
    table.OnFrame(c, login, 0);
    table.OnFrame(c, ReadyMsg{.ready = true}.Encode(), 0);
  }
  std::mt19937 rng(5);
  int64_t now = 0;
  for (int i = 0; i < 200'000; ++i) {
    Frame f{};
    const int shape = static_cast<int>(rng() % 4);
    for (auto& b : f) b = static_cast<uint8_t>(shape == 0 ? rng() : (rng() % 8 == 0 ? rng() : 0));
    if (shape > 0) {
      const Cmd cmd = std::array{Cmd::Play,      Cmd::ReadyOrDeparture, Cmd::Chat,
                                 Cmd::KeepAlive, Cmd::ReconnectLogin,   Cmd::Login}[rng() % 6];
      f[kCommandOffset] = static_cast<uint8_t>(cmd);
    }
    // Stay at the table: ready, not leave.
    if (CommandOf(f) == Cmd::ReadyOrDeparture) f = ReadyMsg{.ready = true}.Encode();
    const ConnId from = static_cast<ConnId>(rng() % 2);
    table.OnFrame(from, f, now);
    table.Tick(now += 50);
    std::set<int> held;
    size_t total = 0;
    for (int s = 0; s < 4; ++s) {
      total += table.HandOf(s).size();
      held.insert(table.HandOf(s).begin(), table.HandOf(s).end());
      for (int id : table.HandOf(s)) ASSERT_TRUE(ValidId(id));
    }
    if (table.HandInProgress()) {
      ASSERT_EQ(held.size(), total) << "a card in two hands";
    }
  }
  EXPECT_GT(table.HandsSettled(), 0);  // the timers and bots carried hands through the noise
}

}  // namespace
}  // namespace tarvo::server

namespace tarvo::server {
namespace {

bool AscendingByFace(const std::vector<PlayedCard>& cards) {
  return std::is_sorted(cards.begin(), cards.end(),
                        [](PlayedCard a, PlayedCard b) { return a.face < b.face; });
}

std::vector<int32_t> WordsAsRelayed(const TurnMsg& turn) {
  std::vector<int32_t> words;
  for (PlayedCard c : turn.cards) words.push_back(PlayWord(c.face, c.suitMask));
  return words;
}

// Server players at seats 0 and up, clients "bob", "cy", "dee" after them.
class ServerPlayerTable : public DealtTable {
 protected:
  void SeatBotsAndClients(Table& t, int bots) {
    t.AddBots(bots);
    const char* names[] = {"bob", "cy", "dee"};
    for (int c = bots; c < 4; ++c)
      t.OnFrame(c, Login(names[c - 1], std::string("t-") + names[c - 1]), now);
  }
};

// The planner takes a straight's cards in the order they lie in its hand;
// the client compares a straight by its first card.
TEST_F(ServerPlayerTable, AServerPlayersStraightIsRelayedAscendingAndTheNextHigherBeatsIt) {
  Table t(0, cfg, accounts, 7, out);
  SeatBotsAndClients(t, 1);
  const std::vector<int> higher = {Id(11, 1), Id(12, 1), Id(13, 1)};
  t.StartHand({std::vector<int>{Id(12, 0), Id(10, 0), Id(11, 0), Id(15, 0)},
               {Id(12, 1), Id(5, 1), Id(13, 1), Id(6, 1), Id(11, 1)},
               {Id(7, 2), Id(8, 2), Id(9, 2), Id(5, 2), Id(6, 2)},
               {Id(7, 3), Id(8, 3), Id(9, 3), Id(5, 3), Id(6, 3)}},
              0, now);
  t.Tick(now += cfg.botDelayMs);
  ASSERT_EQ(t.Expected(), 1);
  const TurnMsg relayed = LastTurn(1);
  ASSERT_EQ(relayed.kind, kStraight);
  ASSERT_EQ(relayed.cards.size(), 3u);
  EXPECT_TRUE(AscendingByFace(relayed.cards));
  // What the client decides before it sends: its own beat test on the
  // cards as relayed.
  std::vector<CardItem> mine;
  for (int id : higher) mine.push_back(CardOfId(id));
  AnswerFlags flags;
  EXPECT_TRUE(BeatsCurrent(mine, kStraight, WordsAsRelayed(relayed), relayed.kind, flags));
  const size_t turnsBefore = out.Of(1, Cmd::Turn).size();
  t.OnFrame(1, Play(higher), now);
  EXPECT_EQ(t.Expected(), 2);
  EXPECT_EQ(t.HandOf(1).size(), 2u);
  const TurnMsg answer = LastTurn(2);
  EXPECT_EQ(answer.kind, kStraight);
  EXPECT_TRUE(AscendingByFace(answer.cards));
  EXPECT_EQ(out.Of(1, Cmd::Turn).size(), turnsBefore + 1);  // not asked again
}

// Whole hands with three planning server players and a client the table
// plays for on time-out: every play seen on the wire is ascending.
TEST_F(ServerPlayerTable, EveryPlayRelayedOverWholeHandsIsAscending) {
  cfg.botDelayMs = 0;
  cfg.botReadySeconds = 0;
  Table t(0, cfg, accounts, 31, out);
  accounts.Find("dee")->coins = 1'000'000;  // never short of coins here
  SeatBotsAndClients(t, 3);
  int plays = 0, runs = 0;
  for (int step = 0; step < 400'000 && t.HandsSettled() < 30; ++step) {
    if (!t.HandInProgress()) t.OnFrame(3, ReadyMsg{.ready = true}.Encode(), now);
    t.Tick(now += 250);
  }
  ASSERT_EQ(t.HandsSettled(), 30) << t.ShortState();
  for (const Frame& f : out.Of(3, Cmd::Turn)) {
    const TurnMsg turn = TurnMsg::Decode(f);
    if (turn.cards.empty()) continue;
    ++plays;
    runs += turn.kind == kStraight || turn.kind == kPairRun;
    EXPECT_TRUE(AscendingByFace(turn.cards)) << "kind " << int(turn.kind);
  }
  EXPECT_GT(runs, 0) << "no straight or pair run in " << plays << " plays";
}

}  // namespace
}  // namespace tarvo::server

namespace tarvo::server {
namespace {

// The turn clock, as the asked client lives it.
class TurnClock : public DealtTable {
 protected:
  int64_t TurnMs() const { return (cfg.turnSeconds + cfg.graceSeconds) * 1000LL; }
  // Seat 0 leads; seat 1 then follows on an ordinary turn.
  void DealAndLead() {
    Start({std::vector<int>{Id(9, 0), Id(5, 0)},
           {Id(10, 0), Id(6, 0)},
           {Id(12, 0), Id(6, 1)},
           {Id(13, 0), Id(6, 2)}},
          0);
  }
  bool TimedOutBy(int seat, int64_t at) {
    table.Tick(at);
    return table.Expected() != seat;
  }
};

TEST_F(TurnClock, TheFirstTurnOfAHandAlsoCoversTheDealTheClientShows) {
  DealAndLead();
  const int64_t dealt = now;
  EXPECT_FALSE(TimedOutBy(0, dealt + TurnMs()));
  EXPECT_FALSE(TimedOutBy(0, dealt + kClientDealShowMs + TurnMs() - 10));
  EXPECT_TRUE(TimedOutBy(0, dealt + kClientDealShowMs + TurnMs() + 1000));
}

TEST_F(TurnClock, LaterTurnsGetTheTurnSecondsAndTheGrace) {
  DealAndLead();
  table.OnFrame(0, Play({Id(9, 0)}), now += 1000);
  ASSERT_EQ(table.Expected(), 1);
  EXPECT_FALSE(TimedOutBy(1, now + TurnMs() - 10));
  EXPECT_TRUE(TimedOutBy(1, now + TurnMs() + 10));
}

TEST_F(TurnClock, ARefusedPlayIsAskedAgainWithAFreshClock) {
  DealAndLead();
  table.OnFrame(0, Play({Id(9, 0)}), now);
  ASSERT_EQ(table.Expected(), 1);
  const int64_t asked = now;
  now = asked + TurnMs() - 500;
  const size_t turnsBefore = out.Of(1, Cmd::Turn).size();
  table.OnFrame(1, Play({Id(5, 0)}), now);  // not its card
  ASSERT_EQ(out.Of(1, Cmd::Turn).size(), turnsBefore + 1);
  EXPECT_EQ(LastTurn(1).seconds, cfg.turnSeconds);  // the client counts from the start again
  EXPECT_FALSE(TimedOutBy(1, asked + TurnMs() + 10));
  EXPECT_FALSE(TimedOutBy(1, now + TurnMs() - 10));
  EXPECT_TRUE(TimedOutBy(1, now + TurnMs() + 10));
}

// Fresh clocks, but not for ever: a seat that only sends refused plays is
// played for within a few turns' time.
TEST_F(TurnClock, RefusedPlaysCannotHoldTheTableUp) {
  DealAndLead();
  table.OnFrame(0, Play({Id(9, 0)}), now);
  const int64_t asked = now;
  while (table.Expected() == 1 && now < asked + 20 * TurnMs()) {
    now += TurnMs() / 2;
    table.OnFrame(1, Play({Id(5, 0)}), now);
    table.Tick(now);
  }
  EXPECT_NE(table.Expected(), 1);
  EXPECT_LT(now, asked + 5 * TurnMs());
}

// At the end of a hand a person looks at the cards left and the score sheet
// before the server players are ready and the table resets.
TEST_F(DealtTable, ServerPlayersReportReadyOnlyAfterTheirDelay) {
  for (const int seconds : {0, 3, 8}) {
    SCOPED_TRACE(seconds);
    Outbox seen;
    TableConfig slow = cfg;
    slow.botReadySeconds = seconds;
    Accounts people;
    Account ann;
    ann.account = "ann";
    ann.ticket = "t";
    ann.coins = 10000;
    people.Add(ann);
    Table t(0, slow, people, 5, seen);
    t.OnFrame(0, Login("ann", "t"), now);
    t.AddBots(3);
    t.StartHand({std::vector<int>{Id(9, 0)},
                 {Id(5, 0), Id(6, 0)},
                 {Id(6, 1), Id(7, 1)},
                 {Id(8, 1), Id(10, 1)}},
                0, now);
    t.OnFrame(0, Play({Id(9, 0)}), now);
    ASSERT_EQ(t.HandsSettled(), 1);
    const int64_t settled = now;
    const size_t before = seen.Of(0, Cmd::PlayerReady).size();
    if (seconds > 0) {
      t.Tick(settled + seconds * 1000 - 10);
      EXPECT_EQ(seen.Of(0, Cmd::PlayerReady).size(), before);
    }
    t.Tick(settled + seconds * 1000);
    EXPECT_EQ(seen.Of(0, Cmd::PlayerReady).size(), before + 3);
  }
  EXPECT_GE(TableConfig{}.botReadySeconds, 3) << "a person needs a moment for the score sheet";
}

// The hands four server players are dealt at a fresh table.
std::array<std::vector<int>, 4> FirstDeal(std::optional<uint32_t> seed) {
  Accounts accounts;
  struct Quiet : TableOutbox {
    void Send(ConnId, const Frame&) override {}
    void Close(ConnId) override {}
    void Log(const std::string&) override {}
  } out;
  Table t(0, TableConfig{}, accounts, seed, out);
  t.AddBots(4);
  t.Tick(0);  // they report ready and the table deals
  EXPECT_TRUE(t.HandInProgress());
  return {t.HandOf(0), t.HandOf(1), t.HandOf(2), t.HandOf(3)};
}

TEST(ServerSeeds, WithoutASeedEachTableDealsItsOwnHandsWithOneTheSame) {
  EXPECT_NE(FirstDeal(std::nullopt), FirstDeal(std::nullopt));
  EXPECT_EQ(FirstDeal(12345), FirstDeal(12345));
  EXPECT_NE(FirstDeal(12345), FirstDeal(12346));
}

// What a person sees of a server player: a name with a tag to put in the
// brackets, and an avatar of the sex it reports; not all of them alike.
TEST_F(TableTest, ServerPlayersShowATagAndAnAvatarOfTheirSex) {
  std::set<std::string> avatars, names;
  for (int number : {0, 1}) {
    Accounts people;
    Account ann;
    ann.account = "ann";
    ann.ticket = "t";
    people.Add(ann);
    Outbox seen;
    Table t(number, cfg, people, 5, seen);
    t.AddBots(3);
    t.OnFrame(0, Login("ann", "t"), now);
    for (const Frame& f : seen.Of(0, Cmd::PlayerInfo)) {
      const PlayerInfoMsg info = PlayerInfoMsg::Decode(f);
      if (info.account == "ann") continue;
      SCOPED_TRACE(info.account);
      EXPECT_FALSE(info.nickname.empty());
      EXPECT_FALSE(info.tag.empty());
      ASSERT_GE(info.avatarCode.size(), 2u);
      const char expected = info.sex == 1 ? 'm' : 'w';  // 1 male, other values female
      EXPECT_NE(info.sex, 0);
      EXPECT_EQ(info.avatarCode[0], expected);
      const int picture = std::stoi(info.avatarCode.substr(1));
      EXPECT_GE(picture, 1);
      EXPECT_LE(picture, 10);  // the client shows a higher number as its first picture
      avatars.insert(info.avatarCode);
      names.insert(info.nickname);
    }
  }
  EXPECT_GE(avatars.size(), 4u);
  EXPECT_GE(names.size(), 4u);
}

}  // namespace
}  // namespace tarvo::server
