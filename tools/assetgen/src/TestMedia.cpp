// Encodes the test clips.
#include "TestMedia.h"

#include "WebmWriter.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace assetgen {

namespace {
// Replaces an existing file. The single check after the write also catches a failed open, since
// both leave the stream in a failed state.
void save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}
}  // namespace

void TestMedia::write(const std::string& folder) {
    // Comes before any save, because opening an output stream does not create missing directories.
    std::filesystem::create_directories(folder);
    VideoClip indexed;
    indexed.width = indexedWidth;
    indexed.height = indexedHeight;
    indexed.fps = indexedFps;
    indexed.frames = indexedFrames;
    // Each frame is drawn from its index alone, so a decoded frame can be matched with its number.
    indexed.draw = [](int i) { return FrameIndexCode::draw(i, indexedWidth, indexedHeight); };

    VideoClip tone;
    tone.width = 160;
    tone.height = 90;
    tone.fps = 10;
    tone.frames = 10;
    tone.draw = [](int i) { return FrameIndexCode::draw(i, 160, 90); };
    // Only this clip sets a tone; the indexed one keeps the default of VideoClip.
    tone.toneHz = toneHz;

    std::thread second([&] { save(std::filesystem::path(folder) / toneClip, WebmWriter::encode(tone)); });
    save(std::filesystem::path(folder) / indexedClip, WebmWriter::encode(indexed));
    second.join();
}

}  // namespace assetgen
