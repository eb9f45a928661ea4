#pragma once
// The sound server's client library, loaded when the first sound is due
// rather than linked: a table starts without the library and the codec
// libraries it pulls in, and a machine without a sound server never loads
// them at all.

#include <pulse/pulseaudio.h>

namespace tarvo {

#define TARVO_PULSE_FUNCTIONS(X)   \
  X(pa_threaded_mainloop_new)      \
  X(pa_threaded_mainloop_get_api)  \
  X(pa_threaded_mainloop_start)    \
  X(pa_threaded_mainloop_stop)     \
  X(pa_threaded_mainloop_free)     \
  X(pa_threaded_mainloop_lock)     \
  X(pa_threaded_mainloop_unlock)   \
  X(pa_threaded_mainloop_wait)     \
  X(pa_threaded_mainloop_signal)   \
  X(pa_context_new)                \
  X(pa_context_set_state_callback) \
  X(pa_context_connect)            \
  X(pa_context_get_state)          \
  X(pa_context_disconnect)         \
  X(pa_context_unref)              \
  X(pa_context_get_sink_info_list) \
  X(pa_operation_get_state)        \
  X(pa_operation_cancel)           \
  X(pa_operation_unref)            \
  X(pa_stream_new)                 \
  X(pa_stream_set_state_callback)  \
  X(pa_stream_set_write_callback)  \
  X(pa_stream_connect_playback)    \
  X(pa_stream_get_state)           \
  X(pa_stream_begin_write)         \
  X(pa_stream_cancel_write)        \
  X(pa_stream_write)               \
  X(pa_stream_disconnect)          \
  X(pa_stream_unref)               \
  X(pa_usec_to_bytes)              \
  X(pa_gettimeofday)               \
  X(pa_timeval_add)

struct PulseLibrary {
#define TARVO_PULSE_POINTER(name) decltype(&::name) name = nullptr;
  TARVO_PULSE_FUNCTIONS(TARVO_PULSE_POINTER)
#undef TARVO_PULSE_POINTER

  // The library, loaded on the first call; nothing when it is not installed
  // or lacks a function. Loaded once, never unloaded.
  static const PulseLibrary* Get();
  // Whether it has been loaded in this process.
  static bool Loaded();
};

}  // namespace tarvo
