/*
 * Lists the plays a hand can make against the play to beat. Fork and hook answers at the lowest
 * rank of that play come first; on an answer step they are the only ones. After them come
 * same-kind plays above that rank, and then the bombs each kind allows. AddBombs appends triples,
 * the joker pair, fours and a Tarvo in that order. Each helper tests a candidate on the counts and
 * appends it only if the hand holds it.
 */
#include "strategy/answers.h"

#include <algorithm>

namespace tarvo::strategy {
namespace {

// The bombs a hand holds, strongest last.
void AddBombs(const RankCounts& c, std::vector<PlanPlay>& out, int tripleAbove, int fourAbove,
              bool triples, bool jokerPair) {
  // Triples are taken above tripleAbove up to kRankThree, so against a triple only higher triples
  // qualify.
  if (triples)
    for (int r = tripleAbove + 1; r <= kRankThree; ++r)
      if (c.n[r] >= 3) out.push_back({kTriple, r, 1, 3});
  if (jokerPair && c.BothJokers()) out.push_back({kJokerPair, kRankSmallJoker, 1, 1});
  for (int r = fourAbove + 1; r <= kRankThree; ++r)
    if (c.n[r] == 4) out.push_back({kFour, r, 1, 4});
  if (c.Tarvos() > 0) out.push_back({kTarvo, kRankFour, 1, 1});
}

void AddGroups(const RankCounts& c, std::vector<PlanPlay>& out, PlayType kind, int per, int above,
               int top) {
  for (int r = above + 1; r <= top; ++r)
    if (c.n[r] >= per) out.push_back({kind, r, 1, per});
}

void AddRuns(const RankCounts& c, std::vector<PlanPlay>& out, int per, int ranks, int above) {
  // Runs start at kRankFour at the lowest and must end by kRankAce; TakeFrom works on a copy to
  // check that the hand holds the run.
  for (int low = std::max(above + 1, kRankFour); low + ranks - 1 <= kRankAce; ++low) {
    const PlanPlay run{per == 1 ? kStraight : kPairRun, low, ranks, per};
    RankCounts rest = c;
    if (run.TakeFrom(rest)) out.push_back(run);
  }
}

}  // namespace

std::vector<PlanPlay> Answers(const RankCounts& mine, const BotTurn& t) {
  std::vector<PlanPlay> out;
  int b = kRankBigJoker;
  // b starts at kRankBigJoker and ends as the lowest trick rank in the play to beat.
  for (int id : t.toBeat) b = std::min(b, RankOfId(id));
  const int size = static_cast<int>(t.toBeat.size());
  if (t.forkOffered && mine.n[b] >= 2) out.push_back({kPair, b, 1, 2});
  if (t.hookOffered && mine.n[b] >= 1) out.push_back({kSingle, b, 1, 1});
  if (t.answerStep) return out;
  switch (t.kindToBeat) {
    case kSingle:
      AddGroups(mine, out, kSingle, 1, b, kRankBigJoker);
      AddBombs(mine, out, 0, 0, true, true);
      break;
    case kPair:
      AddGroups(mine, out, kPair, 2, b, kRankThree);
      AddBombs(mine, out, 0, 0, true, true);
      break;
    case kStraight:
      AddRuns(mine, out, 1, size, b);
      // Against a straight, pair runs of three to seven ranks are accepted at any height.
      for (int ranks = 3; ranks <= 7; ++ranks) AddRuns(mine, out, 2, ranks, 0);
      AddBombs(mine, out, 0, 0, true, true);
      break;
    case kPairRun:
      // A pair run of size cards spans size / 2 ranks.
      AddRuns(mine, out, 2, size / 2, b);
      AddBombs(mine, out, 0, 0, false, true);
      break;
    case kTriple:
      AddBombs(mine, out, b, 0, true, true);
      break;
    case kJokerPair:
      AddBombs(mine, out, 0, 0, false, false);
      break;
    case kFour:
      AddBombs(mine, out, 0, b, false, false);
      break;
    default:
      break;  // nothing beats a Tarvo or a hook
  }
  return out;
}

}  // namespace tarvo::strategy
