#pragma once
// A hand played out to its end from a position where every seat's cards are
// known (a sampled deal, in the look-ahead), every seat choosing by the
// normal strategy. Turns, passes, forks and hooks go as at the reference
// server's table.

#include <array>
#include <vector>

namespace tarvo::strategy {

enum class Offer { None, Fork, Hook };

struct Position {
  std::array<std::vector<int>, 4> hands;  // card ids by seat
  std::array<bool, 4> played{};           // whether the seat has played this hand
  std::vector<int> toBeat;                // empty on a free lead
  int kind = 0;                           // play type of toBeat
  int trickSeat = -1;                     // who played toBeat: the trick's winner so far
  int passes = 0;
  int expect = 0;  // the seat to act
  Offer offer = Offer::None;
  bool answerStep = false;
  int resume = -1;  // who acts after a declined fork answer
};

// The expected seat plays `ids` (a pass or a decline when empty), then all
// seats play on by the normal strategy until one goes out: the seat that
// goes out first, or -1 when the table would refuse a play.
int PlayOut(Position p, const std::vector<int>& ids);

}  // namespace tarvo::strategy
