// The first screen of every run: binds the save slot, sets up the players and settings, then
// decodes every song's audio (and, with `cacheImages`, the character images) on one worker thread
// while it shows a fading logo, a progress text and a bar; then the title screen follows. The songs'
// audio stays cached (persistent) for the whole run, its samples going into the device when a song is
// first prepared or played; an item that cannot be loaded is traced and left out.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/MusicBeatState.h"
#include "sys/LockedDeque.h"
#include "sys/Thread.h"

class BitmapData;
class FlxBar;
class FlxGraphic;
class FlxSprite;
class FlxText;
class Sound;

class Caching : public MusicBeatState {
public:
    using MusicBeatState::MusicBeatState;
    ~Caching() override;

    int toBeDone = 0;               // items to load: images plus song folders
    std::atomic<int> done{0};       // items loaded so far (written by the worker)
    std::atomic<bool> loaded{false};  // set by the worker after the last item
    std::shared_ptr<FlxText> text;
    std::shared_ptr<FlxSprite> veskLogo;
    std::vector<std::string> images;  // character image file names
    std::vector<std::string> music;   // entries of the songs folder

    // Character graphics by file name without ".png"; persistent for the whole run.
    static inline std::map<std::string, std::shared_ptr<FlxGraphic>> bitmapData;

    void create() override;
    void update(double elapsed) override;
    void destroy() override;

    // The worker's body: decodes every listed item and hands it over.
    void cache();

private:
    // A decoded item on its way from the worker to the main thread's caches.
    struct LoadedItem {
        std::string key;  // image key, or the sound's asset id
        std::shared_ptr<BitmapData> bitmap;
        std::shared_ptr<Sound> sound;
    };

    void setUpDisplay();
    void listItems();
    void loadItem(const std::string& what, const std::function<void()>& load);
    void registerLoadedItems();
    void showProgress();
    void joinWorker();

    std::shared_ptr<FlxBar> bar_;
    LockedDeque<LoadedItem> handOver_;
    std::shared_ptr<Thread> worker_;  // a loader: headless runs wait for it before each frame
    std::atomic<bool> cancelled_{false};
    bool titleRequested_ = false;
};
