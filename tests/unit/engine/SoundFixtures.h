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

// The pages of an Ogg stream (offset and size of each), for tests that damage or rewrite them.
struct OggPage {
    std::size_t at, size;
};
inline std::vector<OggPage> oggPages(const std::vector<std::uint8_t>& bytes) {
    std::vector<OggPage> pages;
    for (std::size_t at = 0; at + 27 <= bytes.size();) {
        const std::size_t segments = bytes[at + 26];
        std::size_t size = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) size += bytes[at + 27 + i];
        pages.push_back({at, size});
        at += size;
    }
    return pages;
}

// Recomputes a page's checksum after its header was rewritten, so the decoder accepts it.
inline void resealPage(std::vector<std::uint8_t>& bytes, const OggPage& page) {
    for (int i = 22; i < 26; ++i) bytes[page.at + i] = 0;
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size; ++i) {
        crc ^= std::uint32_t(bytes[page.at + i]) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i) bytes[page.at + 22 + i] = std::uint8_t(crc >> (8 * i));
}

// Rewrites one page header field of `width` bytes at `offset` (little-endian) and reseals the page.
inline void setPageField(std::vector<std::uint8_t>& bytes, const OggPage& page, int offset, int width, std::uint64_t value) {
    for (int i = 0; i < width; ++i) bytes[page.at + offset + i] = std::uint8_t(value >> (8 * i));
    resealPage(bytes, page);
}

}  // namespace SoundFixtures
