// WebM encoding through libavcodec and libavformat: VP8 pictures drawn by the generator, with an
// optional Vorbis sound track, muxed in memory. Realtime encoder settings keep generation fast.
#pragma once

#include "PixelCanvas.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

struct VideoClip {
    int width = 64, height = 36;  // px
    int fps = 30;
    int frames = 30;
    std::function<PixelCanvas(int index)> draw;  // picture of frame `index`, width × height
    double toneHz = 0;      // > 0: a stereo sine tone over the whole clip
    double toneVolume = 0.5;
};

class WebmWriter {
public:
    // The whole .webm file; throws std::runtime_error when an encoder is missing or fails.
    static std::vector<uint8_t> encode(const VideoClip& clip);
};

// Frame-index pictures: the index in large blocks of colour that survive lossy coding, so a test can
// read back which frame of a clip is shown.
struct FrameIndexCode {
    static constexpr int bits = 8;  // indices 0..255
    static PixelCanvas draw(int index, int width, int height);
    // Reads the index from RGBA rows of a picture drawn by draw (after coding); -1 when unreadable.
    static int read(const uint8_t* rgba, int width, int height);
};

}  // namespace assetgen
