// The one monotonic clock (ms) behind frame times, ticks, key timestamps, timers and sound interpolation.
// In manual mode (the test harness) it only moves when advanceMs is called, so nothing waits in real time.
#pragma once

#include <functional>

struct MonotonicClock {
    static double nowMs();                // ms since the first call in this process
    static void setManual(bool manual);   // manual: frozen at the current value until advanceMs
    static bool isManual();
    static void advanceMs(double ms);     // manual mode only; ignored otherwise
    static void waitUntilMs(double targetMs);  // sleeps in real mode; jumps there in manual mode
    // Manual mode only: each wait lands this many ms past its target (empty: exactly on it), so
    // frame pacing can be tested against a sleep that oversleeps like a real one.
    static void setManualOversleep(std::function<double()> oversleepMs);
    // This clock's reading when the system's CLOCK_MONOTONIC (which X servers stamp events with) read 0.
    static double systemMonotonicZeroMs();
};
