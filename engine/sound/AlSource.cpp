// Source playback, offsets and latency readings through OpenAL Soft.
#include "sound/AlSource.h"

#include <AL/al.h>
#include <AL/alext.h>

#include "core/Trace.h"
#include "sound/AudioDevice.h"
#include "sound/Sound.h"

namespace {

constexpr float kMaxSourceGain = 16.0f;  // lets a volume above 1 reach the mix, which then clips
// The mixer pans a mono source to the centre 4.5 dB down on each side; this much more gain plays it at
// the level of the same samples on both channels of a stereo buffer (checked on the loopback device).
constexpr double kMonoCentreLift = 1.6788040181;  // 10^(4.5 / 20)

LPALGETSOURCEI64VSOFT sourceLatencyQuery() {
    static unsigned device = 0;
    static LPALGETSOURCEI64VSOFT fn = nullptr;
    if (device != AudioDevice::generation()) {
        device = AudioDevice::generation();
        fn = AudioDevice::hasSourceLatency()
                 ? reinterpret_cast<LPALGETSOURCEI64VSOFT>(alGetProcAddress("alGetSourcei64vSOFT"))
                 : nullptr;
    }
    return fn;
}

}  // namespace

bool AlSource::attach(const std::shared_ptr<Sound>& sound) {
    if (valid()) return true;
    id_ = 0;
    const ALuint buffer = sound ? sound->alBuffer() : 0;
    if (buffer == 0) return false;
    ALuint id = 0;
    alGetError();
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        trace("audio: no free source; the sound plays silently");
        return false;
    }
    alSourcei(id, AL_BUFFER, ALint(buffer));
    alSourcef(id, AL_MAX_GAIN, kMaxSourceGain);
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);  // no 3D panning: centred on the listener
    if (alIsExtensionPresent("AL_SOFT_direct_channels")) alSourcei(id, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    if (AudioDevice::resampler() >= 0) alSourcei(id, AL_SOURCE_RESAMPLER_SOFT, AudioDevice::resampler());
    id_ = id;
    device_ = AudioDevice::generation();
    gainLift_ = sound->channels() == 1 ? kMonoCentreLift : 1.0;
    return true;
}

void AlSource::release() {
    if (valid()) {
        AudioDevice::forgetClockProbe(id_);
        alSourceStop(id_);
        alSourcei(id_, AL_BUFFER, 0);
        alDeleteSources(1, &id_);
    }
    id_ = 0;
}

bool AlSource::valid() const { return id_ != 0 && device_ == AudioDevice::generation(); }

void AlSource::playFrom(long long frame) {
    if (!valid()) return;
    ALint state = AL_STOPPED;
    alGetSourcei(id_, AL_SOURCE_STATE, &state);
    seek(frame);  // a playing source jumps at once; others keep the offset for their play
    if (state != AL_PLAYING) alSourcePlay(id_);
    AudioDevice::setClockProbe(id_);
}

void AlSource::seek(long long frame) {
    if (valid()) alSourcei(id_, AL_SAMPLE_OFFSET, ALint(frame));
}

void AlSource::pause() {
    if (valid()) alSourcePause(id_);
}

void AlSource::stop() {
    if (valid()) alSourceStop(id_);
}

void AlSource::setGain(double gain) {
    if (valid()) alSourcef(id_, AL_GAIN, float(gain < 0.0 ? 0.0 : gain * gainLift_));
}

void AlSource::setPitch(double pitch) {
    if (valid()) alSourcef(id_, AL_PITCH, float(pitch));
}

void AlSource::setLooping(bool looping) {
    if (valid()) alSourcei(id_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

bool AlSource::finished() const {
    if (!valid()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(id_, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

std::optional<AlSource::Reading> AlSource::read() const {
    if (!valid()) return std::nullopt;
    auto reading = readDevice();
    reading.latencyMs += AudioDevice::addedLatencyMs();
    return reading;
}

AlSource::Reading AlSource::readDevice() const {
    if (auto query = sourceLatencyQuery()) {
        ALint64SOFT values[2] = {0, 0};  // offset in 32.32 fixed point; then the device clock or the latency, ns
        if (AudioDevice::hasDeviceClock()) {
            query(id_, AL_SAMPLE_OFFSET_CLOCK_SOFT, values);
            return Reading{values[0] >> 32, double(values[1]) / 1.0e6, AudioDevice::outputLatencyMs()};
        }
        query(id_, AL_SAMPLE_OFFSET_LATENCY_SOFT, values);
        const double latencyMs = AudioDevice::hasAudibleOutput() ? double(values[1]) / 1.0e6 : 0.0;
        return Reading{values[0] >> 32, std::nullopt, latencyMs};
    }
    ALint frame = 0;
    alGetSourcei(id_, AL_SAMPLE_OFFSET, &frame);
    return Reading{frame, std::nullopt, 0.0};
}
