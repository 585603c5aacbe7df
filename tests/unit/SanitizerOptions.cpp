// Sanitizer defaults of the unit suite, read by the runtime before main. No GL driver is loaded
// here, so unlike the headless suite (see the harness) leaks are errors.
extern "C" const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=1"; }
