#pragma once
// SIGTERM and SIGINT as a call on the event loop: the program then ends
// through its own ending path, not in the middle of whatever was running.
// One instance per process; the handlers are the default ones again after it.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace tarvo {

class StopSignals {
 public:
  // `onStop` gets the signal's number.
  explicit StopSignals(std::function<void(int)> onStop);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  std::function<void(int)> on_stop_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tarvo
