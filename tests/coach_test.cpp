// The coach: turns rebuilt from a log against what the seat truly saw at the
// reference server's table, hands played by the strategy (nothing listed) and
// by a player who strays from it (exactly the differing turns listed), and
// scripted hands with a known mistake, each listed with its reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "card_notation.h"
#include "coach/review.h"
#include "coach/review_text.h"
#include "model/deck.h"
#include "scripted_hands.h"
#include "strategy_table_log.h"

namespace tarvo::testing {
namespace {

using coach::LocalTurn;
using coach::ReviewLine;
using strategy::RankCounts;

constexpr int kHands = 40;
constexpr uint32_t kSeed = 20261214u;

std::vector<LocalTurn> RebuiltTurns(const std::string& gbk) {
  return coach::LocalTurnsOf(coach::ReplayedFramesOf(ReadFrameLog(gbk)));
}

auto Ranks(const std::vector<int>& ids) { return RankCounts::OfIds(ids).n; }
auto RanksOfFaces(const std::string& faces) {
  RankCounts c;
  for (CardItem card : Cards(faces)) ++c.n[TrickRank(FaceValueOf(card))];
  return c.n;
}

TEST(CoachTurns, RebuiltTurnsAreWhatTheSeatSawAtTheTable) {
  const TableLog log = PlayTableLog(kHands, kSeed, strategy::ChooseBotPlay);
  ASSERT_EQ(log.hands, kHands);
  const std::vector<LocalTurn> turns = RebuiltTurns(log.gbk);
  ASSERT_EQ(turns.size(), log.turns.size());
  int follows = 0, offers = 0;
  for (size_t i = 0; i < turns.size(); ++i) {
    const LocalTurn& got = turns[i];
    const TrueTurn& want = log.turns[i];
    SCOPED_TRACE("turn " + std::to_string(i) + " at position " + std::to_string(want.position));
    EXPECT_EQ(got.position, want.position);
    EXPECT_EQ(std::multiset<int>(got.held.begin(), got.held.end()),
              std::multiset<int>(want.held.begin(), want.held.end()));
    EXPECT_EQ(Ranks(got.toBeat), Ranks(want.toBeat));
    EXPECT_EQ(got.kindToBeat, want.kindToBeat);
    EXPECT_EQ(got.forkOffered, want.forkOffered);
    EXPECT_EQ(got.hookOffered, want.hookOffered);
    EXPECT_EQ(got.answerStep, want.answerStep);
    EXPECT_EQ(got.seat, want.seat);
    EXPECT_EQ(got.cardsLeft, want.cardsLeft);
    EXPECT_EQ(got.playedThisHand, want.playedThisHand);
    EXPECT_EQ(got.unseen.n, want.unseen.n);
    EXPECT_EQ(Ranks(got.played), Ranks(want.played));
    follows += !want.toBeat.empty();
    offers += want.forkOffered || want.hookOffered;
  }
  // The hands hold leads and follows alike, so both paths were compared.
  EXPECT_GT(follows, 10);
  EXPECT_LT(follows, static_cast<int>(turns.size()));
  EXPECT_GT(offers, 0) << "no fork or hook was offered to the seat";
}

TEST(CoachReview, HandsPlayedByTheStrategyListNothing) {
  const TableLog log = PlayTableLog(kHands, kSeed, strategy::ChooseBotPlay);
  const coach::LogReview review = coach::ReviewLog(ReadFrameLog(log.gbk));
  EXPECT_EQ(review.hands, kHands);
  EXPECT_EQ(review.turns, static_cast<int>(log.turns.size()));
  EXPECT_TRUE(review.lines.empty()) << coach::LineText(review.lines.front());
}

TEST(CoachReview, ListsExactlyTheTurnsWhereAWaywardPlayerDiffers) {
  const TableLog log = PlayTableLog(kHands, kSeed, Wayward());
  std::set<size_t> differing;
  for (const TrueTurn& t : log.turns)
    if (Ranks(strategy::ChooseBotPlay(t.AsBotTurn())) != Ranks(t.played))
      differing.insert(t.position);
  ASSERT_FALSE(differing.empty());

  const FrameLogRead read = ReadFrameLog(log.gbk);
  const std::vector<Frame> received = coach::ReplayedFramesOf(read);
  const coach::LogReview review = coach::ReviewLog(read);
  std::set<size_t> listed;
  for (size_t i = 0; i < review.lines.size(); ++i) {
    const ReviewLine& line = review.lines[i];
    listed.insert(line.position);
    EXPECT_FALSE(line.reason.empty());
    EXPECT_NE(Ranks(line.played), Ranks(line.advised));
    if (i > 0) {
      EXPECT_GE(review.lines[i - 1].cost, line.cost) << "most costly first";
    }
    // The position shows the frame that asked the seat.
    ASSERT_GE(line.position, 1u);
    const Frame& asked = received.at(line.position - 1);
    ASSERT_EQ(CommandOf(asked), Cmd::Turn);
    EXPECT_EQ(SeatIndexOf(TurnMsg::Decode(asked).next), log.turns.front().seat);
  }
  EXPECT_EQ(listed, differing);
}

TEST(CoachReview, KnownMistakesAreListedWithTheirReason) {
  for (const Mistake& m : kMistakes) {
    SCOPED_TRACE(m.name);
    ScriptedHands script;
    const size_t asked = PlayMistake(script, m);
    const coach::LogReview review = coach::ReviewLog(ReadFrameLog(script.Log()));
    EXPECT_EQ(review.turns, 1);
    ASSERT_EQ(review.lines.size(), 1u);
    const ReviewLine& line = review.lines[0];
    EXPECT_EQ(line.reason, m.reason);
    EXPECT_EQ(line.hand, 1);
    EXPECT_EQ(line.turn, 1);
    EXPECT_EQ(line.position, asked);
    EXPECT_EQ(Ranks(line.played), RanksOfFaces(m.played));
    EXPECT_GT(line.cost, 0.0);
    // The line's text names what was played, the advice and the reason.
    const std::string text = coach::LineText(line);
    for (const std::string& part :
         {coach::CardsText(line.played), coach::CardsText(line.advised), line.reason})
      EXPECT_NE(text.find(part), std::string::npos) << text;
  }
}

TEST(CoachReview, LettingAnOpponentOutCostsMoreThanAPairBrokenAndComesFirst) {
  ScriptedHands script;
  const size_t pair = PlayMistake(script, kMistakes[1]);
  const size_t out = PlayMistake(script, kMistakes[3]);
  const coach::LogReview review = coach::ReviewLog(ReadFrameLog(script.Log()));
  EXPECT_EQ(review.hands, 2);
  ASSERT_EQ(review.lines.size(), 2u);
  EXPECT_EQ(review.lines[0].position, out);
  EXPECT_EQ(review.lines[0].hand, 2);
  EXPECT_EQ(review.lines[1].position, pair);
  EXPECT_GT(review.lines[0].cost, review.lines[1].cost);
}

TEST(CoachReview, AReconnectInAHandEndsItsReview) {
  // Frames were missed while the link was down: the rest of the hand is not
  // guessed at, and the next hand is reviewed again.
  ScriptedHands script;
  const Mistake& m = kMistakes[0];
  script.Deal(m.hand, m.counts);
  script.Turn(3, 3, kPhaseNewTrick);
  script.Reconnected();
  script.Turn(3, 0, kPhaseTurn, m.beaten, kSingle);
  script.Turn(0, 1, kPhaseTurn, m.played, m.playedKind);
  script.Settle();
  const size_t next = PlayMistake(script, m);
  const coach::LogReview review = coach::ReviewLog(ReadFrameLog(script.Log()));
  EXPECT_EQ(review.turns, 1);
  ASSERT_EQ(review.lines.size(), 1u);
  EXPECT_EQ(review.lines[0].position, next);
}

// Frames damaged at random: the review never fails, and every line it still
// gives is one it can stand behind.
TEST(CoachReview, DamagedFramesNeverBreakTheReview) {
  const TableLog log = PlayTableLog(3, kSeed, Wayward());
  const std::vector<Frame> frames = coach::ReplayedFramesOf(ReadFrameLog(log.gbk));
  std::mt19937 rng(kSeed);
  for (int round = 0; round < 3000; ++round) {
    std::vector<Frame> damaged = frames;
    damaged.resize(frames.size() - rng() % frames.size());  // cut, too
    for (int k = 0; k < 4; ++k) {
      Frame& f = damaged[rng() % damaged.size()];
      f[rng() % 60] = static_cast<uint8_t>(rng());  // the game's bytes sit early in a frame
    }
    for (const LocalTurn& t : coach::LocalTurnsOf(damaged)) {
      ASSERT_LE(t.position, damaged.size());
      const std::multiset<int> held(t.held.begin(), t.held.end());
      for (int id : t.played) ASSERT_EQ(held.count(id), 1u) << "played only what it held";
      const std::optional<ReviewLine> line = coach::ReviewTurn(t);
      if (line) {
        ASSERT_GE(line->cost, 0.0);
      }
    }
  }
}

}  // namespace
}  // namespace tarvo::testing
