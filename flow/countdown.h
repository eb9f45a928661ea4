#pragma once
// The table's one countdown clock: the turn countdown at the seat to act and
// the ready countdown after a hand. It owns the seconds (state.Countdown),
// the tick tasks Turn and Ready with their counters, and the clock's two
// elements, Time_Img and Number; every start, stop and hiding goes through
// here. Where the clock stands is countdown_place.h's business.

#include <functional>

namespace tarvo {

struct FlowContext;

class Countdown {
 public:
  explicit Countdown(FlowContext& c) : c_(c) {}
  // It belongs to the context it was made for.
  Countdown(const Countdown&) = delete;
  Countdown& operator=(const Countdown&) = delete;

  // What the end of each countdown means; the game flow decides.
  std::function<void()> onTurnTimeUp;
  std::function<void()> onReadyTimeUp;

  // The turn countdown from `seconds`, green, next to the seat at view
  // position `view`.
  void StartTurn(int seconds, int view);
  // The ready countdown after a hand from `seconds`, at the local seat.
  void StartReady(int seconds);
  // The local turn is over (played, passed, answered): the turn countdown
  // stops, the clock goes and the next turn starts from the full time.
  void StopTurn();
  // The turn's time ran out: the clock goes and the next turn starts from the
  // full time; the turn countdown stops itself once its end is handled.
  void TurnEnded();
  // The ready countdown stops; what the clock shows stays.
  void StopReady();
  // A deal stops both countdowns, the ready one counting afresh, and the
  // clock goes.
  void StopForDeal();
  // The end of a hand: the clock goes and the turn countdown stops, counting
  // afresh.
  void StopForEndOfHand();
  // The clock goes from the table; a countdown that runs keeps running.
  void Hide();
  // A table reset takes the clock away, but not the ready countdown's: the
  // others being ready clears the table while it counts on to the next hand.
  void HideForTableReset();

  // Every tick: each countdown that runs counts down a second when its period
  // is due, and acts at its end.
  void Tick();

 private:
  void TurnTick();
  void ReadyTick();
  void ShowReadyClock(bool red);

  FlowContext& c_;
};

}  // namespace tarvo
