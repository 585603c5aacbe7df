// A working folder with the video files a song may play: assets/videos/ holding the placeholder
// (from the generated asset tree) and the generator's test clips, under a fresh temporary folder
// that becomes the working folder until the fixture goes (the game opens videos relative to it).
#pragma once

#include <filesystem>
#include <string>

#include "TestMedia.h"
#include "support/TestPaths.h"

class VideoFolder {
public:
    static constexpr const char* indexed = "assets/videos/frames.webm";  // TestMedia::indexedClip
    static constexpr const char* tone = "assets/videos/tone.webm";
    static constexpr const char* placeholder = "assets/videos/daWeirdVid/dontDelete.webm";

    VideoFolder() : previous_(std::filesystem::current_path()), root_(TestPaths::freshTempDir("videos")) {
        namespace fs = std::filesystem;
        fs::create_directories(root_ / "assets/videos/daWeirdVid");
        fs::copy_file(TestPaths::assetRoot() + placeholder, root_ / placeholder);
        fs::copy_file(TestPaths::media(assetgen::TestMedia::indexedClip), root_ / indexed);
        fs::copy_file(TestPaths::media(assetgen::TestMedia::toneClip), root_ / tone);
        fs::current_path(root_);
    }
    ~VideoFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    VideoFolder(const VideoFolder&) = delete;
    VideoFolder& operator=(const VideoFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
};
