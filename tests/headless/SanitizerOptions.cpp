// Sanitizer defaults of the headless suite, read by the runtime before main. Leaks are errors here as
// in the unit suite; the one exception is D-Bus, which SDL opens on X11 (the press-stamp test's
// window) and keeps for the run.
#include "app/SanitizerOptions.h"

extern "C" const char* __asan_default_options() { return QVT_SANITIZER_OPTIONS ":abort_on_error=1"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
