// A screen's sounds decoded on a loader before it plays them (see AssetPreload); the loader also puts
// every one it names (cached ones too) into the device, so nothing is uploaded mid-song and the main
// thread copies no samples.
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
    static void prepare(Sound& sound);
    static std::size_t arrivalBytes(const Sound&) { return 0; }
    static constexpr std::size_t arrivalBytesPerFrame = SIZE_MAX;  // arriving costs nothing
    static void arrived(Sound&) {}
    static void finished(const std::vector<std::shared_ptr<Sound>>&) {}
};
