/*
 * Classifies a face-sorted selection by its size. One card is always a single, two a pair or joker
 * pair, three and four go through fixed checks, and five to fourteen through a run scan.
 * ClassifyPlay wraps this and, unless only classifying, stores the result.
 */
#include "rules/classify.h"

#include <algorithm>
#include <array>

namespace tarvo {
namespace {

constexpr size_t kMaxCards = 14;

// Straights and pair runs use only 4 up to the ace.
bool InRunRange(int low, int high) { return low > 3 && high < kFaceTwo; }

PlayType ClassifyThree(const int* v) {
  PlayType t = kInvalid;
  if (v[0] == v[1] && v[1] == v[2]) t = kTriple;
  // The checks run in order, and a later match overrides an earlier one.
  if (v[0] + 1 == v[1] && v[1] + 1 == v[2] && InRunRange(v[0], v[2])) t = kStraight;
  if (v[0] == 4 && v[1] == 4 && v[2] == kFaceAce) t = kTarvo;
  return t;
}

PlayType ClassifyFour(const int* v) {
  if (v[0] == v[1] && v[1] == v[2] && v[2] == v[3]) return kFour;
  if (v[0] + 1 == v[1] && v[1] + 1 == v[2] && v[2] + 1 == v[3] && InRunRange(v[0], v[3]))
    return kStraight;
  return kInvalid;
}

PlayType ClassifyLong(const int* v, size_t n) {
  int k = 0;
  for (size_t i = 0; i + 1 < n; ++i) {
    if (v[i] + 1 != v[i + 1]) {
      k = 0;
      break;
    }
    ++k;
  }
  int m = 0;
  if (n % 2 == 0) {
    // For faces 5,5,6,6,7,7 the step scan stopped at once with k=0; this loop raises k to 3 and
    // the next sets m to 2, so k equals n/2 and m equals n/2-1: a pair run. A strictly rising
    // even-length run adds nothing here, so its k stays n-1.
    for (size_t i = 0; i + 1 < n; i += 2) k += v[i] == v[i + 1];
    for (size_t i = 1; i + 2 < n; i += 2) m += v[i] + 1 == v[i + 1];
  }
  bool range = InRunRange(v[0], v[n - 1]);
  if (k == static_cast<int>(n) - 1 && range) return kStraight;
  if (n % 2 == 0 && k == static_cast<int>(n / 2) && m == static_cast<int>(n / 2) - 1 && range)
    return kPairRun;
  return kInvalid;
}

}  // namespace

PlayType ClassifyCards(std::span<const CardItem> cards) {
  const size_t n = cards.size();
  if (n == 0 || n > kMaxCards) return kInvalid;
  std::array<int, kMaxCards> v;
  for (size_t i = 0; i < n; ++i) v[i] = FaceValueOf(cards[i]);
  switch (n) {
    case 1:
      return kSingle;
    case 2:
      if (v[0] == v[1] && v[0] >= 3 && v[0] <= kFaceTwo) return kPair;
      if (v[0] == kSmallJoker && v[1] == kBigJoker) return kJokerPair;
      return kInvalid;
    case 3:
      return ClassifyThree(v.data());
    case 4:
      return ClassifyFour(v.data());
    default:
      return ClassifyLong(v.data(), n);
  }
}

PlayType ClassifyPlay(int mode, std::span<const CardItem> cards, ClassifiedPlay& recorded) {
  PlayType t = ClassifyCards(cards);
  if (mode == kClassifyOnly) return t;
  recorded.type = t;
  if (t != kInvalid) {
    std::copy(cards.begin(), cards.end(), recorded.cards.begin());
    recorded.count = static_cast<int16_t>(cards.size());
  }
  return t;
}

}  // namespace tarvo
