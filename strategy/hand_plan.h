#pragma once
// A server player's view of its hand as a set of plays: the split into
// singles, pairs, straights, pair runs and bombs that leaves the fewest weak
// plays to get rid of. Works on counts by trick rank; suits never matter.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "rules/play_type.h"

namespace tarvo::strategy {

// Trick ranks: 4..15 are the faces 4..2, 16 the 3s, 17 and 18 the jokers.
inline constexpr int kRankFour = 4;
inline constexpr int kRankAce = 14;  // runs go from 4 up to the ace
inline constexpr int kRankThree = 16;
inline constexpr int kRankSmallJoker = 17;
inline constexpr int kRankBigJoker = 18;

int RankOfId(int id);
int FaceOfRank(int rank);

struct RankCounts {
  std::array<uint8_t, kRankBigJoker + 1> n{};
  static RankCounts OfIds(std::span<const int> ids);
  int Total() const;
  // The Tarvo combinations the settlement would mark (0, 1 or 2).
  int Tarvos() const;
  bool BothJokers() const { return n[kRankSmallJoker] == 1 && n[kRankBigJoker] == 1; }
};

// One play of the hand. `low` is the trick rank of its lowest card (4 for
// the Tarvo), `ranks` how many consecutive ranks it covers (runs), `per` how
// many cards of each rank.
struct PlanPlay {
  PlayType kind = kInvalid;
  int low = 0;
  int ranks = 1;
  int per = 1;
  int Cards() const { return kind == kTarvo ? 3 : kind == kJokerPair ? 2 : ranks * per; }
  bool IsBomb() const { return tarvo::IsBomb(kind); }
  // The counts without this play's cards; false when the hand lacks them.
  bool TakeFrom(RankCounts& c) const;
  // Card ids of this play out of a hand holding them (empty when it does not).
  std::vector<int> IdsFrom(std::span<const int> hand) const;
  bool operator==(const PlanPlay&) const = default;
};

// How hard a play is to get rid of: near 1 for a low single nobody lets
// through, near 0 for one that wins its trick; below 0 for bombs, which also
// win back the lead.
double Weakness(const PlanPlay& p);

struct HandPlan {
  std::vector<PlanPlay> plays;
  double cost = 0;  // the sum of the plays' weakness
};

// The split of least cost. Equal costs keep the first split found, so the
// result depends on the counts alone.
HandPlan PlanHand(const RankCounts& c);
double PlanCost(const RankCounts& c);

}  // namespace tarvo::strategy
