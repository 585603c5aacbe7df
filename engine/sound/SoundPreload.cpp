// Decoding a screen's sounds on a worker and caching them on the main thread.
#include "sound/SoundPreload.h"

#include <exception>

#include "assets/Assets.h"
#include "core/Trace.h"
#include "sound/Sound.h"
#include "sys/Thread.h"

SoundPreload::SoundPreload(std::vector<std::string> ids) {
    std::vector<std::string> toDecode;
    for (auto& id : ids) {
        if (auto cached = Assets::cache.getSound(id)) {
            held_.push_back(std::move(cached));
        } else if (!Assets::exists(id, AssetType::SOUND)) {
            trace("no SOUND asset with id " + id + " to preload");
        } else {
            toDecode.push_back(std::move(id));
        }
    }
    // A loader: headless runs on the manual clock wait for it before each frame, so they repeat exactly.
    worker_ = Thread::createLoader([this, toDecode = std::move(toDecode)] { decodeAll(toDecode); });
}

SoundPreload::~SoundPreload() {
    cancelled_ = true;
    worker_.reset();  // joins
}

void SoundPreload::decodeAll(const std::vector<std::string>& ids) {
    for (const auto& id : ids) {
        if (cancelled_) break;
        try {
            auto sound = Sound::fromFile(Assets::getPath(id));  // traces why when it fails
            if (!sound->empty()) finished_.add({id, std::move(sound)});
        } catch (const std::exception& e) {
            trace("could not preload " + id + " (" + e.what() + "); it is left out");
        }
    }
    decoded_ = true;
}

bool SoundPreload::ready() {
    const bool done = decoded_.load();  // read first: everything handed over before it is then cached
    cacheFinished();
    if (done && !uploaded_) {
        uploaded_ = true;
        for (const auto& sound : held_) sound->upload();
        Sound::returnFreedMemory();
    }
    return done;
}

void SoundPreload::wait() {
    if (worker_) worker_->join();
    ready();
}

void SoundPreload::cacheFinished() {
    while (auto item = finished_.pop(false)) {
        if (auto cached = Assets::cache.getSound(item->id)) {  // loaded meanwhile by someone else
            held_.push_back(std::move(cached));
            continue;
        }
        Assets::cache.setSound(item->id, item->sound);
        held_.push_back(std::move(item->sound));
    }
}
