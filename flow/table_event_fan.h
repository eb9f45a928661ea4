#pragma once
// Several listeners on the table's events (the sound, the turn alert): each
// event goes to every listener in the order they were added.

#include <vector>

#include "model/table_events.h"

namespace tarvo {

class TableEventFan : public TableEvents {
 public:
  void Add(TableEvents& listener) { listeners_.push_back(&listener); }

  void CardDealt() override { Each(&TableEvents::CardDealt); }
  void CardsPlayed() override { Each(&TableEvents::CardsPlayed); }
  void CardRaised() override { Each(&TableEvents::CardRaised); }
  void CardLowered() override { Each(&TableEvents::CardLowered); }
  void LocalPassed() override { Each(&TableEvents::LocalPassed); }
  void HintAsked() override { Each(&TableEvents::HintAsked); }
  void HandEnded(bool localWon) override { Each(&TableEvents::HandEnded, localWon); }
  void TurnMoved(const TurnChange& change) override { Each(&TableEvents::TurnMoved, change); }
  void CountdownWarning() override { Each(&TableEvents::CountdownWarning); }
  void VoiceLine(const std::string& fileName) override { Each(&TableEvents::VoiceLine, fileName); }

 private:
  template <typename... Params, typename... Args>
  void Each(void (TableEvents::*event)(Params...), Args&&... args) {
    for (TableEvents* l : listeners_) (l->*event)(args...);
  }

  std::vector<TableEvents*> listeners_;
};

}  // namespace tarvo
