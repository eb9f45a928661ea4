/*
 * Resolves the client library's functions at run time: Get opens the shared library once, fills
 * one static table of pointers through the function list, and hands the table out only when every
 * pointer was found.
 */
#include "media/pulse_library.h"

#include <dlfcn.h>

#include <atomic>

namespace tarvo {
namespace {

constexpr const char* kLibraryName = "libpulse.so.0";

std::atomic<bool> loaded{false};

const PulseLibrary* Load() {
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  // Set right after opening, before the lookups, so Loaded is true even when a missing function
  // makes Get return nothing.
  loaded = true;
  static PulseLibrary library;
  bool complete = true;
#define TARVO_PULSE_RESOLVE(name)                                                \
  library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name)); \
  complete = complete && library.name;
  TARVO_PULSE_FUNCTIONS(TARVO_PULSE_RESOLVE)
#undef TARVO_PULSE_RESOLVE
  return complete ? &library : nullptr;
}

}  // namespace

const PulseLibrary* PulseLibrary::Get() {
  static const PulseLibrary* library = Load();
  return library;
}

bool PulseLibrary::Loaded() { return loaded; }

}  // namespace tarvo
