#include "rules/hint.h"

#include <algorithm>

#include "rules/play_type.h"

namespace tarvo {
namespace {

constexpr int kLeadGroupWindow = 6;  // a group grows only among the six lowest cards
constexpr int kMaxGroup = 4;
constexpr int kLowRank = 4;
constexpr int kTopRank = 18;  // big joker
constexpr int kJokerPairMark = 18;
constexpr int kTarvoMark = 20;

// Per trick rank, how many cards and which hand positions, low end first.
struct RankTable {
  std::array<int, kTopRank + 1> count{};
  std::array<std::array<uint8_t, kMaxGroup>, kTopRank + 1> slot{};

  explicit RankTable(std::span<const CardSlot> hand) {
    for (size_t k = hand.size(); k-- > 0;) {
      int r = TrickRank(FaceValueOf(hand[k].card));
      if (r < kLowRank || r > kTopRank) continue;
      if (count[r] < kMaxGroup) slot[r][count[r]] = static_cast<uint8_t>(k);
      ++count[r];
    }
  }
  int Held(int r) const { return std::min(count[r], kMaxGroup); }
};

class FollowSearch {
 public:
  FollowSearch(const RankTable& t, int kind, int rankToBeat, int length, const AnswerFlags& answer,
               HintMemory& m)
      : t_(t), kind_(kind), p_(rankToBeat), length_(length), answer_(answer), m_(m) {}

  bool Run() {
    switch (kind_) {
      case kSingle:
        return SingleLone() || Split() || Bombs(m_.HintMarkC);
      case kPair:
        return Groups(2, m_.HintMarkA) || Bombs(m_.HintMarkB);
      case kStraight:
        return Straight() || PairRunOfThree() || Bombs(m_.HintMarkC);
      case kPairRun:
        return (PairRun() || JokerPair(m_.HintMarkA)) || Fours(kLowRank, m_.HintMarkB) ||
               Tarvo(m_.HintMarkB);
      case kTriple:
        return (Groups(3, m_.HintMarkA) || JokerPair(m_.HintMarkA)) ||
               Fours(kLowRank, m_.HintMarkB) || Tarvo(m_.HintMarkB);
      case kJokerPair:
        return Fours(kLowRank, m_.HintMarkA) || Tarvo(m_.HintMarkA);
      case kFour:
        // The Tarvo is looked at only when the scan of fours reached 16.
        return Fours(p_ + 1, m_.HintMarkA) || (p_ + 1 <= 16 && Tarvo(m_.HintMarkA));
      case kFork:
        return Hook();
      default:
        return false;
    }
  }

  HintProposal proposal;

 private:
  void Add(int rank, int k) {
    for (int i = 0; i < k; ++i) proposal.positions[proposal.count++] = t_.slot[rank][i];
  }
  bool Take(int16_t& mark, int rank, int k, int newMark) {
    Add(rank, k);
    mark = static_cast<int16_t>(newMark);
    return true;
  }

  bool SingleLone() {
    int16_t& mark = m_.HintMarkA;
    if (m_.HintProposals == 0 && answer_.ForkOffered && p_ >= kLowRank && p_ <= kTopRank &&
        t_.count[p_] >= 2 && p_ > mark)
      return Take(mark, p_, 2, p_);  // the fork
    for (int x = kLowRank; x <= kTopRank; ++x)
      if (t_.count[x] == 1 && x > p_ && x > mark) return Take(mark, x, 1, x);
    return false;
  }

  bool Split() {
    for (int x = kLowRank; x <= 16; ++x)
      if (t_.count[x] >= 2 && x > p_ && x > m_.HintMarkB) return Take(m_.HintMarkB, x, 1, x);
    return false;
  }

  // k equal cards above the play to beat: pairs take any group of two or more,
  // triples only an exact three.
  bool Groups(int k, int16_t& mark) {
    for (int x = kLowRank; x <= 16; ++x) {
      bool fits = k == 2 ? t_.count[x] >= 2 : t_.count[x] == k;
      if (fits && x > p_ && x > mark) return Take(mark, x, k, x);
    }
    return false;
  }

  bool Bombs(int16_t& mark) {
    for (int x = kLowRank; x <= 16; ++x)
      if ((t_.count[x] == 3 || t_.count[x] == 4) && x > mark) return Take(mark, x, t_.count[x], x);
    return JokerPair(mark) || Tarvo(mark);
  }

  bool Fours(int from, int16_t& mark) {
    for (int x = std::max(from, kLowRank); x <= 16; ++x)
      if (t_.count[x] == 4 && x > mark) return Take(mark, x, 4, x);
    return false;
  }

  bool JokerPair(int16_t& mark) {
    if (t_.count[kSmallJoker] != 1 || t_.count[kBigJoker] != 1 || kJokerPairMark <= mark)
      return false;
    Add(kSmallJoker, 1);
    return Take(mark, kBigJoker, 1, kJokerPairMark);
  }

  bool Tarvo(int16_t& mark) {
    if (t_.count[4] < 2 || t_.count[kFaceAce] < 1 || kTarvoMark <= mark) return false;
    Add(4, 2);
    return Take(mark, kFaceAce, 1, kTarvoMark);
  }

  // A straight of the same length, one card of each rank.
  bool Straight() { return RunSearch(1, length_, p_, m_.HintMarkA); }

  // Any three consecutive pairs beat a straight.
  bool PairRunOfThree() { return RunSearch(2, 3, 0, m_.HintMarkB); }

  // A pair run of the same length, above the one to beat.
  bool PairRun() { return RunSearch(2, length_ / 2, p_, m_.HintMarkA); }

  // The lowest run of `ranks` consecutive ranks from 4 to the ace, each held
  // `perRank` times, starting above `above` and above the stage's mark.
  bool RunSearch(int perRank, int ranks, int above, int16_t& mark) {
    const int need = ranks - 1;
    if (need < 1) return false;
    int run = 0, top = 0;
    for (int x = kLowRank; x <= 13; ++x) {
      if (x <= mark) continue;
      if (t_.count[x] >= perRank && t_.count[x + 1] >= perRank && x > above) {
        ++run;
        top = x + 1;
      } else {
        run = 0;
      }
      if (run != need) continue;
      int low = top - need;
      if (low <= mark) {
        run = 0;
        continue;
      }
      for (int r = low; r <= top; ++r) Add(r, perRank);
      mark = static_cast<int16_t>(low);
      return true;
    }
    return false;
  }

  // The hook: the fourth card of the fork's value. No mark, no cycle.
  bool Hook() {
    if (!answer_.HookOffered || p_ < kLowRank || p_ > 16 || t_.count[p_] != 1) return false;
    Add(p_, 1);
    return true;
  }

  const RankTable& t_;
  int kind_;
  int p_;
  int length_;
  const AnswerFlags& answer_;
  HintMemory& m_;
};

bool HasStages(int kind) { return kind >= kSingle && kind <= kFour; }

}  // namespace

HintProposal LeadHint(std::span<const CardSlot> hand, HintMemory& memory) {
  HintProposal out;
  const int n = static_cast<int>(std::min(hand.size(), static_cast<size_t>(kSlotCount)));
  const int cursor = memory.HintCursor;
  if (cursor < 0 || cursor > n - 1) return out;
  auto w = [&](int pos) { return FaceValueOf(hand[n - 1 - pos].card); };
  int g = 1;
  while (g <= 3 && cursor + g < kLeadGroupWindow && cursor + g < n && w(cursor + g) == w(cursor))
    ++g;
  for (int pos = cursor; pos < cursor + g; ++pos)
    out.positions[out.count++] = static_cast<uint8_t>(n - 1 - pos);
  memory.HintCursor = static_cast<int16_t>(cursor + g == n ? 0 : cursor + g);
  return out;
}

HintProposal FollowHint(std::span<const CardSlot> hand, int lastKind,
                        std::span<const int32_t> lastPlay, const AnswerFlags& answer,
                        HintMemory& memory) {
  if (hand.size() > kSlotCount) hand = hand.first(kSlotCount);
  const RankTable table(hand);
  ++memory.HintPresses;
  const int rankToBeat = lastPlay.empty() ? 0 : TrickRank(FaceOfPlayWord(lastPlay[0]));
  const int length = static_cast<int>(lastPlay.size());
  // One restart at most: a press that finds nothing even from the start of
  // the cycle passes, as a first press does.
  for (int attempt = 0; attempt < 2; ++attempt) {
    FollowSearch search(table, lastKind, rankToBeat, length, answer, memory);
    if (search.Run()) {
      if (lastKind == kSingle) ++memory.HintProposals;
      return search.proposal;
    }
    bool restart = attempt == 0 && HasStages(lastKind) && memory.HintPresses > 1;
    if (!restart) break;
    memory.ClearCycle();
  }
  HintProposal pass;
  pass.pass = true;
  return pass;
}

}  // namespace tarvo
