// A screen's images decoded (and premultiplied) on a loader before it needs them (see AssetPreload),
// largest first. The loader uploads each one too, on the window's sharing context; where there is
// none, each gets its texture on the main thread as it is cached (a few MiB of textures a frame
// while the loader decodes, a picture larger than that in bands of rows over several frames, what
// is left at once when hurried). Either way the first frame that draws it uploads nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/AssetPreload.h"

class BitmapData;

class ImagePreload : public AssetPreload<ImagePreload, BitmapData> {
public:
    // The largest files are decoded first: what the loader hands over last, uploaded in the frame
    // that finds it done, is then small.
    explicit ImagePreload(std::vector<std::string> ids);

private:
    friend AssetPreload;
    static constexpr AssetType type = AssetType::IMAGE;
    static std::shared_ptr<BitmapData> cached(const std::string& id);
    static void store(const std::string& id, const std::shared_ptr<BitmapData>& bitmap);
    static std::shared_ptr<BitmapData> decode(const std::string& path);
    static void prepare(BitmapData&) {}
    static constexpr std::size_t arrivalBytesPerFrame = 4u << 20;  // a 1024 px square a frame
    static std::size_t arrivePart(BitmapData& bitmap, std::size_t budgetBytes);
    static bool arriving(BitmapData& bitmap);
    static void finished(const std::vector<std::shared_ptr<BitmapData>>&) {}
};
