#include "strategy/bot_strategy.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "model/deck.h"
#include "rules/classify.h"
#include "strategy/answers.h"
#include "strategy/look_ahead.h"

namespace tarvo::strategy {
namespace {

// The hard level, which rates plays by the cards still out, values the lead more.
constexpr double kCountedLeadValue = 0.5;
// The hard level plans the way out from the lead for hands this small.
constexpr int kPlanOutCards = 10;
// What dropping one doubling of the loser's payment is worth when losing looks likely.
constexpr double kDoublingValue = 1.5;
// The hard level looks ahead once this many cards or fewer are left in all
// hands: earlier, play-outs are long and too unlike the table's own play to
// tell candidates apart, and cost the most.
constexpr int kLookAheadCards = 28;
// How many deals of the unseen cards it plays each candidate out on.
constexpr int kLookAheadDeals = 32;
// Chance a fork is not hooked when the fourth card is still out.
constexpr double kForkStands = 0.35;

// The bombs the unseen cards could make, and their heights, in hands of at
// most `most` cards.
struct Threats {
  int topTriple = 0;  // highest rank held three times or more
  int topFour = 0;
  bool jokerPair = false;
  bool tarvo = false;
  Threats(const RankCounts& u, int most) {
    for (int r = kRankFour; r <= kRankThree; ++r) {
      if (u.n[r] >= 3 && most >= 3) topTriple = r;
      if (u.n[r] == 4 && most >= 4) topFour = r;
    }
    jokerPair = u.BothJokers() && most >= 2;
    tarvo = u.Tarvos() > 0 && most >= 3;
  }
  bool AboveJokerPair() const { return topFour > 0 || tarvo; }
  bool AnyBomb() const { return topTriple > 0 || jokerPair || AboveJokerPair(); }
};

// A run of `ranks` ranks held `per` times each, starting above `above`.
bool HasRun(const RankCounts& c, int per, int ranks, int above) {
  for (int low = std::max(above + 1, kRankFour); low + ranks - 1 <= kRankAce; ++low) {
    int r = low;
    while (r < low + ranks && c.n[r] >= per) ++r;
    if (r == low + ranks) return true;
  }
  return false;
}

bool HasGroupAbove(const RankCounts& c, int per, int above, int top) {
  for (int r = above + 1; r <= top; ++r)
    if (c.n[r] >= per) return true;
  return false;
}

constexpr int kAnyCount = kDeckSize;

// No play the unseen cards can make beats it, whoever holds them, when no
// opponent holds more than `most` cards.
bool Unbeatable(const PlanPlay& p, const RankCounts& unseen, int most = kAnyCount) {
  const Threats t(unseen, most);
  switch (p.kind) {
    case kSingle:
      return !t.AnyBomb() && !HasGroupAbove(unseen, 1, p.low, kRankBigJoker);
    case kPair:
      return !t.AnyBomb() && (most < 2 || !HasGroupAbove(unseen, 2, p.low, kRankThree));
    case kStraight:
      return !t.AnyBomb() && (most < 6 || !HasRun(unseen, 2, 3, 0)) &&
             (most < p.ranks || !HasRun(unseen, 1, p.ranks, p.low));
    case kPairRun:
      return !t.jokerPair && !t.AboveJokerPair() &&
             (most < 2 * p.ranks || !HasRun(unseen, 2, p.ranks, p.low));
    case kTriple:
      return !t.jokerPair && !t.AboveJokerPair() && t.topTriple <= p.low;
    case kJokerPair:
      return !t.AboveJokerPair();
    case kFour:
      return !t.tarvo && t.topFour <= p.low;
    default:
      return true;  // the Tarvo
  }
}

// How many times a loser holding these cards pays the stake, as a power of two.
int Doublings(const RankCounts& c, bool played) {
  return c.Tarvos() + (c.BothJokers() ? 1 : 0) + (played ? 0 : 1);
}

// A single or pair rated by the ranks above it still out in the numbers it
// takes to beat it, never weaker than its rank alone makes it.
double CountedWeakness(const PlanPlay& p, const RankCounts& unseen) {
  if (p.kind != kSingle && p.kind != kPair) return Weakness(p);
  const int per = p.kind == kSingle ? 1 : 2;
  const int top = p.kind == kSingle ? kRankBigJoker : kRankThree;
  int live = 0;
  for (int r = p.low + 1; r <= top; ++r) live += unseen.n[r] >= per;
  return std::min(Weakness(p), live / (p.kind == kSingle ? 14.0 : 13.0));
}

// Chance that one of the three others holds two or more of the `unseen`
// cards of a single's face, and so may fork it.
double ForkRisk(int unseen) { return unseen < 2 ? 0.0 : unseen == 2 ? 1.0 / 3 : 7.0 / 9; }

// How a seat chooses. Counting (the hard level) also rates singles and pairs
// by the ranks still out, counts how many cards each other seat holds, looks
// for a way out from the lead, and counts the fork a single may meet.
class Chooser {
 public:
  Chooser(const BotTurn& t, bool counts)
      : t_(t), mine_(RankCounts::OfIds(t.hand)), counts_(counts) {
    for (int s = 0; s < 4; ++s)
      if (s != t.seat) {
        danger_ = std::min(danger_, t.cardsLeft[s]);
        most_ = std::max(most_, t.cardsLeft[s]);
      }
  }

  std::vector<int> Choose() {
    if (t_.toBeat.empty()) return Lead().IdsFrom(t_.hand);
    return Follow();
  }

 private:
  bool Urgent() const { return danger_ <= kDangerCards; }
  double Weak(const PlanPlay& p) const {
    return counts_ ? CountedWeakness(p, t_.unseen) : Weakness(p);
  }
  // Nothing the others hold can beat it, counting how many cards they hold
  // when counting.
  bool Sure(const PlanPlay& p) const {
    return Unbeatable(p, t_.unseen, counts_ ? most_ : kAnyCount);
  }

  PlanPlay Lead() const {
    const HandPlan plan = PlanHand(mine_);
    if (plan.plays.size() == 1) return plan.plays[0];
    if (const auto whole = WholeHand()) return *whole;
    std::vector<PlanPlay> sure, weak;
    for (const PlanPlay& p : plan.plays) (Sure(p) ? sure : weak).push_back(p);
    // Nobody can take the lead back: cash the sure plays, the last one goes out.
    if (weak.size() <= 1 && !sure.empty()) return sure.front();
    // Each sure bomb wins the lead back once: cash the sure plays that keep
    // it first, the bombs wait for the weak plays' tricks.
    if (counts_ && GoesOutFromLead(plan))
      for (const PlanPlay& p : sure)
        if (!p.IsBomb()) return p;
    if (Urgent()) {
      // Keeping the lead costs nothing here and the doubling goes with it.
      for (const PlanPlay& p : sure)
        if (p.kind == kTarvo || p.kind == kJokerPair) return p;
    }
    const bool onlyBombs = std::all_of(plan.plays.begin(), plan.plays.end(),
                                       [](const PlanPlay& p) { return p.IsBomb(); });
    const PlanPlay* best = nullptr;
    double bestScore = -std::numeric_limits<double>::infinity();
    for (const PlanPlay& p : plan.plays) {
      if (p.IsBomb() && !onlyBombs) continue;
      double score = Weak(p) + 0.04 * p.Cards();
      // Do not hand a nearly finished opponent the shape it can go out on;
      // if nothing else is left, lead the one it is least likely to beat.
      const bool feeds = (danger_ == 1 && p.kind == kSingle) || (danger_ == 2 && p.kind == kPair);
      if (feeds && !Sure(p)) score = -2 - Weak(p);
      if (score > bestScore) {
        bestScore = score;
        best = &p;
      }
    }
    return *best;
  }

  // The whole hand as one play, when it is one.
  std::optional<PlanPlay> WholeHand() const {
    std::vector<CardItem> cards;
    for (int id : t_.hand) cards.push_back(CardOfId(id));
    std::stable_sort(cards.begin(), cards.end(),
                     [](CardItem a, CardItem b) { return FaceValueOf(a) < FaceValueOf(b); });
    const PlayType kind = ClassifyCards(cards);
    if (kind == kInvalid) return std::nullopt;
    PlanPlay whole{kind, TrickRank(FaceValueOf(cards[0])), 1, 1};
    if (kind == kStraight || kind == kPairRun) {
      whole.per = kind == kStraight ? 1 : 2;
      whole.ranks = static_cast<int>(cards.size()) / whole.per;
    } else if (kind != kTarvo && kind != kJokerPair) {
      whole.per = static_cast<int>(cards.size());
    }
    return whole;
  }

  std::vector<int> Follow() const {
    const double leadValue = Urgent() ? kUrgentLeadValue : counts_ ? kCountedLeadValue : kLeadValue;
    // Losing looks likely when an opponent is nearly out and this hand is not.
    const double lossRisk = Urgent() && mine_.Total() > danger_ ? 1.0 : 0.0;
    const int doublings = Doublings(mine_, t_.playedThisHand);
    double best = PlanCost(mine_);  // passing keeps the plan as it is
    const PlanPlay* chosen = nullptr;
    const std::vector<PlanPlay> answers = Answers(mine_, t_);
    for (const PlanPlay& p : answers) {
      RankCounts rest = mine_;
      if (!p.TakeFrom(rest)) continue;
      if (rest.Total() == 0) return p.IdsFrom(t_.hand);  // goes out
      if (counts_ && rest.Total() <= kPlanOutCards && WinChance(p) >= 1 &&
          GoesOutFromLead(PlanHand(rest)))
        return p.IdsFrom(t_.hand);  // wins the lead and goes out from it
      const double value = PlanCost(rest) - WinChance(p) * leadValue -
                           lossRisk * kDoublingValue * (doublings - Doublings(rest, true));
      if (value < best) {
        best = value;
        chosen = &p;
      }
    }
    return chosen ? chosen->IdsFrom(t_.hand) : std::vector<int>{};
  }

  // From the lead this plan goes out whatever the others hold: its sure
  // plays keep the lead, each sure bomb wins it back after a weak play, and
  // the last play needs no lead after it.
  bool GoesOutFromLead(const HandPlan& plan) const {
    int weak = 0, bombs = 0;
    for (const PlanPlay& p : plan.plays) {
      if (!Sure(p))
        ++weak;
      else if (p.IsBomb())
        ++bombs;
    }
    return weak <= 1 + bombs;
  }

  double WinChance(const PlanPlay& p) const {
    const bool fork = t_.forkOffered && p.kind == kPair && t_.kindToBeat == kSingle;
    if (t_.hookOffered) return 1.0;  // nothing beats a hook
    if (fork) return t_.unseen.n[p.low] == 0 ? 1.0 : kForkStands;
    const double unforked = counts_ && p.kind == kSingle ? 1 - ForkRisk(t_.unseen.n[p.low]) : 1.0;
    if (Sure(p)) return unforked;
    if (p.IsBomb()) return 0.7;
    return unforked * 0.5 * std::clamp(1.0 - Weak(p), 0.0, 1.0);
  }

  const BotTurn& t_;
  RankCounts mine_;
  bool counts_;
  int danger_ = std::numeric_limits<int>::max();  // the fewest cards an opponent holds
  int most_ = 0;                                  // the most
};

}  // namespace

std::vector<int> ChooseBotPlay(const BotTurn& turn) {
  if (turn.hand.empty()) return {};
  return Chooser(turn, false).Choose();
}

std::vector<int> ChooseCountedPlay(const BotTurn& turn) {
  if (turn.hand.empty()) return {};
  return Chooser(turn, true).Choose();
}

std::vector<int> ChooseHardPlay(const BotTurn& turn) {
  if (turn.hand.empty()) return {};
  const std::vector<int> planned = ChooseCountedPlay(turn);
  int cardsInHands = 0;
  for (int n : turn.cardsLeft) cardsInHands += n;
  if (cardsInHands > kLookAheadCards) return planned;
  const std::vector<std::vector<int>> candidates = CandidatePlays(turn, planned);
  return candidates[BestByPlayOut(turn, candidates, kLookAheadDeals)];
}

}  // namespace tarvo::strategy
