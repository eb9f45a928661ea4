/*
 * Finds the cheapest split of a hand's rank counts into plays, where cost is the summed Weakness
 * of the plays. BestTarvos tries each number of Tarvos kept whole. For each, RunCost searches the
 * run ranges 4..A recursively, always deciding the lowest rank still held, and AddLoneGroups
 * prices the 2s, 3s and jokers, which only stand alone. PlanHand then repeats the search's choices
 * to list the plays, reading RunCost's per-thread cache.
 */
#include "strategy/hand_plan.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "model/deck.h"

namespace tarvo::strategy {
namespace {

PlayType KindOfGroup(int count) {
  switch (count) {
    case 1:
      return kSingle;
    case 2:
      return kPair;
    case 3:
      return kTriple;
    default:
      return kFour;
  }
}

// Counts above 3 become kFour; callers pass at least 1, since the rank passed is one still held.
PlanPlay Group(int rank, int count) { return {KindOfGroup(count), rank, 1, count}; }

int LowestRunRank(const RankCounts& c) {
  for (int r = kRankFour; r <= kRankAce; ++r)
    if (c.n[r] > 0) return r;
  return 0;
}

// Every way the lowest rank of the run ranges (4..A) can be used: as one
// group, or as the start of a straight or a pair run of any length.
template <typename Fn>
void ForEachRunStart(const RankCounts& c, int r, Fn&& fn) {
  // Each option spends at least one card of the lowest rank, so every recursive call works on a
  // smaller hand.
  fn(Group(r, c.n[r]));
  // per 1 tries straights and per 2 pair runs; top stops at the first rank lacking per cards, and
  // a run needs three ranks or more. For example, counts 4:2, 5:2, 6:1 allow the straight 4-5-6,
  // but no pair run, since 4-5 spans two ranks.
  for (int per = 1; per <= 2 && c.n[r] >= per; ++per) {
    for (int top = r + 1; top <= kRankAce && c.n[top] >= per; ++top)
      if (top - r >= 2) fn(PlanPlay{per == 1 ? kStraight : kPairRun, r, top - r + 1, per});
  }
}

// The search over the run ranges is the costly part and hands change a card
// or a few at a time, so its results are kept by counts. A pure function of
// the counts: what the cache holds never changes a result.
class RunCache {
 public:
  static constexpr size_t kSlots = 1 << 15;
  static uint64_t Key(const RankCounts& c) {
    uint64_t k = 1;  // never 0, which marks an empty slot
    // Only ranks 4..A go into the key, which is all RunCost reads; three bits per rank hold any
    // count up to 7.
    for (int r = kRankFour; r <= kRankAce; ++r) k = (k << 3) | c.n[r];
    return k;
  }
  const double* Find(uint64_t key) const {
    // Each slot holds one entry, overwritten on a collision. A miss only costs a recomputation,
    // and the full key compare keeps another hand's cost from being returned.
    const Entry& e = slots_[Slot(key)];
    return e.key == key ? &e.cost : nullptr;
  }
  void Put(uint64_t key, double cost) { slots_[Slot(key)] = {key, cost}; }

 private:
  struct Entry {
    uint64_t key = 0;
    double cost = 0;
  };
  // The top 15 bits of the product index the 1 << 15 slots.
  static size_t Slot(uint64_t key) { return (key * 0x9E3779B97F4A7C15ull) >> 49; }
  std::unique_ptr<Entry[]> slots_ = std::make_unique<Entry[]>(kSlots);
};

double RunCost(const RankCounts& c) {
  const int r = LowestRunRank(c);
  if (r == 0) return 0;
  // Each thread fills its own cache, so concurrent searches share no state.
  thread_local RunCache cache;
  const uint64_t key = RunCache::Key(c);
  if (const double* known = cache.Find(key)) return *known;
  double best = std::numeric_limits<double>::infinity();
  ForEachRunStart(c, r, [&](const PlanPlay& p) {
    RankCounts rest = c;
    p.TakeFrom(rest);
    // Example: singles 4, 5, 6 cost 1 + 13/14 + 12/14 ≈ 2.79, while the straight 4-6 costs 1.0, so
    // the straight is kept.
    best = std::min(best, Weakness(p) + RunCost(rest));
  });
  cache.Put(key, best);
  return best;
}

// Groups outside the run ranges: the 2s, the 3s and the jokers.
void AddLoneGroups(const RankCounts& c, HandPlan* plan, double& cost) {
  // plan is null when only the cost is wanted, as in BestTarvos.
  auto add = [&](const PlanPlay& p) {
    cost += Weakness(p);
    if (plan) plan->plays.push_back(p);
  };
  for (int r : {kFaceTwo, kRankThree})
    if (c.n[r] > 0) add(Group(r, c.n[r]));
  const PlanPlay jokers{kJokerPair, kRankSmallJoker, 1, 1};
  const PlanPlay small = Group(kRankSmallJoker, 1), big = Group(kRankBigJoker, 1);
  // Apart, the jokers cost 1/14 and 0 as singles, so the pair at -1.1 is chosen whenever both are
  // held.
  if (c.BothJokers() && Weakness(jokers) < Weakness(small) + Weakness(big)) return add(jokers);
  if (c.n[kRankSmallJoker]) add(small);
  if (c.n[kRankBigJoker]) add(big);
}

constexpr PlanPlay kTarvoPlay{kTarvo, kRankFour, 1, 1};

// The best number of Tarvos to keep whole, and the cost of that split.
std::pair<int, double> BestTarvos(const RankCounts& c) {
  std::pair<int, double> best{0, std::numeric_limits<double>::infinity()};
  // k runs up to Tarvos(), which is at most 2. Only a strictly lower cost replaces best, so ties
  // keep fewer Tarvos.
  for (int k = 0; k <= c.Tarvos(); ++k) {
    RankCounts rest = c;
    for (int i = 0; i < k; ++i) kTarvoPlay.TakeFrom(rest);
    double cost = k * Weakness(kTarvoPlay) + RunCost(rest);
    AddLoneGroups(rest, nullptr, cost);
    if (cost < best.second) best = {k, cost};
  }
  return best;
}

}  // namespace

int RankOfId(int id) { return TrickRank(FaceOfCardId(id)); }
int FaceOfRank(int rank) { return rank == kRankThree ? 3 : rank; }

RankCounts RankCounts::OfIds(std::span<const int> ids) {
  RankCounts c;
  for (int id : ids)
    if (IsCardId(id)) ++c.n[RankOfId(id)];
  return c;
}

int RankCounts::Total() const {
  int t = 0;
  for (uint8_t k : n) t += k;
  return t;
}

int RankCounts::Tarvos() const {
  // Two 4s and an ace make one Tarvo; all four 4s with two aces make two.
  if (n[kRankFour] < 2 || n[kRankAce] < 1) return 0;
  return n[kRankFour] == 4 && n[kRankAce] >= 2 ? 2 : 1;
}

bool PlanPlay::TakeFrom(RankCounts& c) const {
  if (kind == kTarvo) {
    if (c.n[kRankFour] < 2 || c.n[kRankAce] < 1) return false;
    c.n[kRankFour] -= 2;
    c.n[kRankAce] -= 1;
    return true;
  }
  if (kind == kJokerPair) {
    if (!c.BothJokers()) return false;
    c.n[kRankSmallJoker] = c.n[kRankBigJoker] = 0;
    return true;
  }
  // Every rank is checked before any count is lowered, so a false return leaves c unchanged.
  if (low < kRankFour || low + ranks - 1 > kRankBigJoker) return false;
  for (int r = low; r < low + ranks; ++r)
    if (c.n[r] < per) return false;
  for (int r = low; r < low + ranks; ++r) c.n[r] = static_cast<uint8_t>(c.n[r] - per);
  return true;
}

std::vector<int> PlanPlay::IdsFrom(std::span<const int> hand) const {
  RankCounts want;
  if (kind == kTarvo) {
    want.n[kRankFour] = 2;
    want.n[kRankAce] = 1;
  } else if (kind == kJokerPair) {
    want.n[kRankSmallJoker] = want.n[kRankBigJoker] = 1;
  } else {
    // r <= kRankBigJoker keeps a run reaching past the last rank from writing outside the counts.
    for (int r = low; r < low + ranks && r <= kRankBigJoker; ++r)
      want.n[r] = static_cast<uint8_t>(per);
  }
  const int need = want.Total();
  std::vector<int> ids;
  for (int id : hand) {
    if (!IsCardId(id)) continue;
    // The first ids of each wanted rank are taken, in hand order.
    uint8_t& left = want.n[RankOfId(id)];
    if (left > 0) {
      --left;
      ids.push_back(id);
    }
  }
  // A hand short of any card yields no ids rather than a partial play.
  if (static_cast<int>(ids.size()) != need) ids.clear();
  return ids;
}

double Weakness(const PlanPlay& p) {
  const int top = p.low + p.ranks - 1;
  switch (p.kind) {
    case kSingle:
      // Weakness falls 1/14 per rank: 1 for a 4, 0 for the big joker at 18.
      return 1.0 - (p.low - 4) / 14.0;
    case kPair:
      return 1.0 - std::min(1.0, (p.low - 3) / 13.0);
    case kStraight:
      // Example: the straight 4-8 (top 8, five ranks) gives 0.6*2/8 + 0.16 = 0.31, so its weakness
      // is 0.69.
      return 1.0 - std::min(0.9, 0.6 * (top - 6) / 8.0 + 0.08 * (p.ranks - 3));
    case kPairRun:
      return 1.0 - std::min(0.95, 0.5 + 0.3 * (top - 6) / 8.0 + 0.1 * (p.ranks - 3));
    case kTriple:
      // Bombs are negative, so holding one lowers the plan's cost.
      return -(0.5 + 0.3 * (p.low - 4) / 14.0);
    case kFour:
      return -(1.0 + 0.2 * (p.low - 4) / 14.0);
    case kJokerPair:
      return -1.1;
    case kTarvo:
      return -1.3;
    default:
      return 1.0;
  }
}

double PlanCost(const RankCounts& c) { return BestTarvos(c).second; }

HandPlan PlanHand(const RankCounts& c) {
  HandPlan plan;
  const auto [tarvos, cost] = BestTarvos(c);
  plan.cost = cost;
  RankCounts rest = c;
  for (int i = 0; i < tarvos; ++i) {
    kTarvoPlay.TakeFrom(rest);
    plan.plays.push_back(kTarvoPlay);
  }
  // Walk the run ranges again, taking at each step the start the search chose.
  for (int r = LowestRunRank(rest); r != 0; r = LowestRunRank(rest)) {
    PlanPlay chosen;
    double best = std::numeric_limits<double>::infinity();
    ForEachRunStart(rest, r, [&](const PlanPlay& p) {
      RankCounts after = rest;
      p.TakeFrom(after);
      const double total = Weakness(p) + RunCost(after);
      // Strict < keeps the first start of equal total, so the listed plays depend on the counts
      // alone.
      if (total < best) {
        best = total;
        chosen = p;
      }
    });
    chosen.TakeFrom(rest);
    plan.plays.push_back(chosen);
  }
  // lone is discarded, since plan.cost already holds the full cost from BestTarvos.
  double lone = 0;
  AddLoneGroups(rest, &plan, lone);
  return plan;
}

}  // namespace tarvo::strategy
