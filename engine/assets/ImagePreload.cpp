// How a screen's preloaded images are cached, decoded and uploaded.
#include "assets/ImagePreload.h"

#include "display/BitmapData.h"
#include "render/Texture.h"

std::shared_ptr<BitmapData> ImagePreload::cached(const std::string& id) { return Assets::cache.getBitmapData(id); }

void ImagePreload::store(const std::string& id, const std::shared_ptr<BitmapData>& bitmap) {
    Assets::cache.setBitmapData(id, bitmap);
}

// Nobody else holds the bitmap yet, so its texture (no GL object until the upload) and the
// premultiplied pixels are made here, on the loader.
std::shared_ptr<BitmapData> ImagePreload::decode(const std::string& path) {
    auto bitmap = BitmapData::fromFile(path);  // traces why when it fails
    if (bitmap) bitmap->texture()->prepareUpload();
    return bitmap;
}

std::size_t ImagePreload::arrivalBytes(const BitmapData& bitmap) {
    return static_cast<std::size_t>(bitmap.width()) * bitmap.height() * 4;
}

// The first upload happens now, not in the first frame that draws it.
void ImagePreload::arrived(BitmapData& bitmap) { bitmap.texture()->handle(); }
