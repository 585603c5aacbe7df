// Mono float audio at 44.1 kHz and the synthesis primitives every sound, song and music track is built from.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace assetgen {

enum class Wave { Sine, Square, Saw, Triangle };
Wave waveNamed(const std::string& name);  // "sine", "square", "saw", "triangle"; throws otherwise

struct Tone {
    double startS = 0, lengthS = 0.2;    // when, and how long including the release
    double frequency = 440, frequencyEnd = 0;  // Hz; an end of 0 keeps the pitch
    Wave wave = Wave::Sine;
    double volume = 0.5;
    double attackS = 0.005, releaseS = 0.05;
    double decayS = 0;      // > 0: exponential fade with this time constant
    double cutoffHz = 0;    // > 0: one-pole low-pass, softens square and saw
    double vibratoHz = 0, vibratoCents = 0;  // starts after the attack
};

struct Noise {
    double startS = 0, lengthS = 0.1;
    double volume = 0.3;
    double decayS = 0.05;
    double cutoffHz = 0;    // > 0: low-pass; < 0: high-pass at -cutoffHz
    unsigned seed = 1;
};

class SampleBuffer {
public:
    static constexpr int rate = 44100;

    explicit SampleBuffer(double lengthS);

    size_t size() const { return samples_.size(); }
    const std::vector<float>& samples() const { return samples_; }
    static size_t sampleAt(double timeS);  // nearest sample index of a time

    void add(const Tone& tone);
    void add(const Noise& noise);
    // Scales so that the loudest sample is peak (no change for silence).
    void normalize(double peak);

private:
    std::vector<float> samples_;
};

}  // namespace assetgen
