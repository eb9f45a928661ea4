#pragma once
// Asking for the player's attention when the table waits for them and the
// table window is not in front: the local seat's turn begins, or a fork or
// hook is offered to it. Once per turn: a turn lasts until the local seat
// acts or another seat is named, so a redisplay after a reconnect or the
// same turn asked again does not ask twice. Never for a spectator, nor while
// automatic play takes the turns (F1, robots, too many time-outs).

#include <string>

#include "model/table_events.h"
#include "model/table_state.h"

namespace tarvo {

class AttentionPort {
 public:
  virtual ~AttentionPort() = default;
  // Shown, not minimised, and the active window.
  virtual bool TableInFront() const = 0;
  // The desktop's way: the urgency hint, and a notification where there is one.
  virtual void Alert(const std::string& text) = 0;
};

inline constexpr const char* kTurnAlertText = "轮到你出牌了";
inline constexpr const char* kForkAlertText = "可以叉牌了";
inline constexpr const char* kHookAlertText = "可以勾牌了";

class TurnAlert : public TableEvents {
 public:
  TurnAlert(const TableState& state, AttentionPort& desktop) : state_(state), desktop_(desktop) {}

  bool on = true;  // the settings window's switch

  void TurnMoved(const TurnChange& change) override;

 private:
  const TableState& state_;
  AttentionPort& desktop_;
  bool localTurnOpen_ = false;  // the local seat was named and has not acted since
};

}  // namespace tarvo
