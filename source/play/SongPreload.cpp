// The song's sound and image loaders, started at the end of set-up.
#include "play/SongPreload.h"

#include <algorithm>

#include "assets/Assets.h"
#include "assets/ImagePreload.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxGraphic.h"
#include "sound/SoundPreload.h"

SongPreload::SongPreload() = default;
SongPreload::~SongPreload() = default;

void SongPreload::addSound(const std::string& id) { add(soundIds_, id); }
void SongPreload::addImage(const std::string& id) { add(imageIds_, id); }

void SongPreload::add(std::vector<std::string>& ids, const std::string& id) {
    if (sounds_ || images_) {
        trace(id + " was listed after the song's loaders started: it loads when first used");
        return;
    }
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

void SongPreload::start() {
    if (sounds_ || images_) return;
    sounds_ = std::make_unique<SoundPreload>(soundIds_);
    images_ = std::make_unique<ImagePreload>(imageIds_);
}

bool SongPreload::ready() {
    if (ready_) return true;
    if (!sounds_ || !images_) return false;
    const bool soundsReady = sounds_->ready();  // both every frame: each caches what it finished
    const bool imagesReady = images_->ready();
    if (!soundsReady || !imagesReady) return false;
    for (const auto& id : imageIds_)  // a given-up id stays given up: nothing is decoded here
        if (Assets::cache.hasBitmapData(id)) graphics_.push_back(FlxG::bitmap.add(id));
    ready_ = true;
    return true;
}

void SongPreload::release() {
    graphics_.clear();
    sounds_.reset();
    images_.reset();
}
