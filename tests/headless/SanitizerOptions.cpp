// Sanitizer defaults of the headless suite, read by the runtime before main. Sanitized runs keep the
// GL driver loaded until exit (see Window), so leaks are errors here as in the unit suite. The one
// exception is D-Bus, which SDL opens on X11 (the press-stamp test's window) and keeps for the run.
extern "C" const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=1"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
