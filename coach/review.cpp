/*
 * Compares each local turn with what the strategy would have played in it and, where the ranks
 * differ, turns the gap into a review line. ReviewLog takes the frames a log's replay plays,
 * rebuilds the local turns from them, reviews each turn and sorts the lines by cost. TurnReview
 * holds one turn, the advised play and the smallest card count among the other seats. That count
 * decides urgency, the lead's value and the feeding check. Reason walks a fixed order of checks
 * and returns the first that matches, while Cost compares the plan cost of what each choice leaves
 * in hand.
 */
#include "coach/review.h"

#include <algorithm>
#include <limits>

#include "model/deck.h"
#include "protocol/messages.h"
#include "rules/classify.h"

namespace tarvo::coach {
namespace {

using strategy::RankCounts;
using strategy::RankOfId;

using strategy::kDangerCards;
using strategy::kLeadValue;
using strategy::kUrgentLeadValue;

// The reasons, in the table's language.
constexpr const char* kCouldGoOut = "可以出完";        // could have gone out
constexpr const char* kLetOpponentOut = "放对手出完";  // let an opponent out
constexpr const char* kKeepBomb = "留着炸弹";          // keep the bomb
constexpr const char* kBrokeBomb = "拆了炸弹";
constexpr const char* kBrokePair = "拆了对子";
constexpr const char* kBrokeRun = "拆了顺子";
constexpr const char* kShouldFork = "该叉";
constexpr const char* kShouldHook = "该勾";
constexpr const char* kShouldBeat = "该管上";
constexpr const char* kForkNotWorth = "叉了不值";
constexpr const char* kHookNotWorth = "勾了不值";
constexpr const char* kHighCardSpent = "浪费大牌";  // a 2, a 3 or a joker on a trick not worth it
constexpr const char* kNoNeedToBeat = "不必管";
constexpr const char* kFeedsOpponent = "给对手送牌";  // led what a nearly finished opponent needs
constexpr const char* kSmallFirst = "先出小牌";
constexpr const char* kTooHigh = "出大了";
constexpr const char* kHarderRest = "剩牌更难出";

// The rank of the play to beat: what a fork pairs and a hook matches.
int RankToBeat(const LocalTurn& t) {
  // Starting at the big joker and taking the minimum gives the lowest rank among the cards to
  // beat; with nothing to beat it stays the big joker's rank.
  int low = strategy::kRankBigJoker;
  for (int id : t.toBeat) low = std::min(low, RankOfId(id));
  return low;
}

PlayType KindOf(const std::vector<int>& ids) {
  std::vector<CardItem> cards;
  for (int id : ids) cards.push_back(CardOfId(id));
  // Sorting by face first means the kind is judged on cards in face order, whatever order the ids
  // came in.
  std::stable_sort(cards.begin(), cards.end(),
                   [](CardItem a, CardItem b) { return FaceValueOf(a) < FaceValueOf(b); });
  return ClassifyCards(cards);
}

// An empty play gives 0, below any card's rank.
int TopRank(const std::vector<int>& ids) {
  int top = 0;
  for (int id : ids) top = std::max(top, RankOfId(id));
  return top;
}

double MeanRank(const std::vector<int>& ids) {
  double sum = 0;
  for (int id : ids) sum += RankOfId(id);
  // An empty play gives 0 rather than dividing by zero.
  return ids.empty() ? 0 : sum / static_cast<double>(ids.size());
}

enum class Broken { None, Bomb, Pair, Run };

// What a play splits of the hand it comes from: a bomb or a pair it takes
// only part of, or a run of the hand's plan it takes cards from without
// being that run.
Broken WhatItBreaks(const LocalTurn& t, const std::vector<int>& ids) {
  // A pass breaks nothing.
  if (ids.empty()) return Broken::None;
  const RankCounts mine = RankCounts::OfIds(t.held);
  const RankCounts taken = RankCounts::OfIds(ids);
  // Only a rank the play takes some but not all of counts: holding three Ks and playing one is a
  // broken bomb, holding two 5s and playing one a broken pair, while playing all three Ks breaks
  // neither. The first such rank in loop order decides.
  for (int r = strategy::kRankFour; r <= strategy::kRankThree; ++r) {
    if (taken.n[r] == 0 || taken.n[r] >= mine.n[r]) continue;
    if (mine.n[r] >= 3) return Broken::Bomb;
    return Broken::Pair;
  }
  // Runs come from the plan of the whole held hand. A play that is exactly one of those runs is
  // not a break, but any other play with a card whose rank lies inside a planned run's range is.
  for (const strategy::PlanPlay& p : strategy::PlanHand(mine).plays) {
    if (p.kind != kStraight && p.kind != kPairRun) continue;
    RankCounts rest = taken;
    if (p.TakeFrom(rest) && rest.Total() == 0) continue;  // the run itself
    for (int r = p.low; r < p.low + p.ranks; ++r)
      if (taken.n[r] > 0) return Broken::Run;
  }
  return Broken::None;
}

const char* BrokenWord(Broken b) {
  switch (b) {
    // Reason calls this only with a break, so the default serves Run.
    case Broken::Bomb:
      return kBrokeBomb;
    case Broken::Pair:
      return kBrokePair;
    default:
      return kBrokeRun;
  }
}

class TurnReview {
 public:
  TurnReview(const LocalTurn& t, std::vector<int> advised) : t_(t), advised_(std::move(advised)) {
    // The fewest cards any other seat holds: with cardsLeft {5, 3, 10, 7} and seat 0 this is 3.
    danger_ = std::numeric_limits<int>::max();
    for (int s = 0; s < 4; ++s)
      if (s != t.seat) danger_ = std::min(danger_, t.cardsLeft[s]);
  }

  // How much worse the played turn leaves the hand than the advice.
  double Cost() const { return std::max(0.0, Value(t_.played) - Value(advised_)); }

  const char* Reason() const {
    const std::vector<int>& played = t_.played;
    // Urgent when some opponent is down to kDangerCards or fewer.
    const bool urgent = danger_ <= kDangerCards;
    // Advice that takes the whole hand means the seat could have gone out; this outranks every
    // other reason.
    if (advised_.size() == t_.held.size()) return kCouldGoOut;
    if (played.empty() && urgent) return kLetOpponentOut;
    if (IsBomb(KindOf(played)) && !IsBomb(KindOf(advised_))) return kKeepBomb;
    const Broken broke = WhatItBreaks(t_, played);
    // A break is the reason only when the advice does not make the same kind of break.
    if (broke != Broken::None && WhatItBreaks(t_, advised_) != broke) return BrokenWord(broke);
    // The seat passed where the advice played: a fork, a hook, or a plain beat.
    if (played.empty()) {
      if (IsFork(advised_)) return kShouldFork;
      if (IsHook(advised_)) return kShouldHook;
      return kShouldBeat;
    }
    // The seat played where the advice passed; a play whose top rank reaches kFaceTwo counts as a
    // high card spent.
    if (advised_.empty()) {
      if (IsFork(played)) return kForkNotWorth;
      if (IsHook(played)) return kHookNotWorth;
      return TopRank(played) >= kFaceTwo ? kHighCardSpent : kNoNeedToBeat;
    }
    // Leading: a single when some opponent holds one card, or a pair when the fewest held is two,
    // feeds them; otherwise a higher mean rank than the advice means small cards should have gone
    // first.
    if (t_.toBeat.empty()) {
      const PlayType kind = KindOf(played);
      if ((danger_ == 1 && kind == kSingle) || (danger_ == 2 && kind == kPair))
        return kFeedsOpponent;
      if (MeanRank(played) > MeanRank(advised_)) return kSmallFirst;
    } else if (TopRank(played) > TopRank(advised_)) {
      return kTooHigh;
    }
    // What remains when no check above matched.
    return kHarderRest;
  }

 private:
  // A fork needs the offer and exactly two cards that form a pair of the rank to beat.
  bool IsFork(const std::vector<int>& ids) const {
    return t_.forkOffered && ids.size() == 2 && TopRank(ids) == RankToBeat(t_) &&
           KindOf(ids) == kPair;
  }
  bool IsHook(const std::vector<int>& ids) const {
    return t_.hookOffered && ids.size() == 1 && TopRank(ids) == RankToBeat(t_);
  }

  // The plan's cost of what is left, less the lead a follow may win.
  double Value(const std::vector<int>& ids) const {
    // Removes the play from the held ranks and prices the rest with the plan. A play that follows,
    // or that empties the hand, is credited the lead, worth more when urgent. If the rest plans at
    // 3.0 and the lead is worth 0.5, a winning follow scores 2.5; lower is better.
    RankCounts rest = RankCounts::OfIds(t_.held);
    for (int id : ids) --rest.n[RankOfId(id)];
    const double lead = danger_ <= kDangerCards ? kUrgentLeadValue : kLeadValue;
    const bool winsLead = !ids.empty() && (!t_.toBeat.empty() || rest.Total() == 0);
    return strategy::PlanCost(rest) - (winsLead ? lead : 0.0);
  }

  // A reference: a TurnReview must not outlive the turn it was built from.
  const LocalTurn& t_;
  std::vector<int> advised_;
  int danger_;
};

}  // namespace

std::optional<ReviewLine> ReviewTurn(const LocalTurn& turn) {
  std::vector<int> advised = strategy::ChooseBotPlay(turn.AsBotTurn());
  // Equal rank counts give no line, so a choice that differs only in suits is never reported.
  if (RankCounts::OfIds(advised).n == RankCounts::OfIds(turn.played).n) return std::nullopt;
  const TurnReview review(turn, advised);
  ReviewLine line;
  line.hand = turn.hand;
  line.turn = turn.turn;
  line.position = turn.position;
  line.played = turn.played;
  line.reason = review.Reason();
  line.cost = review.Cost();
  // Moved only after Reason and Cost have run; the review holds its own copy.
  line.advised = std::move(advised);
  return line;
}

std::vector<ReviewLine> ReviewTurns(const std::vector<LocalTurn>& turns) {
  std::vector<ReviewLine> lines;
  for (const LocalTurn& t : turns)
    if (std::optional<ReviewLine> line = ReviewTurn(t)) lines.push_back(std::move(*line));
  // Stable, so lines of equal cost keep the order of the turns.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const ReviewLine& a, const ReviewLine& b) { return a.cost > b.cost; });
  return lines;
}

LogReview ReviewLog(const FrameLogRead& log) {
  LogReview review;
  const std::vector<Frame> received = ReplayedFramesOf(log);
  const std::vector<LocalTurn> turns = LocalTurnsOf(received);
  review.lines = ReviewTurns(turns);
  review.turns = static_cast<int>(turns.size());
  // Every Deal frame counts, including hands that yielded no turns.
  review.hands = static_cast<int>(std::count_if(
      received.begin(), received.end(), [](const Frame& f) { return CommandOf(f) == Cmd::Deal; }));
  // The place is named only when it has a line number.
  if (!log.stop.empty())
    review.stop = log.stopPlace.line == 0
                      ? log.stop
                      : "the log stops at " + DescribePlace(log.stopPlace) + ": " + log.stop;
  return review;
}

}  // namespace tarvo::coach
