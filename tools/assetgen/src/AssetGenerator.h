// Turns a loaded description into the asset tree: one job per output (image, atlas, sound, chart set,
// song track...), run on a few threads, then the manifests.
#pragma once

#include "AssetDescription.h"
#include "AssetTree.h"
#include "PixelCanvas.h"
#include "TextPainter.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

class AssetGenerator {
public:
    AssetGenerator(const AssetDescription& description, AssetTree& tree);

    // Throws std::runtime_error with the failing entry named; writes the manifests on success.
    void run(unsigned threads);

private:
    struct Job {
        std::string name;
        std::function<void()> work;
    };
    void planFonts();
    void planTexts();
    void planImages();
    void planAtlases();
    void planSounds();
    void planMusic();
    void planSongs();
    void planVideos();
    static PixelCanvas drawPicture(const Json& entry, TextPainter& text, const std::string& path);
    static PixelCanvas drawCellSheet(const Json& entry, TextPainter& text);  // frames of equal size in reading order
    void add(const std::string& name, std::vector<std::string> paths, std::function<void()> work);

    const AssetDescription& description_;
    AssetTree& tree_;
    std::vector<Job> jobs_;
};

}  // namespace assetgen
