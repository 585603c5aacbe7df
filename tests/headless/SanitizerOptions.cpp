// Sanitizer defaults of the headless suite, read by the runtime before main. Mesa's software
// driver keeps allocations until exit and is unloaded before the leak check, so its blocks show
// as leaks of an unknown module: leak detection is off here and on in the unit suite.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:abort_on_error=1"; }
