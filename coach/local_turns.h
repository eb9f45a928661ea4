#pragma once
// The local player's turns, rebuilt from the frames a client received: what
// the seat saw when it was asked to act and what it did. Only what a person
// at that seat sees goes in: the own hand, the play to beat, the offers, each
// seat's card count and the cards played so far.
//
// A hand whose deal is not in the frames, or that a reconnect interrupted
// (frames were missed), yields no turns from there on; a play that does not
// fit the rebuilt hand drops the rest of that hand instead of guessing.

#include <array>
#include <cstddef>
#include <vector>

#include "protocol/frame.h"
#include "replay/frame_log_reader.h"
#include "strategy/bot_strategy.h"

namespace tarvo::coach {

struct LocalTurn {
  int hand = 0;  // 1-based: the deals in the frames
  int turn = 0;  // 1-based among the local seat's turns of that hand
  // The replay position that shows the turn: the received frames up to and
  // including the one that asked the seat.
  size_t position = 0;
  int seat = 0;
  std::vector<int> held;  // card ids
  std::vector<int> toBeat;
  int kindToBeat = 0;
  bool forkOffered = false;
  bool hookOffered = false;
  bool answerStep = false;
  std::array<int, 4> cardsLeft{};
  bool playedThisHand = false;
  strategy::RankCounts unseen;  // neither held nor played yet
  std::vector<int> played;      // what the seat did; empty for a pass or a decline

  // The strategy's view of the turn; it refers to this turn's cards.
  strategy::BotTurn AsBotTurn() const;
};

// The card id of a card as frames carry it (suit mask, face); 0 when no
// card of the deck has that face.
int CardIdOf(int suitMask, int face);

std::vector<LocalTurn> LocalTurnsOf(const std::vector<Frame>& received);

// The received frames of a log as its replay plays them: up to a frame of
// another table, so positions match the replay's.
std::vector<Frame> ReplayedFramesOf(const FrameLogRead& log);

}  // namespace tarvo::coach
