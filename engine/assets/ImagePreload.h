// Decodes the images a screen needs on a loader thread, so nothing is decoded or uploaded for the
// first time on the main thread while a song plays: the gameplay screen starts one (with its
// SoundPreload twin) before its countdown and waits until both are ready. Finished images enter
// Assets::cache and get their texture on the main thread; the handle holds them, so they count as
// used (a switch keeps them) until it is dropped.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "sys/LockedDeque.h"

class BitmapData;
class Thread;

class ImagePreload {
public:
    // Starts at once. Ids not listed as images and images that cannot be decoded are traced and
    // given up; the loader catches per id.
    explicit ImagePreload(std::vector<std::string> ids);
    ~ImagePreload();  // the loader stops after the image it is decoding
    ImagePreload(const ImagePreload&) = delete;
    ImagePreload& operator=(const ImagePreload&) = delete;

    // Main thread, once per frame: caches and uploads what has finished; true once every id is
    // cached or given up.
    bool ready();
    // Main thread: waits until ready() would be true and caches everything.
    void wait();

private:
    struct Decoded {
        std::string id;
        std::shared_ptr<BitmapData> bitmap;
    };
    void decodeAll(const std::vector<std::string>& ids);
    void cacheFinished();

    LockedDeque<Decoded> finished_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> decoded_{false};  // the loader has handed over its last image
    std::vector<std::shared_ptr<BitmapData>> held_;
    std::shared_ptr<Thread> worker_;
};
