// Steady-clock time with a manual mode that the test harness advances by exact amounts.
#include "core/MonotonicClock.h"

#include <chrono>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>

namespace {
using Steady = std::chrono::steady_clock;
const Steady::time_point origin = Steady::now();
std::mutex clockMutex;
bool manual = false;
double manualNowMs = 0;
double realOffsetMs = 0;  // keeps time continuous when leaving manual mode
std::function<double()> manualOversleep;

double realMs() { return std::chrono::duration<double, std::milli>(Steady::now() - origin).count(); }
}  // namespace

double MonotonicClock::nowMs() {
    std::lock_guard lock(clockMutex);
    return manual ? manualNowMs : realMs() + realOffsetMs;
}

void MonotonicClock::setManual(bool on) {
    std::lock_guard lock(clockMutex);
    if (on == manual) return;
    if (on) {
        // A whole-ms start keeps manual time exact for steps that are exact in binary (10.5 ms, 1/64 s).
        manualNowMs = std::ceil(realMs() + realOffsetMs);
    } else {
        realOffsetMs = manualNowMs - realMs();
    }
    manual = on;
}

bool MonotonicClock::isManual() {
    std::lock_guard lock(clockMutex);
    return manual;
}

void MonotonicClock::advanceMs(double ms) {
    std::lock_guard lock(clockMutex);
    if (manual && ms > 0) manualNowMs += ms;
}

void MonotonicClock::waitUntilMs(double targetMs) {
    {
        std::lock_guard lock(clockMutex);
        if (manual) {
            if (targetMs > manualNowMs) manualNowMs = targetMs;
            if (manualOversleep) manualNowMs += std::max(0.0, manualOversleep());
            return;
        }
    }
    const double remaining = targetMs - nowMs();
    if (remaining > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(remaining));
}

void MonotonicClock::setManualOversleep(std::function<double()> oversleepMs) {
    std::lock_guard lock(clockMutex);
    manualOversleep = std::move(oversleepMs);
}

double MonotonicClock::systemMonotonicZeroMs() {
    // steady_clock is CLOCK_MONOTONIC here: its epoch is the system's.
    const double originMs = std::chrono::duration<double, std::milli>(origin.time_since_epoch()).count();
    std::lock_guard lock(clockMutex);
    return realOffsetMs - originMs;
}
