// Decoding a screen's images on a loader and caching (and uploading) them on the main thread.
#include "assets/ImagePreload.h"

#include <exception>

#include "assets/Assets.h"
#include "core/Trace.h"
#include "display/BitmapData.h"
#include "render/Texture.h"
#include "sys/Thread.h"

ImagePreload::ImagePreload(std::vector<std::string> ids) {
    std::vector<std::string> toDecode;
    for (auto& id : ids) {
        if (auto cached = Assets::cache.getBitmapData(id)) {
            held_.push_back(std::move(cached));
        } else if (!Assets::exists(id, AssetType::IMAGE)) {
            trace("no IMAGE asset with id " + id + " to preload");
        } else {
            toDecode.push_back(std::move(id));
        }
    }
    // A loader: headless runs on the manual clock wait for it before each frame, so they repeat exactly.
    worker_ = Thread::createLoader([this, toDecode = std::move(toDecode)] { decodeAll(toDecode); });
}

ImagePreload::~ImagePreload() {
    cancelled_ = true;
    worker_.reset();  // joins
}

void ImagePreload::decodeAll(const std::vector<std::string>& ids) {
    for (const auto& id : ids) {
        if (cancelled_) break;
        try {
            if (auto bitmap = BitmapData::fromFile(Assets::getPath(id)))  // traces why when it fails
                finished_.add({id, std::move(bitmap)});
        } catch (const std::exception& e) {
            trace("could not preload " + id + " (" + e.what() + "); it is left out");
        }
    }
    decoded_ = true;
}

bool ImagePreload::ready() {
    const bool done = decoded_.load();  // read first: everything handed over before it is then cached
    cacheFinished();
    return done;
}

void ImagePreload::wait() {
    if (worker_) worker_->join();
    ready();
}

void ImagePreload::cacheFinished() {
    while (auto item = finished_.pop(false)) {
        // Another path may have cached it meanwhile: keep the one already shown.
        auto bitmap = Assets::cache.getBitmapData(item->id);
        if (!bitmap) {
            bitmap = std::move(item->bitmap);
            Assets::cache.setBitmapData(item->id, bitmap);
        }
        bitmap->texture()->handle();  // the first upload happens now, not in the first frame that draws it
        held_.push_back(std::move(bitmap));
    }
}
