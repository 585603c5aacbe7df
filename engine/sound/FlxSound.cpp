// Playback rules, heard position and completions of one sound.
#include "sound/FlxSound.h"

#include <algorithm>
#include <cmath>

#include "assets/Assets.h"
#include "core/MonotonicClock.h"
#include "core/Trace.h"
#include "sound/AudioDevice.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "tween/FlxTween.h"

FlxSound::FlxSound() = default;

FlxSound& FlxSound::loadEmbedded(const std::string& id, bool loop, bool destroyAtEnd, std::function<void()> done) {
    std::shared_ptr<Sound> sound;
    if (Assets::playing() && !Assets::cache.hasSound(id) && Assets::exists(id, AssetType::SOUND)) {
        trace("SOUND " + id + " was not preloaded: it plays silent rather than decode mid-song");
    } else {
        sound = Assets::getSound(id);  // traces a missing id
    }
    return loadEmbedded(std::move(sound), loop, destroyAtEnd, std::move(done));
}

FlxSound& FlxSound::loadEmbedded(std::shared_ptr<Sound> sound, bool loop, bool destroyAtEnd,
                                 std::function<void()> done) {
    if (destroyed()) return *this;
    stop();
    source_.release();
    sound_ = sound && !sound->empty() ? std::move(sound) : nullptr;
    lengthMs_ = sound_ ? sound_->length() : 0.0;
    keptMs_ = 0.0;
    looped = loop;
    autoDestroy = destroyAtEnd;
    onComplete = std::move(done);
    return *this;
}

FlxSound& FlxSound::play(bool forceRestart, std::optional<double> startTimeMs) {
    if (empty()) return *this;
    if (!forceRestart && state_ == State::Playing) return *this;
    if (!forceRestart && state_ == State::Paused) {
        resume();
        return *this;
    }
    startAt(startTimeMs.value_or(state_ == State::Stopped ? keptMs_ : 0.0));
    return *this;
}

void FlxSound::pause() {
    if (state_ != State::Playing) return;
    keptMs_ = time();
    source_.pause();
    state_ = State::Paused;
}

void FlxSound::resume() {
    if (state_ == State::Paused) startAt(keptMs_);
}

void FlxSound::stop() {
    if (empty()) return;
    source_.stop();
    state_ = State::Stopped;
    keptMs_ = 0.0;
}

void FlxSound::destroy() {
    if (destroyed()) return;
    stop();
    if (fadeTween_) fadeTween_->cancel();
    fadeTween_.reset();
    source_.release();
    sound_.reset();
    onComplete = nullptr;
    FlxBasic::destroy();
}

double FlxSound::time() {
    if (empty()) return 0.0;
    if (state_ != State::Playing) return keptMs_;
    const double played = playedMs();
    return looped ? wrapped(played) : std::min(played, lengthMs_);
}

double FlxSound::heardLine() {
    if (empty() || state_ != State::Playing) return time();
    playedMs();  // a fresh reading
    const double line = clock_.line(MonotonicClock::nowMs());
    return looped && line >= 0.0 ? wrapped(line) : std::min(line, lengthMs_);
}

double FlxSound::latencyMs() const {
    const auto reading = state_ == State::Playing ? source_.read() : std::nullopt;
    return reading ? reading->latencyMs : 0.0;
}

void FlxSound::setTime(double ms) {
    if (empty()) return;
    if (state_ == State::Playing) {
        startAt(ms);
    } else {
        keptMs_ = withinTrack(ms);
    }
}

void FlxSound::skew(double ms) { setTime(time() + ms); }

void FlxSound::startAt(double positionMs) {
    const double nowMs = MonotonicClock::nowMs();
    double start = withinTrack(positionMs);
    const long long frames = (long long)sound_->frames();
    long long frame = frameAt(start);
    if (looped && frame >= frames) {  // just short of the end rounds to the next loop's start
        start = 0.0;
        frame = 0;
    }
    state_ = State::Playing;
    source_.attach(sound_);
    sourceLooping_ = looped;
    source_.setLooping(looped);
    sourcePitch_ = rate();
    source_.setPitch(sourcePitch_);
    source_.setGain(gain());
    if (frame < frames) {
        source_.playFrom(frame);
    } else {
        source_.stop();  // at the very end: completes at the next update
    }
    clock_.restart(start, nowMs, sourcePitch_, startDeviceClockMs(nowMs));
    startedOnDevice_ = AudioDevice::generation();
    completions_ = 0;
    ++starts_;
}

// The device clock the start's position stands at: that of the reading made now, which is the mix the
// sound is taken from at the earliest (the fitted clock only when the source gives none).
double FlxSound::startDeviceClockMs(double nowMs) const {
    if (!AudioDevice::hasDeviceClock()) return 0.0;
    const auto reading = source_.read();
    return reading && reading->deviceClockMs ? *reading->deviceClockMs : AudioDevice::deviceClock().at(nowMs);
}

// Where the device says the sound is heard now, dated the best way the device allows.
double FlxSound::playedMs() {
    if (!looped && source_.finished()) return clock_.coast(MonotonicClock::nowMs());  // the last samples are on their way
    const auto reading = source_.read();
    // Dated once in hand: a thread held up before the read would date a newer reading too early, which
    // the fit (taking each reading as seen no later than its date) would believe.
    const double nowMs = MonotonicClock::nowMs();
    if (!reading) return clock_.coast(nowMs);
    const double mixed = mixedMs(*reading, nowMs);
    if (const auto mixAt = AudioDevice::lastMixMs()) return clock_.readMixed(mixed, *mixAt, nowMs, reading->latencyMs);
    if (reading->deviceClockMs) {
        AudioDevice::observeClock(*reading->deviceClockMs, nowMs);
        return clock_.readDeviceClock(mixed, *reading->deviceClockMs, AudioDevice::deviceClock(), nowMs, reading->latencyMs);
    }
    return clock_.readSighting(mixed, nowMs, reading->latencyMs);
}

// A looping source reads within the track only: the clock tells how many times it wrapped, even when
// several loops passed since the last reading.
double FlxSound::mixedMs(const AlSource::Reading& reading, double nowMs) const {
    const double withinMs = double(reading.frame) * 1000.0 / sound_->sampleRate();
    if (!looped) return withinMs;
    const double loops = std::round((clock_.predicted(nowMs) - withinMs) / lengthMs_);
    return std::max(0.0, loops) * lengthMs_ + withinMs;
}

std::optional<FlxSound::DeviceReading> FlxSound::deviceReading() const {
    const auto reading = state_ == State::Playing ? source_.read() : std::nullopt;
    if (!reading) return std::nullopt;
    return DeviceReading{double(reading->frame) * 1000.0 / sound_->sampleRate() - sourcePitch_ * reading->latencyMs,
                         reading->deviceClockMs};
}

double FlxSound::rate() const { return std::clamp(pitch, 0.01, 16.0); }

long long FlxSound::frameAt(double positionMs) const {
    return std::llround(positionMs * sound_->sampleRate() / 1000.0);
}

double FlxSound::wrapped(double positionMs) const {
    if (lengthMs_ <= 0.0) return 0.0;
    const double within = std::fmod(positionMs, lengthMs_);
    return within < 0.0 ? within + lengthMs_ : within;
}

double FlxSound::withinTrack(double positionMs) const {
    return looped ? wrapped(positionMs) : std::clamp(positionMs, 0.0, lengthMs_);
}

double FlxSound::gain() const {
    const FlxSoundFrontEnd& master = FlxG::sound;
    return master.muted ? 0.0 : std::max(0.0, volume) * std::clamp(master.volume, 0.0, 1.0);
}

void FlxSound::applyOutput() {
    if (state_ == State::Playing && (looped != sourceLooping_ || rate() != sourcePitch_ ||
                                     startedOnDevice_ != AudioDevice::generation())) {
        // Looping or pitch switched, or the device was reopened: go on from the position now heard.
        startAt(wrapped(playedMs()));
        return;
    }
    source_.setGain(gain());
}

void FlxSound::update(double) {
    if (empty() || destroyed()) return;
    applyOutput();
    if (state_ != State::Playing) return;
    const double played = playedMs();
    if (!looped) {
        if (played >= lengthMs_) finish();
        return;
    }
    const long long ends = (long long)std::floor(played / lengthMs_);
    const unsigned run = starts_;
    while (completions_ < ends && starts_ == run && state_ == State::Playing && !destroyed()) {
        ++completions_;
        if (auto done = onComplete) done();
    }
}

void FlxSound::finish() {
    source_.stop();
    state_ = State::Stopped;
    keptMs_ = 0.0;
    if (auto done = onComplete) done();
    if (autoDestroy && state_ != State::Playing) destroy();
}

FlxSound& FlxSound::fadeIn(double durationS, double from, double to, std::function<void()> done) {
    if (!playing()) play();
    fade(from, to, durationS, std::move(done));
    return *this;
}

FlxSound& FlxSound::fadeOut(double durationS, double to, std::function<void()> done) {
    fade(volume, to, durationS, std::move(done));
    return *this;
}

void FlxSound::fade(double from, double to, double durationS, std::function<void()> done) {
    if (fadeTween_) fadeTween_->cancel();
    std::weak_ptr<FlxBasic> self = weak_from_this();
    TweenOptions options;
    if (done) options.onComplete = [done](FlxTween&) { done(); };
    fadeTween_ = FlxTween::num(from, to, durationS, std::move(options), [self](double value) {
        if (auto sound = self.lock()) static_cast<FlxSound&>(*sound).volume = value;
    });
}
