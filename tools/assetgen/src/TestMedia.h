// The clips the tests and the benchmark decode, written outside the asset tree (nothing ships them).
#pragma once

#include <string>

namespace assetgen {

struct TestMedia {
    static constexpr const char* indexedClip = "frames-720p30.webm";  // 1280×720, 30 fps, 6 s, FrameIndexCode
    static constexpr int indexedWidth = 1280, indexedHeight = 720, indexedFps = 30, indexedFrames = 180;
    static constexpr const char* toneClip = "tone.webm";  // 160×90, 10 fps, 1 s, 440 Hz stereo tone
    static constexpr double toneHz = 440;

    // Writes both clips into folder (made when missing); throws std::runtime_error on failure.
    static void write(const std::string& folder);
};

}  // namespace assetgen
