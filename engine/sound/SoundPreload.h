// A screen's sounds decoded on a loader before it plays them (see AssetPreload); once all are cached,
// every one it names (cached ones too) goes into the device, so nothing is uploaded mid-song.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/AssetPreload.h"

class Sound;

class SoundPreload : public AssetPreload<SoundPreload, Sound> {
public:
    using AssetPreload::AssetPreload;

private:
    friend AssetPreload;
    static constexpr AssetType type = AssetType::SOUND;
    static std::shared_ptr<Sound> cached(const std::string& id);
    static void store(const std::string& id, const std::shared_ptr<Sound>& sound);
    static std::shared_ptr<Sound> decode(const std::string& path);
    static void arrived(Sound&) {}
    static void finished(const std::vector<std::shared_ptr<Sound>>& sounds);
};
