// OGG Vorbis encoding of a mono buffer with libvorbisenc.
#pragma once

#include "SampleBuffer.h"

#include <cstdint>
#include <vector>

namespace assetgen {

class VorbisWriter {
public:
    // quality: libvorbisenc's VBR quality, -0.1 .. 1. Returns the whole OGG stream.
    static std::vector<uint8_t> encode(const SampleBuffer& buffer, float quality = 0.2f);
};

}  // namespace assetgen
