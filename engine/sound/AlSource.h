// One OpenAL source playing one decoded sound: the only place FlxSound's playback touches AL.
// A source made for a device that has since closed is treated as gone. Main thread only.
#pragma once

#include <memory>
#include <optional>

class Sound;

class AlSource {
public:
    AlSource() = default;
    AlSource(const AlSource&) = delete;
    AlSource& operator=(const AlSource&) = delete;
    ~AlSource() { release(); }

    // Makes a source for `sound` on the open device when there is none yet; false without a device.
    bool attach(const std::shared_ptr<Sound>& sound);
    void release();
    bool valid() const;

    void playFrom(long long frame);  // seeks, and plays unless already playing
    void seek(long long frame);
    void pause();
    void stop();
    void setGain(double gain);  // not clamped above 1; a mono sound plays at this level on each side
    void setLooping(bool looping);
    void setPitch(double pitch);

    bool finished() const;  // the mixer reached the end of a non-looping sound
    struct Reading {
        long long frame;                     // sample offset within the track
        std::optional<double> deviceClockMs;  // the device clock the offset was read at, where offered
        double latencyMs;                    // output latency still ahead of the listener
    };
    std::optional<Reading> read() const;

private:
    Reading readDevice() const;

    unsigned id_ = 0;
    unsigned device_ = 0;  // AudioDevice::generation() the source belongs to
    double gainLift_ = 1.0;  // the gain factor the sound's channel count needs for unity level
};
