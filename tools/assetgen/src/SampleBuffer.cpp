// Naive oscillators through a one-pole filter: cheap, and clean enough for placeholder audio.
#include "SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {

// Each add() overload mixes one sound into samples_: it turns start and length into sample
// indices, cuts the count at the end of the buffer, runs its source through the one-pole filter
// and the envelope, and sums the result onto what is already there. Overlapping sounds can
// therefore rise above 1.0. normalize() rescales the whole buffer by its loudest sample, so it
// belongs after the last add().
constexpr double pi = 3.14159265358979323846;

// The lower of the two ramps wins, so a short tone whose attack and release overlap peaks below 1.
// With length 0.1, attack 0.08 and release 0.05, t = 0.06 gives min(0.75, 0.8) = 0.75. The decay
// then multiplies that level.
double envelope(double t, double length, double attack, double release, double decay) {
    double level = 1;
    if (attack > 0 && t < attack) level = t / attack;
    if (release > 0 && t > length - release) level = std::min(level, std::max(0.0, (length - t) / release));
    if (decay > 0) level *= std::exp(-t / decay);
    return level;
}

double oscillator(Wave wave, double phase) {  // phase in cycles, [0, 1)
    switch (wave) {
        case Wave::Sine: return std::sin(2 * pi * phase);
        case Wave::Square: return phase < 0.5 ? 0.7 : -0.7;
        case Wave::Saw: return 2 * phase - 1;
        case Wave::Triangle: return 1 - 4 * std::abs(phase - 0.5);
    }
    return 0;
}

// Share of the distance to the input that the filter covers per sample: about 0.51 at 5000 Hz,
// about 0.08 at 600 Hz.
double onePoleFactor(double cutoffHz) { return 1 - std::exp(-2 * pi * cutoffHz / SampleBuffer::rate); }

}  // namespace

Wave waveNamed(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "triangle") return Wave::Triangle;
    throw std::runtime_error("unknown wave \"" + name + "\"");
}

SampleBuffer::SampleBuffer(double lengthS) : samples_(sampleAt(std::max(lengthS, 0.0)), 0.0f) {}

size_t SampleBuffer::sampleAt(double timeS) { return static_cast<size_t>(std::llround(std::max(timeS, 0.0) * rate)); }

void SampleBuffer::add(const Tone& tone) {
    const size_t first = sampleAt(tone.startS);
    // A start past the end gives a count of 0; the plain subtraction would wrap around in size_t.
    const size_t count = std::min(sampleAt(tone.lengthS), samples_.size() > first ? samples_.size() - first : 0);
    const double endFrequency = tone.frequencyEnd > 0 ? tone.frequencyEnd : tone.frequency;
    const double filter = tone.cutoffHz > 0 ? onePoleFactor(tone.cutoffHz) : 1;
    // The glide spans the full tone length, not the clipped count, so a tone cut off by the buffer
    // keeps its pitch curve. The minimum of 1 avoids a division by zero.
    const size_t sweepSamples = std::max<size_t>(sampleAt(tone.lengthS), 1);
    // A constant ratio per sample makes the glide even in pitch: 140 to 42 Hz passes about 77 Hz
    // halfway.
    const double sweep = std::pow(endFrequency / tone.frequency, 1.0 / static_cast<double>(sweepSamples));
    double phase = 0, filtered = 0, sweptFrequency = tone.frequency;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double frequency = sweptFrequency;
        sweptFrequency *= sweep;
        if (tone.vibratoCents > 0 && t > tone.attackS)
            frequency *= std::pow(2.0, tone.vibratoCents / 1200 * std::sin(2 * pi * tone.vibratoHz * (t - tone.attackS)));
        // Summing the phase keeps the wave continuous while the frequency changes.
        phase += frequency / rate;
        phase -= std::floor(phase);
        filtered += filter * (oscillator(tone.wave, phase) - filtered);
        samples_[first + i] += static_cast<float>(
            filtered * tone.volume * envelope(t, tone.lengthS, tone.attackS, tone.releaseS, tone.decayS));
    }
}

void SampleBuffer::add(const Noise& noise) {
    const size_t first = sampleAt(noise.startS);
    const size_t count = std::min(sampleAt(noise.lengthS), samples_.size() > first ? samples_.size() - first : 0);
    const double filter = noise.cutoffHz != 0 ? onePoleFactor(std::abs(noise.cutoffHz)) : 1;
    // The + 1 gives seed 0 a nonzero state; xorshift would stay at 0 forever.
    uint32_t state = noise.seed * 2654435761u + 1;
    double low = 0;
    for (size_t i = 0; i < count; ++i) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        const double white = static_cast<double>(state) / 4294967296.0 * 2 - 1;
        low += filter * (white - low);
        // The high-pass is what the low-pass leaves over.
        const double value = noise.cutoffHz < 0 ? white - low : low;
        const double t = static_cast<double>(i) / rate;
        samples_[first + i] += static_cast<float>(value * noise.volume * envelope(t, noise.lengthS, 0.001, 0.005, noise.decayS));
    }
}

void SampleBuffer::normalize(double peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0) return;
    const float factor = static_cast<float>(peak / loudest);
    for (float& s : samples_) s *= factor;
}

}  // namespace assetgen
