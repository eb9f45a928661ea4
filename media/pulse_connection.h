#pragma once
// One connection to the PulseAudio server on a thread of its own, shared by
// the sounds the table plays on it. A server that takes the connection and
// never answers is given up after two seconds rather than holding the
// table's window.

#include <memory>

#include "media/pulse_library.h"

namespace tarvo {

class PulseConnection {
 public:
  // Nothing when the library is missing, no server answers or it has no
  // output to play on.
  static std::unique_ptr<PulseConnection> Open();
  ~PulseConnection();
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;

  // The server is still there.
  bool Alive() const;

  const PulseLibrary& pa;
  pa_context* Context() const { return context_; }

  // Holds the connection's thread off while a sound sets itself up or goes.
  class Lock {
   public:
    explicit Lock(const PulseConnection& c) : c_(c) { c_.pa.pa_threaded_mainloop_lock(c_.loop_); }
    ~Lock() { c_.pa.pa_threaded_mainloop_unlock(c_.loop_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    const PulseConnection& c_;
  };

  // Under a Lock: waits for done() until the answer limit; wakes on Signal.
  template <typename Done>
  bool WaitUntil(Done done) const {
    const bool inTime = WaitStep([](void* d) { return (*static_cast<Done*>(d))(); }, &done);
    return inTime && done();
  }
  // From the server's thread: someone waiting may look again.
  void Signal() const { pa.pa_threaded_mainloop_signal(loop_, 0); }

 private:
  explicit PulseConnection(const PulseLibrary& library) : pa(library) {}
  bool Connect();
  bool HasOutput() const;
  bool WaitStep(bool (*done)(void*), void* state) const;

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
};

}  // namespace tarvo
