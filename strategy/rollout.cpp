/*
 * Simulates a table from a fully known position. PlayOut makes the given play, then asks the
 * normal strategy for each expected seat until a seat empties its hand. PlayOutTable holds the
 * position: Act routes to Pass or Play, which check the move, update the trick, and set the next
 * seat and any fork or hook offer through Ask, AfterPlay and EndTrick. TurnOfExpected rebuilds
 * what the expected seat would see, so each bot decides from its own view.
 */
#include "strategy/rollout.h"

#include <algorithm>

#include "model/deck.h"
#include "rules/beat.h"
#include "rules/classify.h"
#include "strategy/bot_strategy.h"
#include "strategy/card_lists.h"

namespace tarvo::strategy {
namespace {

// Far more turns than any hand takes; a guard against a play-out that stalls.
constexpr int kMostTurns = 400;

int Next(int seat) { return (seat + 1) % 4; }

class PlayOutTable {
 public:
  explicit PlayOutTable(Position p) : p_(std::move(p)) {}

  bool Act(const std::vector<int>& ids) { return ids.empty() ? Pass() : Play(ids); }
  int Winner() const { return winner_; }

  // The turn's spans point into this table's vectors, so it stays valid only until the next Act.
  BotTurn TurnOfExpected() const {
    const int seat = p_.expect;
    BotTurn t;
    t.hand = p_.hands[seat];
    t.toBeat = p_.toBeat;
    t.kindToBeat = p_.kind;
    // On a free lead the turn reports -1, because trickSeat then names the last trick's winner.
    t.toBeatSeat = p_.toBeat.empty() ? -1 : p_.trickSeat;
    t.passes = p_.passes;
    t.forkOffered = p_.offer == Offer::Fork;
    t.hookOffered = p_.offer == Offer::Hook;
    t.answerStep = p_.answerStep;
    t.seat = seat;
    t.playedThisHand = p_.played[seat];
    for (int s = 0; s < 4; ++s) {
      t.cardsLeft[s] = static_cast<int>(p_.hands[s].size());
      if (s != seat)
        for (int id : p_.hands[s]) ++t.unseen.n[RankOfId(id)];
    }
    return t;
  }

 private:
  void Ask(int seat, Offer offer = Offer::None, bool answerStep = false) {
    p_.expect = seat;
    p_.offer = offer;
    p_.answerStep = answerStep;
  }

  void EndTrick(int winner) {
    p_.toBeat.clear();
    // Kind 0 marks that nothing is left to beat.
    p_.kind = 0;
    p_.passes = 0;
    p_.trickSeat = winner;
    Ask(winner);
  }

  bool Pass() {
    if (p_.answerStep) {
      // A declined fork lets the regular next seat on; a declined hook leaves
      // the trick to the fork.
      if (p_.offer == Offer::Fork) {
        Ask(p_.resume);
      } else {
        EndTrick(p_.trickSeat);
      }
      return true;
    }
    // A pass on a free lead is refused.
    if (p_.toBeat.empty()) return false;
    // Passes reset with each play, so after A plays and B, C and D pass, the trick goes to A, who
    // leads.
    if (++p_.passes >= 3) {
      EndTrick(p_.trickSeat);
    } else {
      Ask(Next(p_.expect));
    }
    return true;
  }

  bool Play(const std::vector<int>& ids) {
    const int seat = p_.expect;
    std::vector<int>& hand = p_.hands[seat];
    // Each id must appear once in the play and be held by the seat.
    for (int id : ids)
      if (std::count(ids.begin(), ids.end(), id) != 1 ||
          std::find(hand.begin(), hand.end(), id) == hand.end())
        return false;
    const std::vector<CardItem> mine = SortedCards(ids);
    const int type = ClassifyCards(mine);
    if (type == kInvalid) return false;
    int playType = type;
    if (!p_.toBeat.empty()) {
      AnswerFlags flags =
          OfferedAnswers(p_.offer == Offer::Fork, p_.offer == Offer::Hook, p_.answerStep);
      // flags is read back after BeatsCurrent, so a play taken as a fork or a hook is recorded
      // with that type.
      if (!BeatsCurrent(mine, type, PlayWords(p_.toBeat), p_.kind, flags)) return false;
      if (flags.ForkUsed) playType = kFork;
      if (flags.HookUsed) playType = kHook;
      // Out of turn, only a fork or a hook is accepted.
      if (p_.answerStep && playType != kFork && playType != kHook) return false;
    } else if (p_.answerStep) {
      // An answer step with nothing to beat is refused.
      return false;
    }
    for (int id : ids) hand.erase(std::find(hand.begin(), hand.end(), id));
    p_.played[seat] = true;
    p_.toBeat = ids;
    p_.kind = playType;
    p_.trickSeat = seat;
    p_.passes = 0;
    // Emptying the hand sets the winner; no offers follow.
    if (hand.empty()) {
      winner_ = seat;
      return true;
    }
    AfterPlay(seat);
    return true;
  }

  int CountOf(int seat, int face) const {
    return static_cast<int>(std::count_if(p_.hands[seat].begin(), p_.hands[seat].end(),
                                          [&](int id) { return FaceOfCardId(id) == face; }));
  }

  // The offers a single or a fork opens, asked in seat order as the table does.
  void AfterPlay(int seat) {
    const int face = FaceOfCardId(p_.toBeat[0]);
    const int next = Next(seat);
    if (p_.kind == kSingle) {
      // Seats are checked in order 0..3, and the first other seat holding two of the face gets the
      // fork. The next seat answers on its regular turn; any other seat answers out of turn, and
      // resume keeps the next seat for after a decline.
      for (int f = 0; f < 4; ++f) {
        if (f == seat || CountOf(f, face) < 2) continue;
        if (f == next) return Ask(next, Offer::Fork);
        p_.resume = next;
        return Ask(f, Offer::Fork, true);
      }
    } else if (p_.kind == kFork) {
      // The hook goes to the first seat, other than the forker, holding exactly one card of that
      // face; with none, the fork takes the trick.
      for (int h = 0; h < 4; ++h)
        if (h != seat && CountOf(h, face) == 1) return Ask(h, Offer::Hook, true);
      return EndTrick(seat);
    } else if (p_.kind == kHook) {
      // A hook ends the trick with its player leading.
      return EndTrick(seat);
    }
    // Any other play, and a single that no seat can fork, passes the turn to the next seat.
    Ask(next);
  }

  Position p_;
  int winner_ = -1;
};

}  // namespace

int PlayOut(Position p, const std::vector<int>& ids) {
  PlayOutTable table(std::move(p));
  if (!table.Act(ids)) return -1;
  // kMostTurns caps a stalled play-out, which then returns -1 because no winner was set.
  for (int turns = 0; table.Winner() < 0 && turns < kMostTurns; ++turns)
    if (!table.Act(ChooseBotPlay(table.TurnOfExpected()))) return -1;
  return table.Winner();
}

}  // namespace tarvo::strategy
