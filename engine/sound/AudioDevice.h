// The one OpenAL Soft device and context: a real output, the silent "null" output, or the loopback
// device that the test harness renders itself. It keeps the device clock's fit on the monotonic clock,
// watches for the output being disconnected and reopens one. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class ClockFit;

class AudioDevice {
public:
    enum class Mode { Default, Null, Loopback };

    // Closes any open device first. Default means Null when QVT_HEADLESS=1. A real or null output is
    // asked for kSongRate frames per second, so the songs play without resampling. On failure the
    // reason is traced and no device is open: sounds then run silently on the monotonic clock.
    static bool open(Mode mode = Mode::Default);
    static constexpr int kSongRate = 44100;  // the rate every generated song track is made at
    static void close();
    static bool isOpen() { return generation() != 0; }
    static Mode mode();
    static int sampleRate();  // output frames per second; 0 when closed

    // Loopback only: mixes `frames` stereo frames and returns them interleaved. The harness advances
    // the monotonic clock by a step first, then renders that step's frames; FlxSound::time then
    // equals the rendered position exactly.
    static const std::vector<std::int16_t>& renderLoopback(int frames);
    // Loopback only: renders the frames due for `ms` of clock time, carrying the fraction of a frame to
    // the next call, so steps of any length never drift from the clock (44100 / 144 is not whole).
    static const std::vector<std::int16_t>& renderLoopbackMs(double ms);

    // Loopback: the monotonic time (ms) of the last render, which is when source positions last moved.
    // Nothing for other devices, whose mixer runs on its own thread.
    static std::optional<double> lastMixMs();

    // Identifies the open device (0: none). AL names made for one device are dead after it closes.
    static unsigned generation();
    // Whether source positions can be read with the output latency (AL_SOFT_source_latency).
    static bool hasSourceLatency();
    // Whether there is an output whose latency delays what is heard. The null output has none, though
    // OpenAL reports its generic estimate (about two mixer periods) for it.
    static bool hasAudibleOutput();
    // The resampler sources ask for (AL_SOFT_source_resampler): the library's best; -1 when not offered.
    static int resampler();

    // The device clock (ALC_SOFT_device_clock, ms), mapped onto the monotonic clock. Loopback has no
    // use for it: its mixes are dated exactly (lastMixMs).
    static bool hasDeviceClock();
    // Reads the device clock now and feeds the fit. Cheap; the frame loop calls it while it waits, so
    // the mixer's periods are dated to within a wait slice even when frames read positions rarely.
    static void sampleClock();
    // A device clock value read together with a source's offset (AL_SAMPLE_OFFSET_CLOCK_SOFT).
    static void observeClock(double deviceClockMs, double nowMs);
    // The source sampleClock reads the device clock through (AlSource: the last one started).
    static void setClockProbe(unsigned source);
    static void forgetClockProbe(unsigned source);
    static const ClockFit& deviceClock();  // the fit (meaningful while hasDeviceClock())
    // How long mixed audio takes to reach the listener (ms); 0 without an audible output.
    static double outputLatencyMs();

    // Once per frame: when the output was disconnected, traces it once and opens a new device (the same
    // kind for loopback; else the default output, or else the null output). True when it reopened:
    // playing sounds then continue on the new device where their clocks are.
    static bool reopenIfDisconnected();
    // Test seam: the next reopenIfDisconnected() finds the output disconnected.
    static void simulateDisconnect();
    // Test seam: an output latency added to what the device reports, as a real output's buffer adds (ms).
    static void setAddedLatencyMs(double ms);
    static double addedLatencyMs();
};
