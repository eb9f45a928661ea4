// The server players' strategy at its levels: situations written as cards,
// and whole seeded hands at the table.

#include "strategy/bot_strategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "card_notation.h"
#include "protocol/messages.h"
#include "server/cards.h"
#include "server/table.h"
#include "strategy/levels.h"

namespace tarvo::server {
namespace {

using strategy::BotTurn;
using strategy::ChooseBotPlay;
using strategy::Level;
using strategy::RankOfId;

// Real deck ids for cards written as text; equal faces take the suits in turn.
class Deck {
 public:
  std::vector<int> Take(const std::string& text) {
    std::vector<int> ids;
    std::istringstream in(text);
    std::string t;
    while (in >> t) {
      const int face = testing::FaceOf(t);
      if (face >= kSmallJoker) {
        ids.push_back(face == kSmallJoker ? 53 : 54);
        continue;
      }
      const int suit = used_[face]++;
      EXPECT_LT(suit, 4) << "a fifth " << t;
      ids.push_back(1 + suit * 13 + (face - 3));
    }
    return ids;
  }

 private:
  std::map<int, int> used_;
};

std::string FacesOf(std::vector<int> ids) {
  if (ids.empty()) return "pass";
  std::sort(ids.begin(), ids.end(), [](int a, int b) {
    return RankOfId(a) < RankOfId(b) || (RankOfId(a) == RankOfId(b) && a < b);
  });
  std::string s;
  for (int id : ids) s += (s.empty() ? "" : " ") + testing::NameOf(FaceOfId(id));
  return s;
}

struct Spot {
  std::string hand = "";
  std::string toBeat = "";  // empty: a free lead
  int kind = 0;
  std::array<int, 4> left{13, 13, 13, 13};  // seat 0 is the bot
  bool fork = false, hook = false, answerStep = false;
  std::string played = "";  // cards out of play besides the play to beat
  std::string out = "";     // when given, the only cards still out: all others are played
};

using Strategy = std::function<std::vector<int>(const BotTurn&)>;

// What the bot at seat 0 plays; every card neither held nor played is unseen.
std::string ChooseWith(const Spot& s, const Strategy& choose) {
  Deck deck;
  const std::vector<int> hand = deck.Take(s.hand);
  const std::vector<int> toBeat = deck.Take(s.toBeat);
  const std::vector<int> played = deck.Take(s.played);
  BotTurn t;
  t.hand = hand;
  t.toBeat = toBeat;
  t.kindToBeat = s.kind;
  t.forkOffered = s.fork;
  t.hookOffered = s.hook;
  t.answerStep = s.answerStep;
  t.cardsLeft = s.left;
  t.cardsLeft[0] = static_cast<int>(hand.size());
  t.playedThisHand = true;
  for (int id = 1; id <= kDeckSize; ++id) {
    auto in = [&](const std::vector<int>& v) {
      return std::find(v.begin(), v.end(), id) != v.end();
    };
    if (!in(hand) && !in(toBeat) && !in(played)) ++t.unseen.n[RankOfId(id)];
  }
  if (!s.out.empty()) t.unseen = strategy::RankCounts::OfIds(deck.Take(s.out));
  return FacesOf(choose(t));
}

std::string Choose(const Spot& s, Level level = Level::Normal) {
  return ChooseWith(s, [level](const BotTurn& t) {
    return level == Level::Normal ? ChooseBotPlay(t) : strategy::ChoosePlay(t, level);
  });
}

struct Case {
  const char* what;
  Spot spot;
  const char* expected;
};

void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Choose(c.spot), c.expected) << c.what;
}

constexpr std::array<int, 4> kOneCardLeft{0, 1, 13, 13};
constexpr std::array<int, 4> kTwoCardsLeft{0, 13, 2, 13};

TEST(BotStrategy, KeepsABombWhenACheaperPlayBeats) {
  ExpectCases({
      {"a single above the single", {.hand = "9 9 9 9 7 K 5", .toBeat = "6", .kind = kSingle}, "7"},
      {"a pair above the pair", {.hand = "8 8 8 K K 5", .toBeat = "Q Q", .kind = kPair}, "K K"},
      {"the Tarvo kept for later", {.hand = "4 4 A 10 6", .toBeat = "9", .kind = kSingle}, "10"},
      {"a straight above the straight",
       {.hand = "J J J J 7 8 9 4", .toBeat = "5 6 7", .kind = kStraight},
       "7 8 9"},
      {"no bomb on a single when only the bomb beats",
       {.hand = "9 9 9 9 5 6", .toBeat = "K", .kind = kSingle},
       "pass"},
      {"no joker pair on a pair", {.hand = "sj bj 5 6", .toBeat = "Q Q", .kind = kPair}, "pass"},
  });
}

TEST(BotStrategy, SpendsABombToStopAnOpponentAboutToGoOut) {
  ExpectCases({
      {"the four on a single",
       {.hand = "9 9 9 9 5 6", .toBeat = "K", .kind = kSingle, .left = kOneCardLeft},
       "9 9 9 9"},
      {"the Tarvo rather than the four, dropping its doubling",
       {.hand = "9 9 9 9 4 4 A 6", .toBeat = "Q Q", .kind = kPair, .left = kTwoCardsLeft},
       "4 4 A"},
  });
}

TEST(BotStrategy, PassesRatherThanBreakACombinationUnlessSomeoneIsAboutToGoOut) {
  ExpectCases({
      {"every card that beats is in the straight",
       {.hand = "9 10 J 5", .toBeat = "8", .kind = kSingle},
       "pass"},
      {"the straight broken to stop the opponent, with its strongest card",
       {.hand = "9 10 J 5", .toBeat = "8", .kind = kSingle, .left = kOneCardLeft},
       "J"},
  });
}

TEST(BotStrategy, LeadsItsLowestAwkwardSingleOrPairRatherThanABomb) {
  ExpectCases({
      {"the low single", {.hand = "9 9 9 9 5 Q Q K"}, "5"},
      {"the low pair", {.hand = "6 6 6 4 4 K"}, "4 4"},
      {"the Tarvo kept whole", {.hand = "4 4 A 7 J J"}, "7"},
      {"the joker pair kept", {.hand = "sj bj 8 10 10"}, "8"},
      {"the straight as one play", {.hand = "5 6 7 8 9 K 2"}, "5 6 7 8 9"},
      {"the whole hand when it is one play", {.hand = "10 10 J J Q Q"}, "10 10 J J Q Q"},
  });
}

TEST(BotStrategy, LeadsAroundAnOpponentAboutToGoOut) {
  ExpectCases({
      {"a pair, not a single it can beat", {.hand = "5 9 9 K", .left = kOneCardLeft}, "9 9"},
      {"only singles: the highest", {.hand = "5 9 K", .left = kOneCardLeft}, "K"},
      {"a single, not a pair it could go out on", {.hand = "5 5 9", .left = kTwoCardsLeft}, "9"},
      {"the Tarvo first: nothing beats it and the doubling goes",
       {.hand = "4 4 A 5 8", .left = kOneCardLeft},
       "4 4 A"},
  });
}

// The rule: a fork or hook is answered when the cards it spends cost the
// hand's plan less than the lead it wins; a fork wins that lead only if no
// hook follows, which is certain when the fourth card is out of play. So a
// lone pair or single is spent, a bomb, the Tarvo or a run is kept, unless an
// opponent is about to go out.
TEST(BotStrategy, AnswersAForkOrHookWhenItPays) {
  const Spot hookOffer{.toBeat = "7 7", .kind = kFork, .hook = true, .answerStep = true};
  auto hook = [&](const char* hand, std::array<int, 4> left = {13, 13, 13, 13}) {
    Spot s = hookOffer;
    s.hand = hand;
    s.left = left;
    return s;
  };
  const Spot forkOffer{.toBeat = "9", .kind = kSingle, .fork = true, .answerStep = true};
  auto fork = [&](const char* hand, std::array<int, 4> left = {13, 13, 13, 13},
                  const char* played = "") {
    Spot s = forkOffer;
    s.hand = hand;
    s.left = left;
    s.played = played;
    return s;
  };
  ExpectCases({
      {"hook with a lone single", hook("7 9 9 K"), "7"},
      {"no hook that breaks a straight", hook("6 7 8 Q"), "pass"},
      {"the straight broken when an opponent is nearly out", hook("6 7 8 Q", kTwoCardsLeft), "7"},
      {"fork with a lone pair", fork("9 9 5 K"), "9 9"},
      {"no fork from a triple", fork("9 9 9 5 K"), "pass"},
      {"no fork from a pair run", fork("8 8 9 9 10 10 5"), "pass"},
      // Worth the lead only when it is sure: a hook would leave the opponent free.
      {"a long pair run kept while the fourth 9 could hook",
       fork("7 7 8 8 9 9 10 10 J J", kTwoCardsLeft), "pass"},
      {"a long pair run broken once the fourth 9 is out of play",
       fork("7 7 8 8 9 9 10 10 J J", kTwoCardsLeft, "9"), "9 9"},
  });
  Spot tarvoAce{
      .hand = "4 4 A 9 10", .toBeat = "A A", .kind = kFork, .hook = true, .answerStep = true};
  EXPECT_EQ(Choose(tarvoAce), "pass") << "no hook with the ace of a Tarvo";
}

TEST(BotStrategy, ForksInsideItsTurnWhenThatBeatsFollowing) {
  ExpectCases({
      {"the fork over a higher single",
       {.hand = "9 9 J 5", .toBeat = "9", .kind = kSingle, .fork = true},
       "9 9"},
      {"a higher single rather than breaking a triple",
       {.hand = "9 9 9 J 5", .toBeat = "9", .kind = kSingle, .fork = true},
       "J"},
  });
}

// Counting: once every card that beats a single or pair of the hand is
// played, that play wins its trick whenever it comes (bombs aside), so the
// hard level keeps it and leads the other; the normal level, rating plays
// by rank alone, leads the lower one.
TEST(HardLevel, KeepsAPlayWhoseBeatersAreAllPlayed) {
  struct CountCase {
    const char* what;
    Spot spot;
    const char* normal;
    const char* hard;
  };
  const std::vector<CountCase> cases{
      {"no pair above the 6s left: the single goes first",
       {.hand = "9 6 6 K K", .played = "7 7 7 8 8 8 9 9 10 10 10 J J J Q Q Q K A A A 2 2 2 3 3 3"},
       "6 6",
       "9"},
      {"no card above the 9 left: the pair goes first",
       {.hand = "9 10 10", .played = "10 10 J J J J Q Q Q Q K K K K A A A A 2 2 2 2 3 3 3 3 sj bj"},
       "9",
       "10 10"},
  };
  for (const CountCase& c : cases) {
    EXPECT_EQ(Choose(c.spot), c.normal) << c.what;
    EXPECT_EQ(Choose(c.spot, Level::Hard), c.hard) << c.what;
    // Unplayed, the same cards change the hard level's mind back.
    Spot unplayed = c.spot;
    unplayed.played = "";
    EXPECT_EQ(Choose(unplayed, Level::Hard), c.normal) << c.what << ", nothing played";
  }
}

// The straights still out could beat the hand's straight, but nobody holds
// five cards to play one: the hard level's counted plan sees the straight is
// sure and leads it, going out with the 4 after it; the normal level leads
// the 4 first. (Whether a straight of five might be met is the plan's call;
// the look-ahead then weighs it against the other orders.)
TEST(HardLevel, CountsHowManyCardsTheOthersHold) {
  Spot spot{.hand = "6 7 8 9 10 4", .left = {0, 4, 4, 4}, .out = "5 7 8 9 10 J Q K A 2 3 sj"};
  EXPECT_EQ(ChooseWith(spot, strategy::ChooseCountedPlay), "6 7 8 9 10");
  EXPECT_EQ(Choose(spot, Level::Hard), "6 7 8 9 10");
  EXPECT_EQ(Choose(spot), "4");
  spot.left = {0, 5, 5, 2};  // now one could hold a straight of five
  EXPECT_EQ(ChooseWith(spot, strategy::ChooseCountedPlay), "4");
}

// Late in the hand the hard level plays the hand out over sampled deals. With
// 8 10 2 against a seat on one card, the 2 is sure, so the plan cashes it
// first and is left with two singles to get rid of and nothing to win the
// lead back; played out, the low single goes first and the 2 is kept to take
// the lead back for the last card. The same turn, the same choice.
TEST(HardLevel, LooksAheadToKeepTheCardThatWinsTheLeadBack) {
  const Spot spot{.hand = "8 10 2", .left = {0, 3, 2, 1}, .out = "4 9 J J A A"};
  EXPECT_EQ(ChooseWith(spot, strategy::ChooseCountedPlay), "2");
  EXPECT_EQ(Choose(spot), "2");
  EXPECT_EQ(Choose(spot, Level::Hard), "8");
  EXPECT_EQ(Choose(spot, Level::Hard), "8");
}

// Whole hands at the table.

struct HandLog : TableOutbox {
  std::vector<std::string> lines;
  void Send(ConnId, const Frame&) override {}
  void Close(ConnId) override {}
  void Log(const std::string& line) override { lines.push_back(line); }
};

// Plays `hands` hands of bots in these styles; returns the table's log with
// every seat's cards after each step that changed them.
std::vector<std::string> PlayHands(std::array<Level, 4> levels, uint32_t seed, int hands,
                                   Accounts& accounts, int64_t* taxOut = nullptr) {
  HandLog out;
  TableConfig cfg;
  cfg.botDelayMs = 0;
  cfg.botReadySeconds = 0;
  Table table(0, cfg, accounts, seed, out);
  for (Level level : levels) table.AddBots(1, level);
  std::string last;
  for (int64_t now = 0, steps = 0; table.HandsSettled() < hands && steps < hands * 400LL; ++steps) {
    table.Tick(now += 10);
    std::string cards;
    for (int s = 0; s < 4; ++s) cards += FacesOf(table.HandOf(s)) + " | ";
    if (cards != last) out.lines.push_back(last = cards);
  }
  EXPECT_EQ(table.HandsSettled(), hands) << table.ShortState();
  if (taxOut) *taxOut = table.TaxCollected();
  return out.lines;
}

int64_t TotalCoins(Accounts& a) {
  int64_t sum = 0;
  for (const Account& acc : a.All()) sum += acc.coins;
  return sum;
}

// The table refuses nothing the bots play at any level, over many seeded
// hands, alone and against each other; every hand ends in a settlement and
// coins add up.
TEST(BotsAtTheTable, EveryPlayIsAcceptedOverManySeededHands) {
  constexpr auto P = Level::Normal, H = Level::Hint, E = Level::Easy, X = Level::Hard;
  const std::array<std::array<Level, 4>, 5> tables{
      {{P, P, P, P}, {P, H, P, H}, {H, H, H, P}, {X, X, X, X}, {E, X, P, E}}};
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    for (const auto& styles : tables) {
      Accounts accounts;
      int64_t tax = 0;
      const auto lines = PlayHands(styles, seed, 200, accounts, &tax);
      const int64_t start = 4 * 1'000'000LL;  // what each bot sits down with
      EXPECT_EQ(TotalCoins(accounts) + tax, start);
      for (const std::string& line : lines)
        ASSERT_EQ(line.find("refused"), std::string::npos) << "seed " << seed << ": " << line;
    }
  }
}

TEST(BotsAtTheTable, TheSameSeedPlaysTheSameHands) {
  const std::array<std::array<Level, 4>, 2> tables{
      {{Level::Normal, Level::Normal, Level::Hint, Level::Normal},
       {Level::Hard, Level::Easy, Level::Hard, Level::Easy}}};
  for (const auto& levels : tables) {
    Accounts a, b, c;
    const auto first = PlayHands(levels, 77, 40, a);
    EXPECT_EQ(PlayHands(levels, 77, 40, b), first);
    EXPECT_NE(PlayHands(levels, 78, 40, c), first);
  }
}

// One hard player against three hint players, its seat rotating: over 400
// hands it wins well above its share of a quarter (about 55 % in the
// benchmark, so 40 % leaves a wide margin for any deals).
TEST(BotsAtTheTable, TheHardLevelWinsMoreThanItsShareAgainstHintPlayers) {
  int won = 0;
  for (int seat = 0; seat < 4; ++seat) {
    std::array<Level, 4> levels{Level::Hint, Level::Hint, Level::Hint, Level::Hint};
    levels[seat] = Level::Hard;
    Accounts accounts;
    PlayHands(levels, 900 + seat, 100, accounts);
    won += accounts.Find("bot0_" + std::to_string(seat))->won;
  }
  EXPECT_GT(won, 160);
}

// A seat with a four of 9s and a low 5 faces a single 6: the hint's first
// proposal splits the four, a planning bot passes. --bots-plain still plays
// the hint's proposal.
TEST(BotsAtTheTable, PlainBotsStillPlayTheHintsFirstProposal) {
  for (const bool plain : {true, false}) {
    SCOPED_TRACE(plain ? "plain" : "planned");
    Accounts accounts;
    Account ann;
    ann.account = "ann";
    ann.ticket = "t";
    ann.coins = 10000;
    accounts.Add(ann);
    HandLog out;
    TableConfig cfg;
    cfg.plainBots = plain;
    Table table(0, cfg, accounts, 1, out);
    table.OnFrame(0, LoginMsg{.account = "ann", .ticket = "t"}.Encode(), 0);
    table.AddBots(3);
    Deck deck;
    table.StartHand({deck.Take("6 K Q Q 7"), deck.Take("9 9 9 9 5"), deck.Take("3 3 7 8 J"),
                     deck.Take("4 4 10 Q 2")},
                    0, 0);
    const std::vector<int> six{table.HandOf(0)[0]};
    table.OnFrame(
        0, PlayMsg{.answer = PlayAnswer::Play, .cardIds = {six.begin(), six.end()}}.Encode(), 0);
    ASSERT_EQ(table.Expected(), 1);
    table.Tick(cfg.botDelayMs);
    EXPECT_EQ(table.Expected(), 2);
    EXPECT_EQ(FacesOf(table.HandOf(1)), plain ? "5 9 9 9" : "5 9 9 9 9");
  }
}

}  // namespace
}  // namespace tarvo::server
