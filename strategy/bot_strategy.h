#pragma once
// What a server player plays. It plans its hand as a set of plays (see
// hand_plan.h) and:
// - leads its weakest play (the low single or pair that is hardest to shed),
//   keeping bombs, the Tarvo and the joker pair back;
// - follows with the play that leaves the cheapest rest of the hand, and passes
//   when every play that beats would cost the plan more than the lead is worth
//   (breaking a pair, a straight, or spending a bomb);
// - answers a fork or a hook when the cards it spends cost the plan less than
//   the lead it wins (a fork counts that lead only by the chance that no hook
//   follows), and declines otherwise;
// - when an opponent is down to two cards, values the lead far above the plan,
//   spends bombs to stop it, and sheds a Tarvo or the joker pair it would be
//   made to pay double for; leading, it avoids the single or pair such an
//   opponent could go out on.
// It sees only what a person at the table sees: its own cards, each seat's
// card count and the cards not yet played. Deterministic: no randomness.

#include <array>
#include <span>
#include <vector>

#include "strategy/hand_plan.h"

namespace tarvo::strategy {

// An opponent with this many cards or fewer may go out on its next play.
inline constexpr int kDangerCards = 2;
// What winning the lead is worth, in units of plan cost: enough to spend a
// high card on a trick, not enough to break a pair or spend a bomb; with an
// opponent about to go out, worth nearly anything. The coach weighs turns by
// the same values.
inline constexpr double kLeadValue = 0.3;
inline constexpr double kUrgentLeadValue = 3.0;

struct BotTurn {
  std::span<const int> hand;    // card ids held
  std::span<const int> toBeat;  // ids of the play to beat; empty on a free lead
  int kindToBeat = 0;           // its play type
  int toBeatSeat = -1;          // who played it; -1 when not known
  int passes = 0;               // passes since it was played
  bool forkOffered = false;
  bool hookOffered = false;
  bool answerStep = false;  // out of turn: only the offered answer, or a decline
  int seat = 0;
  std::array<int, 4> cardsLeft{};  // by seat
  bool playedThisHand = false;
  RankCounts unseen;  // cards neither held by this seat nor played yet
};

// The ids to play; empty for a pass or a declined answer.
std::vector<int> ChooseBotPlay(const BotTurn& turn);
// The hard level's plan: the same choice, made counting (see Chooser in the
// source): singles and pairs rated by the ranks still out, plays no other
// seat holds enough cards to beat taken as sure, the way out from the lead
// planned with sure bombs winning it back, and the fork a single may meet.
std::vector<int> ChooseCountedPlay(const BotTurn& turn);
// The hard level: the counted plan, and late in the hand the candidate that
// goes out first most often when the hand is played out (look_ahead.h).
std::vector<int> ChooseHardPlay(const BotTurn& turn);

}  // namespace tarvo::strategy
