// The first screen of every run: binds the save slot, sets up the players and settings, then
// decodes every song's audio (and, with `cacheImages`, the character images) on a few worker threads
// while it shows a fading logo, a progress text and a bar; then the title screen follows. The songs'
// audio stays cached (persistent) for the whole run, its samples going into the device when a song is
// first prepared or played; an item that cannot be loaded is traced and left out.
#pragma once

#include <atomic>
#include <cstddef>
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
    std::atomic<int> done{0};       // items loaded so far (written by the workers)
    std::atomic<bool> loaded{false};  // set by the last worker to finish, after the last item
    std::shared_ptr<FlxText> text;
    std::shared_ptr<FlxSprite> veskLogo;
    std::vector<std::string> images;  // character image file names
    std::vector<std::string> music;   // entries of the songs folder

    // Character graphics by file name without ".png"; persistent for the whole run.
    static inline std::map<std::string, std::shared_ptr<FlxGraphic>> bitmapData;

    void create() override;
    void update(double elapsed) override;
    void destroy() override;

    // A worker's body: decodes listed items until none is left and hands each over; the last
    // worker to run out sets `loaded`.
    void cache();

    // Workers decoding at once: a few, leaving a core to the main thread, never more than the jobs.
    static int workerCount(unsigned cores, std::size_t jobs);

private:
    // A decoded item on its way from the worker to the main thread's caches.
    struct LoadedItem {
        std::string key;  // image key, or the sound's asset id
        std::shared_ptr<BitmapData> bitmap;
        std::shared_ptr<Sound> sound;
    };

    // One file to decode: an image, or one track of a song folder. A folder counts as one item,
    // done once its last track is.
    struct Job {
        std::string image;    // a character image's file name, or ""
        std::string soundId;  // a track's asset id ("" for a folder without tracks)
        std::size_t folder = 0;  // index in `music` (tracks and empty folders)
    };

    void setUpDisplay();
    void listItems();
    void listJobs();
    void runJob(const Job& job);
    void loadItem(const std::string& what, const std::function<void()>& load);
    void registerLoadedItems();
    void showProgress();
    void joinWorkers();

    std::shared_ptr<FlxBar> bar_;
    LockedDeque<LoadedItem> handOver_;
    std::vector<Job> jobs_;
    std::atomic<std::size_t> nextJob_{0};
    std::unique_ptr<std::atomic<int>[]> tracksLeft_;  // per folder of `music`
    std::atomic<int> workersLeft_{0};
    std::vector<std::shared_ptr<Thread>> workers_;  // loaders: headless runs wait for them before each frame
    std::atomic<bool> cancelled_{false};
    bool titleRequested_ = false;
};
