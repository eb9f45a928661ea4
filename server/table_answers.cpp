// Fork and hook: a single may be forked by a seat holding a pair of its
// face, a fork hooked by the seat holding the last one. An answer out of turn
// is asked before the regular next seat, who resumes after a decline.
#include <algorithm>

#include "server/cards.h"
#include "server/table.h"

namespace tarvo::server {

void Table::AfterPlay(int seat, int64_t now) {
  const int face = FaceOfId(trick_.toBeat[0]);
  const int next = NextActive(seat);
  if (trick_.kind == kSingle) {
    for (int f = 0; f < 4; ++f) {
      if (f == seat || CountOf(f, face) < 2) continue;
      if (f == next)
        return AskTurn(next, kOptionFork, kPhaseTurn, seat, trick_.toBeat, trick_.kind, now);
      resume_ = next;
      return AskTurn(f, kOptionFork, kPhaseAnswerStep, seat, trick_.toBeat, trick_.kind, now);
    }
  } else if (trick_.kind == kFork) {
    for (int h = 0; h < 4; ++h)
      if (h != seat && CountOf(h, face) == 1)
        return AskTurn(h, kOptionHook, kPhaseAnswerStep, seat, trick_.toBeat, trick_.kind, now);
    // Only a hook beats a fork: with none possible the forker leads.
    return WinByAnswer(seat, now);
  } else if (trick_.kind == kHook) {
    return WinByAnswer(seat, now);
  }
  AskTurn(next, 0, kPhaseTurn, seat, trick_.toBeat, trick_.kind, now);
}

void Table::WinByAnswer(int seat, int64_t now) {
  const std::vector<int> played = trick_.toBeat;
  const int kind = trick_.kind;
  trick_.Close();
  AskTurn(seat, 0, kPhaseNewTrick, seat, played, kind, now);
}

void Table::DeclineAnswer(int seat, int64_t now) {
  if (offer_ == Offer::Fork) return AskTurn(resume_, 0, kPhaseTurn, seat, {}, 0, now);
  // A declined hook: the fork takes the trick.
  EndTrick(trick_.seat, seat, now);
}

int Table::CountOf(int seat, int face) const {
  return static_cast<int>(std::count_if(seats_[seat].hand.begin(), seats_[seat].hand.end(),
                                        [&](int id) { return FaceOfId(id) == face; }));
}

}  // namespace tarvo::server
