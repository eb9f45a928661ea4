#pragma once
// What happens at the table that others may want to hear about. The sound
// listens here; the game flow never calls the sound engine itself.

#include <string>

namespace tarvo {

struct TurnChange {
  bool localNext = false;   // the local seat's turn, or a fork or hook offered to it
  bool localActed = false;  // the frame reports the local seat's own play or pass
  bool redisplay = false;   // the current turn shown again after a reconnect
  int offer = 0;            // the frame's option: none, fork or hook
};

class TableEvents {
 public:
  virtual ~TableEvents() = default;
  virtual void CardDealt() {}
  virtual void CardsPlayed() {}  // a fresh play reached the table (not a redisplay)
  virtual void CardRaised() {}
  virtual void CardLowered() {}
  virtual void LocalPassed() {}
  virtual void HintAsked() {}
  virtual void HandEnded(bool /*localWon*/) {}  // the settlement, once per hand
  // A turn frame named the seat to act next.
  virtual void TurnMoved(const TurnChange& /*change*/) {}
  // A second of the turn countdown went by in the red.
  virtual void CountdownWarning() {}
  // Another player's voice line: a file name of letters and digits in the
  // voice folder; it cuts off whatever sound is playing.
  virtual void VoiceLine(const std::string& /*fileName*/) {}
};

}  // namespace tarvo
