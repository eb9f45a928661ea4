/*
 * Picks among candidate plays by sampling deals of the unseen cards and playing each one out.
 * CandidatePlays gathers the planned play, then the plan's plays on a lead, or a pass and the
 * cheapest answers otherwise. BestByPlayOut builds the position once, reshuffles the same unseen
 * ids into the other seats for each deal, plays every candidate out on that deal, and counts how
 * often this seat goes out first.
 */
#include "strategy/look_ahead.h"

#include <algorithm>
#include <cstdint>

#include "model/deck.h"
#include "strategy/answers.h"
#include "strategy/rollout.h"
#include "strategy/situation_hash.h"

namespace tarvo::strategy {
namespace {

// Plays that beat worth playing out besides the plan's choice and a pass.
constexpr size_t kMostAnswers = 4;

// SplitMix64: a small generator whose draws are the same on every platform.
class Draws {
 public:
  explicit Draws(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  uint64_t s_;
};

// Ids for the unseen cards: suits never matter to the play, so any ids of
// the unseen faces that this seat neither holds nor sees on the table serve.
// Empty when the counts do not add up to the cards the others hold.
std::vector<int> UnseenIds(const BotTurn& t) {
  auto known = [&](int id) {
    // Played cards are not listed, so they are excluded only through the per-rank limit in unseen.
    return std::find(t.hand.begin(), t.hand.end(), id) != t.hand.end() ||
           std::find(t.toBeat.begin(), t.toBeat.end(), id) != t.toBeat.end();
  };
  std::vector<int> ids;
  int others = 0;
  for (int s = 0; s < 4; ++s)
    if (s != t.seat) others += t.cardsLeft[s];
  // Ids are taken in ascending order, up to the unseen count of each rank; two unseen aces take
  // the first two ace ids not held or on the table.
  for (int id = 1; id <= kDeckSize; ++id) {
    const int rank = RankOfId(id);
    const auto taken =
        std::count_if(ids.begin(), ids.end(), [&](int other) { return RankOfId(other) == rank; });
    if (!known(id) && taken < t.unseen.n[rank]) ids.push_back(id);
  }
  // Both totals must match the other seats' cards, or a deal would run short or leave cards over.
  if (static_cast<int>(ids.size()) != others || t.unseen.Total() != others) return {};
  return ids;
}

Position Before(const BotTurn& t) {
  Position p;
  p.hands[t.seat].assign(t.hand.begin(), t.hand.end());
  // Another seat counts as having played once it holds fewer than 13 cards.
  for (int s = 0; s < 4; ++s) p.played[s] = s == t.seat ? t.playedThisHand : t.cardsLeft[s] < 13;
  p.toBeat.assign(t.toBeat.begin(), t.toBeat.end());
  p.kind = t.kindToBeat;
  // With no known trick seat, the seat before this one is taken as the trick's player.
  p.trickSeat = t.toBeatSeat >= 0 ? t.toBeatSeat : (t.seat + 3) % 4;
  p.passes = t.passes;
  p.expect = t.seat;
  p.offer = t.forkOffered ? Offer::Fork : t.hookOffered ? Offer::Hook : Offer::None;
  p.answerStep = t.answerStep;
  // After a declined fork, play resumes with the seat after the trick's player.
  p.resume = (p.trickSeat + 1) % 4;
  return p;
}

void Deal(std::vector<int> unseen, const BotTurn& t, Draws& draws, Position& p) {
  // unseen arrives by value, so each deal shuffles the original order with fresh draws from the
  // seeded generator.
  for (size_t i = unseen.size(); i > 1; --i) std::swap(unseen[i - 1], unseen[draws.Next() % i]);
  auto at = unseen.begin();
  for (int s = 0; s < 4; ++s) {
    if (s == t.seat) continue;
    // Each other seat gets as many cards as it holds; this seat's hand and the trick state stay as
    // Before set them.
    p.hands[s].assign(at, at + t.cardsLeft[s]);
    at += t.cardsLeft[s];
  }
}

void AddOnce(std::vector<std::vector<int>>& out, std::vector<int> ids) {
  if (std::find(out.begin(), out.end(), ids) == out.end()) out.push_back(std::move(ids));
}

}  // namespace

std::vector<std::vector<int>> CandidatePlays(const BotTurn& turn, const std::vector<int>& planned) {
  // planned is always candidate 0, which BestByPlayOut returns whenever it cannot sample.
  std::vector<std::vector<int>> out{planned};
  const RankCounts mine = RankCounts::OfIds(turn.hand);
  if (turn.toBeat.empty() && !turn.answerStep) {
    for (const PlanPlay& p : PlanHand(mine).plays) AddOnce(out, p.IdsFrom(turn.hand));
    return out;
  }
  // On a follow or an answer, the pass comes second.
  AddOnce(out, {});
  std::vector<std::pair<double, PlanPlay>> answers;
  for (const PlanPlay& p : Answers(mine, turn)) {
    RankCounts rest = mine;
    // Each answer is ranked by the plan cost of the hand it leaves. The stable sort keeps Answers'
    // order among equal costs, and AddOnce drops duplicates, so fewer than kMostAnswers may be
    // added.
    if (p.TakeFrom(rest)) answers.push_back({PlanCost(rest), p});
  }
  std::stable_sort(answers.begin(), answers.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < answers.size() && i < kMostAnswers; ++i)
    AddOnce(out, answers[i].second.IdsFrom(turn.hand));
  return out;
}

size_t BestByPlayOut(const BotTurn& turn, std::span<const std::vector<int>> candidates, int deals) {
  if (candidates.size() <= 1) return 0;
  const std::vector<int> unseen = UnseenIds(turn);
  if (unseen.empty()) return 0;
  Draws draws(SituationHash(turn));
  std::vector<int> wins(candidates.size(), 0);
  Position p = Before(turn);
  for (int d = 0; d < deals; ++d) {
    Deal(unseen, turn, draws, p);
    for (size_t c = 0; c < candidates.size(); ++c)
      wins[c] += PlayOut(p, candidates[c]) == turn.seat;
  }
  return static_cast<size_t>(std::max_element(wins.begin(), wins.end()) - wins.begin());
}

}  // namespace tarvo::strategy
