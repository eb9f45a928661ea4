#pragma once
// What happens at the table that others may want to hear about. The sound
// listens here; the game flow never calls the sound engine itself.

#include <string>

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
  // Another player's voice line: a file name of letters and digits in the
  // voice folder; it cuts off whatever sound is playing.
  virtual void VoiceLine(const std::string& /*fileName*/) {}
};

}  // namespace tarvo
