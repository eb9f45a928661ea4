/*
 * Decides whether a classified selection beats the current trick by comparing the two play types
 * and, where the types match, the faces of each play's first card. Fork and hook answers are
 * granted only when the flags offer them, and a granted one is recorded back in the flags.
 */
#include "rules/beat.h"

namespace tarvo {
namespace {

bool BeatsSingle(int a, int b, int t, AnswerFlags& answer) {
  bool result = false;
  if (!answer.OutOfTurn) {
    if (t >= kTriple)
      result = true;
    else if (t == kSingle && TrickRank(a) > TrickRank(b))
      result = true;
  }
  // A pair of the single's face is the fork; it wins even out of turn, and it is the only way a
  // pair beats a single.
  if (a == b && t == kPair && answer.ForkOffered) {
    answer.ForkUsed = true;
    return true;
  }
  return result;
}

}  // namespace

bool BeatsCurrent(std::span<const CardItem> mine, int myType, std::span<const int32_t> current,
                  int currentType, AnswerFlags& answer) {
  if (mine.empty() || current.empty()) return false;
  const int a = FaceValueOf(mine[0]);
  const int b = FaceOfPlayWord(current[0]);
  const int t = myType;
  const bool sameCount = mine.size() == current.size();
  const bool higher = TrickRank(a) > TrickRank(b);
  switch (currentType) {
    case kSingle:
      return BeatsSingle(a, b, t, answer);
    case kPair:
      return t >= kTriple || (t == kPair && higher);
    case kStraight:
      return t >= kPairRun || (t == kStraight && sameCount && a > b);
    case kPairRun:
      return t >= kJokerPair || (t == kPairRun && sameCount && a > b);
    case kTriple:
      return t >= kJokerPair || (t == kTriple && higher);
    case kJokerPair:
      return t >= kFour;
    case kFour:
      return t == kTarvo || (t == kFour && higher);
    case kFork:
      // A fork is answered only by the hook: a single of the same face.
      if (t == kSingle && a == b && answer.HookOffered) {
        answer.HookUsed = true;
        return true;
      }
      return false;
    default:  // no trick, a Tarvo, a hook or an unknown code
      return false;
  }
}

}  // namespace tarvo
