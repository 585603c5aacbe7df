// Sound fixtures made in memory: tones, white noise, and OGG Vorbis bytes encoded with libvorbisenc.
#pragma once

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace SoundFixtures {

inline void appendPages(ogg_stream_state& stream, std::vector<std::uint8_t>& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
}

// Interleaved 16-bit PCM -> OGG Vorbis bytes (quality 0.4).
inline std::vector<std::uint8_t> encode(const std::vector<std::int16_t>& pcm, int channels, int rate) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) std::abort();
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);

    std::vector<std::uint8_t> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    appendPages(stream, out, true);

    const std::size_t frames = pcm.size() / channels;
    const std::size_t chunk = 4096;
    for (std::size_t start = 0;; start += chunk) {
        const std::size_t n = start < frames ? std::min(chunk, frames - start) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (std::size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = pcm[(start + i) * channels + c] / 32768.0f;
        }
        vorbis_analysis_wrote(&dsp, int(n));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                appendPages(stream, out, false);
            }
        }
        if (n == 0) break;
    }
    appendPages(stream, out, true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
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
