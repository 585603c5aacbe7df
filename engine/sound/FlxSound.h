// A playable sound: a decoded Sound on one AL source, with the position now heard (time, ms),
// play/pause/stop rules, looping with a completion callback at every end, volume and fades.
// An empty FlxSound (nothing loaded) ignores play, pause and stop and reports time and length 0.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/FlxBasic.h"
#include "sound/AlSource.h"
#include "sound/PlaybackClock.h"

class Sound;
class FlxTween;

class FlxSound : public FlxBasic {
public:
    FlxSound();

    // Loads a sound by asset id (through the asset cache) or a decoded Sound. A missing id or an
    // undecodable sound leaves this sound empty (traced). Stops whatever played before.
    FlxSound& loadEmbedded(const std::string& id, bool looped = false, bool autoDestroy = false,
                           std::function<void()> onComplete = {});
    FlxSound& loadEmbedded(std::shared_ptr<Sound> sound, bool looped = false, bool autoDestroy = false,
                           std::function<void()> onComplete = {});

    // Playing and not forced: nothing. Paused and not forced: resumes from the kept position.
    // Otherwise starts at startTimeMs, or at the position set through setTime since the sound
    // stopped, or else at 0.
    FlxSound& play(bool forceRestart = false, std::optional<double> startTimeMs = std::nullopt);
    void pause();   // keeps the position
    void resume();  // continues a paused sound from its kept position
    void stop();    // back to 0; onComplete does not run
    void destroy() override;

    // The position now heard (ms): within the track for a looped sound, never stepping backwards
    // while playing, still while paused or stopped. Between the mixer's periods it advances with the
    // monotonic clock; the periods themselves are dated by the device clock where offered, else by
    // when each new reading was first seen (see ClockFit).
    double time();
    // The heard position as the device's readings put it, without time()'s hold at a start: below the
    // start position while the start is still on its way to the output (ms; time() unless playing).
    double heardLine();
    // How long what the device mixes now takes to be heard (ms; 0 without a device playing the sound).
    double latencyMs() const;
    // Playing: seeks at once. Paused or stopped: the position playback starts from.
    void setTime(double ms);
    double length() const { return lengthMs_; }  // ms; 0 when empty
    bool playing() const { return state_ == State::Playing; }
    bool empty() const { return sound_ == nullptr; }
    const std::shared_ptr<Sound>& loaded() const { return sound_; }  // the decoded sound it plays (the cache's), or null

    double volume = 1.0;  // not clamped above 1; gain = volume × FlxG::sound.volume × (muted ? 0 : 1)
    double pitch = 1.0;   // playback speed (1: as recorded, 0.01 to 16); time follows it
    bool looped = false;
    bool persist = false;      // survives a state switch
    bool autoDestroy = false;  // destroyed once playback completes
    std::function<void()> onComplete;  // at the end of playback; at every end of a looped sound

    // Linear volume fades on the tween manager (a state switch drops them; the volume stays). They
    // reach only a sound held by a shared_ptr, and stop with it.
    // fadeIn starts the sound when it is not playing.
    FlxSound& fadeIn(double durationS = 1, double from = 0, double to = 1, std::function<void()> onComplete = {});
    FlxSound& fadeOut(double durationS = 1, double to = 0, std::function<void()> onComplete = {});

    // Runs completions (onComplete, auto-destroy: when the last sample is heard) and applies volume,
    // pitch and looping; after a device reopen it continues playing on the new device where its clock
    // is. Called by FlxG::sound.update for music and listed sounds.
    void update(double elapsed) override;

    // The device's own reading of the heard position (ms within the track), without the clock, and the
    // device clock it was mixed at where the device offers one: what measurements compare time with.
    // Nothing without a device playing the sound.
    struct DeviceReading {
        double positionMs;
        std::optional<double> deviceClockMs;
    };
    std::optional<DeviceReading> deviceReading() const;

    // Test seam: moves playback by ms, as a drifting device would; time and output stay consistent.
    void skew(double ms);

private:
    enum class State { Stopped, Playing, Paused };

    void startAt(double positionMs);
    double startDeviceClockMs(double nowMs) const;
    double playedMs();  // unwrapped position while playing (ms since the track's start, loops added)
    double mixedMs(const AlSource::Reading& reading, double nowMs) const;  // the reading, loops added
    double rate() const;  // position ms per monotonic ms: the pitch as played
    long long frameAt(double positionMs) const;
    double wrapped(double positionMs) const;
    double withinTrack(double positionMs) const;  // wrapped when looped, else clamped to the track
    double gain() const;
    void applyOutput();
    void finish();
    void fade(double from, double to, double durationS, std::function<void()> done);

    std::shared_ptr<Sound> sound_;
    AlSource source_;
    PlaybackClock clock_;
    State state_ = State::Stopped;
    double lengthMs_ = 0.0;
    double keptMs_ = 0.0;          // start position while paused or stopped
    long long completions_ = 0;    // track ends already reported
    unsigned starts_ = 0;          // playback starts and seeks, so callbacks that seek end a completion run
    bool sourceLooping_ = false;   // looping as last given to the source
    double sourcePitch_ = 1.0;     // pitch as last given to the source
    unsigned startedOnDevice_ = 0;  // AudioDevice::generation() at the last start
    std::shared_ptr<FlxTween> fadeTween_;
};
