// Sanitizer defaults of the unit suite, read by the runtime before main.
#include "app/SanitizerOptions.h"

extern "C" const char* __asan_default_options() { return QVT_SANITIZER_OPTIONS ":abort_on_error=1"; }
