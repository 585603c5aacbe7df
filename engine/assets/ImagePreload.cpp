// How a screen's preloaded images are cached, decoded and uploaded.
#include "assets/ImagePreload.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "display/BitmapData.h"
#include "render/Texture.h"

namespace {
std::vector<std::string> largestFileFirst(std::vector<std::string> ids) {
    std::vector<std::pair<std::uintmax_t, std::string>> sized;
    for (auto& id : ids) {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(Assets::getPath(id), error);
        sized.emplace_back(error ? 0 : bytes, std::move(id));
    }
    std::stable_sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> ordered;
    for (auto& entry : sized) ordered.push_back(std::move(entry.second));
    return ordered;
}
}  // namespace

ImagePreload::ImagePreload(std::vector<std::string> ids) : AssetPreload(largestFileFirst(std::move(ids))) {}

std::shared_ptr<BitmapData> ImagePreload::cached(const std::string& id) { return Assets::cache.getBitmapData(id); }

void ImagePreload::store(const std::string& id, const std::shared_ptr<BitmapData>& bitmap) {
    Assets::cache.setBitmapData(id, bitmap);
}

// Nobody else holds the bitmap yet, so its texture is made here, on the loader: uploaded on the
// loaders' context where there is one, else premultiplied for the main thread's upload.
std::shared_ptr<BitmapData> ImagePreload::decode(const std::string& path) {
    auto bitmap = BitmapData::fromFile(path);  // traces why when it fails
    if (!bitmap) return bitmap;
    const auto texture = bitmap->texture();
    texture->prepareUpload();
    texture->uploadOffMainThread();
    return bitmap;
}

// The upload happens now, in bands within the budget, not in the first frame that draws it.
std::size_t ImagePreload::arrivePart(BitmapData& bitmap, std::size_t budgetBytes) {
    return bitmap.texture()->uploadSome(budgetBytes);
}

bool ImagePreload::arriving(BitmapData& bitmap) { return bitmap.texture()->uploadPending(); }
