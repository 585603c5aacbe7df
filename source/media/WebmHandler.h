// Stand-in of the background video's player until a video decoder is linked: it keeps the flags,
// the path and the player object the song screen, the pause menu and scripts drive, but decodes
// nothing (its frame stays blank). Tests end a video with webm->complete().
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "flash/DisplayObject.h"

class BitmapData;

// The player made for one path: a display object whose bitmap holds the current frame, with the
// events the handler listens to.
class WebmPlayer : public DisplayObject {
public:
    static constexpr int frameWidth = 640;  // px of the blank frame
    static constexpr int frameHeight = 360;

    explicit WebmPlayer(std::string path);

    std::string path;
    const std::shared_ptr<BitmapData> bitmapData;  // the same bitmap for every file it plays
    bool playing = false;

    std::function<void()> onPlay, onComplete, onStop, onRestart;

    void play();
    void pause() { playing = false; }
    void stop();
    void restart();
    void complete();  // the video reached its end
    void load(const std::string& file);  // stopped, at the start of another file
};

class WebmHandler {
public:
    // The decoding kit's frame-skip limit (frames it may drop to catch up); the song screen sets 90.
    static inline int SKIP_STEP_LIMIT = 0;

    std::string vidPath;               // the file to play; empty at first
    std::shared_ptr<WebmPlayer> webm;  // made by makePlayer
    bool initialized = false;
    bool played = false;     // playback has started
    bool paused = false;
    bool stopped = false;
    bool restarted = false;
    bool ended = false;      // the video reached its end

    void source(const std::string& path);  // an empty path is ignored
    // Makes the player for the current path, hooks its events to the flags, hides it.
    void makePlayer();
    void updatePlayer();  // the player reloads itself from the current path
    void clearPause();
    void show();
    void hide();
    void restart();  // only once initialized
    void play();     // only once initialized
    void pause();
    void resume();
    void stop();

    // Started and neither paused, stopped nor at its end.
    bool playing() const { return played && !paused && !stopped && !ended; }
};
