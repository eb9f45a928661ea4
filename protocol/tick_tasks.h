#pragma once
// The periodic tasks of the table's 50 ms tick: each an on/off switch and a
// tick counter. Other parts switch tasks; only the tick loop runs them.

#include <array>
#include <cstddef>
#include <functional>

namespace tarvo {

enum class Task : size_t { Send, Recv, Login, Blink, LinkWatch, Turn, Ready };
inline constexpr size_t kTaskCount = 7;

// Period of each task, in ticks, in the order of Task.
inline constexpr std::array<int, kTaskCount> kTaskPeriods{1, 2, 4, 8, 2, 20, 20};

class TickTasks {
 public:
  // Switching on restarts the counter, so the first run comes one period later.
  void SwitchOn(Task t) {
    at(t).on = true;
    at(t).counter = 0;
    if (onSwitchOn) onSwitchOn();
  }
  void SwitchOff(Task t) { at(t).on = false; }
  void AllOff() {
    for (auto& e : entries_) e.on = false;
  }
  bool On(Task t) const { return entries_[static_cast<size_t>(t)].on; }
  int Counter(Task t) const { return entries_[static_cast<size_t>(t)].counter; }
  void SetCounter(Task t, int value) { at(t).counter = value; }
  bool Due(Task t) const { return Counter(t) >= kTaskPeriods[static_cast<size_t>(t)]; }
  void CountTick() {
    for (auto& e : entries_) ++e.counter;
  }
  // A resting tick has work again.
  std::function<void()> onSwitchOn;

 private:
  struct Entry {
    bool on = false;
    int counter = 0;
  };
  Entry& at(Task t) { return entries_[static_cast<size_t>(t)]; }
  std::array<Entry, kTaskCount> entries_{};
};

}  // namespace tarvo
