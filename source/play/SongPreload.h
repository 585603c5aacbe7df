// What a song loads from its countdown on, decoded on loader threads before it: the screen's parts
// and its stage list their sounds and images during set-up, start() begins both loaders, and the
// countdown waits until ready(). Holding the loaders keeps their assets cached until release().
#pragma once

#include <memory>
#include <string>
#include <vector>

class FlxGraphic;
class ImagePreload;
class SoundPreload;

class SongPreload {
public:
    SongPreload();
    ~SongPreload();

    // Asset ids (Paths::sound, Paths::image, ...) needed once the countdown runs. Listed before
    // start(); one listed later is traced and left to load when first used.
    void addSound(const std::string& id);
    void addImage(const std::string& id);

    void start();  // the end of set-up: both loaders begin
    // Main thread, once a frame until it is true: caches what the loaders finished; true once both
    // are done (an id that cannot be loaded is traced and given up). Then each image also gets its
    // graphic, held like the loaders, so a picture first shown mid-song makes nothing new.
    bool ready();
    bool isReady() const { return ready_; }  // what ready() last said
    void release();  // the screen is leaving: what only it used may go at the switch

    const std::vector<std::string>& soundIds() const { return soundIds_; }
    const std::vector<std::string>& imageIds() const { return imageIds_; }

private:
    void add(std::vector<std::string>& ids, const std::string& id);

    std::vector<std::string> soundIds_;
    std::vector<std::string> imageIds_;
    std::unique_ptr<SoundPreload> sounds_;
    std::unique_ptr<ImagePreload> images_;
    std::vector<std::shared_ptr<FlxGraphic>> graphics_;
    bool ready_ = false;
};
