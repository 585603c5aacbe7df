// The one OpenAL Soft device and context: a real output, the silent "null" output, or the loopback
// device that the test harness renders itself. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class AudioDevice {
public:
    enum class Mode { Default, Null, Loopback };

    // Closes any open device first. Default means Null when QVT_HEADLESS=1. On failure the
    // reason is traced and no device is open: sounds then run silently on the monotonic clock.
    static bool open(Mode mode = Mode::Default);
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
    // How far a position may run ahead of the last mixer reading on the monotonic clock (ms).
    // Unbounded on loopback, where the harness drives both the mixer and the clock.
    static double maxLeadMs();
};
