// The one monotonic clock (ms) behind frame times, ticks, key timestamps, timers and sound interpolation.
// In manual mode (the test harness) it only moves when advanceMs is called, so nothing waits in real time.
#pragma once

struct MonotonicClock {
    static double nowMs();                // ms since the first call in this process
    static void setManual(bool manual);   // manual: frozen at the current value until advanceMs
    static bool isManual();
    static void advanceMs(double ms);     // manual mode only; ignored otherwise
    static void waitUntilMs(double targetMs);  // sleeps in real mode; jumps there in manual mode
};
