// Opening and closing the OpenAL Soft device; loopback rendering for the test harness.
#include "sound/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/MonotonicClock.h"
#include "core/Trace.h"
#include "sound/ClockFit.h"

namespace {

constexpr int kLoopbackRate = AudioDevice::kSongRate;

struct DeviceState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    AudioDevice::Mode mode = AudioDevice::Mode::Null;
    int rate = 0;
    bool sourceLatency = false;
    std::atomic<unsigned> generation{0};  // read by Sound destructors on any thread
    unsigned nextGeneration = 1;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    double lastMixMs = 0.0;
    double owedFrames = 0.0;  // fraction of a frame renderLoopbackMs still owes
    std::vector<std::int16_t> rendered;
    int resampler = -1;
    bool disconnectable = false;  // ALC_EXT_disconnect: ALC_CONNECTED can be asked
    bool disconnectSimulated = false;
    LPALCGETINTEGER64VSOFT getInteger64 = nullptr;  // set when the device clock is used
    LPALGETSOURCEI64VSOFT sourceClock = nullptr;
    unsigned clockProbe = 0;  // a source the device clock is read through (the last one started)
    ClockFit deviceClock;
    double latencyMs = 0.0;
    double addedLatencyMs = 0.0;
};

// Never destroyed: sounds held by statics may still ask about the device at exit.
DeviceState& state() {
    static DeviceState* s = new DeviceState;
    return *s;
}

bool headless() {
    const char* flag = std::getenv("QVT_HEADLESS");
    return flag != nullptr && std::string(flag) == "1";
}

ALCdevice* openLoopback(DeviceState& s) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        trace("audio: the loopback device is not available");
        return nullptr;
    }
    auto openFn = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    s.renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    return openFn != nullptr && s.renderSamples != nullptr ? openFn(nullptr) : nullptr;
}

ALCdevice* openPlayback() { return alcOpenDevice(nullptr); }

// OpenAL Soft picks its backend once, at its first use (a loopback open counts): the null backend,
// which mixes without output, must be chosen before that. Headless runs never want another one.
void chooseBackend(AudioDevice::Mode mode) {
    if (mode == AudioDevice::Mode::Null || headless()) setenv("ALSOFT_DRIVERS", "null", 1);
}

// The output limiter delays the mix by its look-ahead (about 1 ms) and compresses loud mixes;
// without it positions map to output frames exactly and loud mixes are clipped.
std::vector<ALCint> contextAttributes(ALCdevice* device, AudioDevice::Mode mode) {
    std::vector<ALCint> attrs;
    if (mode == AudioDevice::Mode::Loopback) {
        attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                 ALC_FREQUENCY, kLoopbackRate};
    } else {
        attrs = {ALC_FREQUENCY, AudioDevice::kSongRate};  // a request: outputs that cannot change keep theirs
    }
    if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter")) {
        attrs.insert(attrs.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    }
    attrs.push_back(0);
    return attrs;
}

// The best resampler offered: the highest-order sinc by name, else the last listed (the list runs from
// the cheapest). Only sounds whose rate differs from the output's are resampled at all.
int bestResampler() {
    if (!alIsExtensionPresent("AL_SOFT_source_resampler")) return -1;
    const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    auto name = reinterpret_cast<LPALGETSTRINGISOFT>(alGetProcAddress("alGetStringiSOFT"));
    if (count <= 0) return -1;
    int best = count - 1;
    long bestOrder = 0;
    for (ALint i = 0; name != nullptr && i < count; ++i) {
        const ALchar* text = name(AL_RESAMPLER_NAME_SOFT, i);
        const std::string label = text != nullptr ? text : "";
        if (label.find("Sinc") == std::string::npos) continue;
        const long order = std::strtol(label.c_str(), nullptr, 10);
        if (order > bestOrder) {
            bestOrder = order;
            best = int(i);
        }
    }
    return best;
}

// The device clock with the output latency, read together (ns). Read through a source the clock moves
// with the sources' positions; the device's own query moves only once the whole period is mixed,
// later by as long as the mix takes (milliseconds when the mixer thread is held up). Dated once read:
// dated before, a thread held up in between would show the fit a value before it existed.
void readDeviceClock(DeviceState& s) {
    ALCint64SOFT values[2] = {0, 0};
    s.getInteger64(s.device, ALC_DEVICE_CLOCK_LATENCY_SOFT, 2, values);
    s.latencyMs = AudioDevice::hasAudibleOutput() ? double(values[1]) / 1.0e6 : 0.0;
    if (s.clockProbe != 0 && s.sourceClock != nullptr && alIsSource(s.clockProbe)) {
        ALint64SOFT offsetAndClock[2] = {0, 0};
        s.sourceClock(s.clockProbe, AL_SAMPLE_OFFSET_CLOCK_SOFT, offsetAndClock);
        values[0] = offsetAndClock[1];
    }
    s.deviceClock.observe(double(values[0]) / 1.0e6, MonotonicClock::nowMs());
}

void useDeviceClock(DeviceState& s) {
    s.getInteger64 = nullptr;
    s.latencyMs = 0.0;
    if (s.mode == AudioDevice::Mode::Loopback || !s.sourceLatency ||
        !alcIsExtensionPresent(s.device, "ALC_SOFT_device_clock"))
        return;
    s.getInteger64 = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(s.device, "alcGetInteger64vSOFT"));
    s.sourceClock = reinterpret_cast<LPALGETSOURCEI64VSOFT>(alGetProcAddress("alGetSourcei64vSOFT"));
    s.clockProbe = 0;
    if (s.getInteger64 == nullptr) return;
    ALCint64SOFT clockNs = 0;
    s.getInteger64(s.device, ALC_DEVICE_CLOCK_SOFT, 1, &clockNs);
    s.deviceClock.restart(double(clockNs) / 1.0e6, MonotonicClock::nowMs());
}

}  // namespace

bool AudioDevice::open(Mode mode) {
    close();
    if (mode == Mode::Default && headless()) mode = Mode::Null;
    chooseBackend(mode);
    DeviceState& s = state();
    s.device = mode == Mode::Loopback ? openLoopback(s) : openPlayback();
    if (s.device == nullptr) {
        trace("audio: could not open the output device; sounds stay silent");
        return false;
    }
    const auto attrs = contextAttributes(s.device, mode);
    s.context = alcCreateContext(s.device, attrs.data());
    if (s.context == nullptr || !alcMakeContextCurrent(s.context)) {
        trace("audio: could not create the mixing context; sounds stay silent");
        if (s.context != nullptr) alcDestroyContext(s.context);
        alcCloseDevice(s.device);
        s.device = nullptr;
        s.context = nullptr;
        return false;
    }
    ALCint rate = 0;
    alcGetIntegerv(s.device, ALC_FREQUENCY, 1, &rate);
    s.rate = rate > 0 ? rate : kLoopbackRate;
    s.mode = mode;
    s.sourceLatency = alIsExtensionPresent("AL_SOFT_source_latency");
    s.resampler = bestResampler();
    s.disconnectable = alcIsExtensionPresent(s.device, "ALC_EXT_disconnect");
    s.disconnectSimulated = false;
    s.generation = s.nextGeneration++;
    s.lastMixMs = MonotonicClock::nowMs();
    s.owedFrames = 0.0;
    useDeviceClock(s);
    return true;
}

void AudioDevice::close() {
    DeviceState& s = state();
    if (s.device == nullptr) return;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
    s.device = nullptr;
    s.context = nullptr;
    s.rate = 0;
    s.generation = 0;
    s.getInteger64 = nullptr;
    s.rendered.clear();
}

AudioDevice::Mode AudioDevice::mode() { return state().mode; }

int AudioDevice::sampleRate() { return state().rate; }

const std::vector<std::int16_t>& AudioDevice::renderLoopback(int frames) {
    DeviceState& s = state();
    if (s.device == nullptr || s.mode != Mode::Loopback || frames <= 0) {
        s.rendered.clear();
        return s.rendered;
    }
    s.rendered.resize(std::size_t(frames) * 2);
    s.renderSamples(s.device, s.rendered.data(), frames);
    s.lastMixMs = MonotonicClock::nowMs();
    return s.rendered;
}

std::optional<double> AudioDevice::lastMixMs() {
    const DeviceState& s = state();
    if (s.device == nullptr || s.mode != Mode::Loopback) return std::nullopt;
    return s.lastMixMs;
}

const std::vector<std::int16_t>& AudioDevice::renderLoopbackMs(double ms) {
    DeviceState& s = state();
    s.owedFrames += std::max(0.0, ms) * s.rate / 1000.0;
    const double whole = std::floor(s.owedFrames);
    s.owedFrames -= whole;
    return renderLoopback(int(whole));
}

unsigned AudioDevice::generation() { return state().generation; }

bool AudioDevice::hasSourceLatency() { return state().sourceLatency; }

bool AudioDevice::hasAudibleOutput() { return isOpen() && state().mode != Mode::Null; }

int AudioDevice::resampler() { return state().resampler; }

bool AudioDevice::hasDeviceClock() { return state().getInteger64 != nullptr; }

void AudioDevice::sampleClock() {
    DeviceState& s = state();
    if (s.getInteger64 != nullptr) readDeviceClock(s);
}

void AudioDevice::observeClock(double deviceClockMs, double nowMs) { state().deviceClock.observe(deviceClockMs, nowMs); }

void AudioDevice::setClockProbe(unsigned source) { state().clockProbe = source; }

void AudioDevice::forgetClockProbe(unsigned source) {
    if (state().clockProbe == source) state().clockProbe = 0;
}

const ClockFit& AudioDevice::deviceClock() { return state().deviceClock; }

double AudioDevice::outputLatencyMs() { return state().latencyMs; }

bool AudioDevice::reopenIfDisconnected() {
    DeviceState& s = state();
    if (s.device == nullptr) return false;
    bool connected = !s.disconnectSimulated;
    if (connected && s.disconnectable) {
        ALCint flag = ALC_TRUE;
        alcGetIntegerv(s.device, ALC_CONNECTED, 1, &flag);
        connected = flag != ALC_FALSE;
    }
    if (connected) return false;
    trace("audio: the output device was disconnected; sounds go on while another one opens");
    const Mode lost = s.mode;
    if (lost == Mode::Loopback) return open(Mode::Loopback);
    return open(Mode::Default) || open(Mode::Null);
}

void AudioDevice::simulateDisconnect() { state().disconnectSimulated = true; }

void AudioDevice::setAddedLatencyMs(double ms) { state().addedLatencyMs = ms; }

double AudioDevice::addedLatencyMs() { return state().addedLatencyMs; }
