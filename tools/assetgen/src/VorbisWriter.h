// OGG Vorbis encoding with libvorbisenc: a mono buffer of the generator, or interleaved samples.
#pragma once

#include "SampleBuffer.h"

#include <cstdint>
#include <vector>

namespace assetgen {

class VorbisWriter {
public:
    // quality: libvorbisenc's VBR quality, -0.1 .. 1. Returns the whole OGG stream.
    static std::vector<uint8_t> encode(const SampleBuffer& buffer, float quality = 0.2f);
    // Interleaved samples in -1..1, `channels` per frame, at `rate` Hz.
    static std::vector<uint8_t> encode(const std::vector<float>& interleaved, int channels, int rate,
                                       float quality = 0.2f);
};

}  // namespace assetgen
