#pragma once
// What happens at the table that others may want to hear about. The sound
// listens here; the game flow never calls the sound engine itself.

namespace tarvo {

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
};

}  // namespace tarvo
