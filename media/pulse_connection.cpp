/*
 * Opens a PulseAudio context on its own threaded main loop. The connection is kept only if the
 * context reaches the ready state and the server lists at least one sink. Waits happen with the
 * loop lock held: callbacks signal the loop, and WaitStep sleeps in pa_threaded_mainloop_wait
 * until its condition holds or a 2-second timer fires. The destructor removes the state callback
 * before disconnecting.
 */
#include "media/pulse_connection.h"

namespace tarvo {
namespace {

constexpr pa_usec_t kAnswerLimitUs = 2000000;

// Ready, failed and terminated states all end the wait; the connecting states keep it going.
bool Settled(pa_context_state_t s) { return s == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(s); }

}  // namespace

std::unique_ptr<PulseConnection> PulseConnection::Open() {
  const PulseLibrary* library = PulseLibrary::Get();
  if (!library) return nullptr;
  std::unique_ptr<PulseConnection> c(new PulseConnection(*library));
  // On any failure null is returned, and the unique_ptr destroys whatever Connect created.
  if (!c->Connect() || !c->HasOutput()) return nullptr;
  return c;
}

bool PulseConnection::Connect() {
  loop_ = pa.pa_threaded_mainloop_new();
  if (!loop_) return false;
  context_ = pa.pa_context_new(pa.pa_threaded_mainloop_get_api(loop_), "Tarvo");
  if (!context_) return false;
  pa.pa_context_set_state_callback(
      context_, [](pa_context*, void* self) { static_cast<PulseConnection*>(self)->Signal(); },
      this);
  // With NOAUTOSPAWN, no server is started when none is running.
  if (pa.pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
  // The lock is taken before the loop starts, so a state change cannot be signalled before the
  // wait below is waiting.
  Lock lock(*this);
  if (pa.pa_threaded_mainloop_start(loop_) < 0) return false;
  return WaitUntil([this] { return Settled(pa.pa_context_get_state(context_)); }) && Alive();
}

bool PulseConnection::Alive() const {
  return context_ && pa.pa_context_get_state(context_) == PA_CONTEXT_READY;
}

// A server with no sink plays nothing: that is no output.
bool PulseConnection::HasOutput() const {
  struct Count {
    const PulseConnection* self;
    int sinks = 0;
  } count{this};
  Lock lock(*this);
  pa_operation* op = pa.pa_context_get_sink_info_list(
      context_,
      [](pa_context*, const pa_sink_info* info, int, void* data) {
        auto* c = static_cast<Count*>(data);
        // The callback runs once per sink, then once more with null info at the end of the list.
        // Only the non-null calls are counted.
        if (info) ++c->sinks;
        c->self->Signal();
      },
      &count);
  if (!op) return false;
  const bool answered =
      WaitUntil([&] { return pa.pa_operation_get_state(op) != PA_OPERATION_RUNNING; });
  // A timed-out operation is cancelled so that its callback stops touching count, which lives on
  // this stack frame.
  if (!answered) pa.pa_operation_cancel(op);
  pa.pa_operation_unref(op);
  return answered && count.sinks > 0;
}

bool PulseConnection::WaitStep(bool (*done)(void*), void* state) const {
  pa_mainloop_api* api = pa.pa_threaded_mainloop_get_api(loop_);
  timeval limit{};
  // The deadline is now plus 2,000,000 µs, which is 2 seconds, counted fresh for each wait.
  pa.pa_timeval_add(pa.pa_gettimeofday(&limit), kAnswerLimitUs);
  struct Deadline {
    const PulseConnection* self;
    bool passed = false;
  } deadline{this};
  pa_time_event* event = api->time_new(
      api, &limit,
      [](pa_mainloop_api*, pa_time_event*, const timeval*, void* d) {
        auto* dl = static_cast<Deadline*>(d);
        dl->passed = true;
        dl->self->Signal();
      },
      &deadline);
  while (!done(state) && !deadline.passed) pa.pa_threaded_mainloop_wait(loop_);
  api->time_free(event);
  // A condition that became true just as the deadline passed still counts as success.
  return !deadline.passed || done(state);
}

PulseConnection::~PulseConnection() {
  if (loop_) pa.pa_threaded_mainloop_lock(loop_);
  if (context_) {
    pa.pa_context_set_state_callback(context_, nullptr, nullptr);
    pa.pa_context_disconnect(context_);
    pa.pa_context_unref(context_);
  }
  if (loop_) {
    pa.pa_threaded_mainloop_unlock(loop_);
    pa.pa_threaded_mainloop_stop(loop_);
    pa.pa_threaded_mainloop_free(loop_);
  }
}

}  // namespace tarvo
