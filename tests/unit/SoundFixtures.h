// Sound fixtures made in memory: tones, white noise, and OGG Vorbis bytes.
#pragma once

#include "VorbisWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace SoundFixtures {

// Interleaved 16-bit PCM -> OGG Vorbis bytes (quality 0.4), through the asset generator's encoder.
inline std::vector<std::uint8_t> encode(const std::vector<std::int16_t>& pcm, int channels, int rate) {
    std::vector<float> samples(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) samples[i] = pcm[i] / 32768.0f;
    return assetgen::VorbisWriter::encode(samples, channels, rate, 0.4f);
}

// A sine tone of `ms` milliseconds at `hz`, amplitude `peak` (of 32767), on every channel.
inline std::vector<std::int16_t> tone(int ms, int channels, int rate, double hz = 440.0, double peak = 12000.0) {
    const std::size_t frames = std::size_t(rate) * ms / 1000;
    std::vector<std::int16_t> pcm(frames * channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v = std::int16_t(std::lround(peak * std::sin(2.0 * M_PI * hz * double(i) / rate)));
        for (int c = 0; c < channels; ++c) pcm[i * channels + c] = v;
    }
    return pcm;
}

// Deterministic white noise of `ms` milliseconds (mono) within ±peak. It lines up with itself at one
// lag only, and it does not compress, so an encoded stream has many pages.
inline std::vector<std::int16_t> noise(int ms, int rate, int peak = 10000) {
    std::vector<std::int16_t> pcm(std::size_t(rate) * ms / 1000);
    std::uint32_t state = 12345;
    for (auto& sample : pcm) {
        state = state * 1664525u + 1013904223u;
        sample = std::int16_t(int(state >> 16) % (2 * peak + 1) - peak);
    }
    return pcm;
}

}  // namespace SoundFixtures
