// The background video's player object: it owns the engine's WebM player and its file input, and
// keeps the flags the song screen, the pause menu and scripts read. Streams open with sound off.
#pragma once

#include <memory>
#include <string>

class WebmIoFile;
class WebmPlayer;

class WebmHandler {
public:
    // Videos are opened from this folder of the working folder only (links resolved).
    static constexpr const char* videoFolder = "assets/videos/";

    WebmHandler();
    ~WebmHandler();

    std::string vidPath;               // the file to play; empty at first
    std::shared_ptr<WebmPlayer> webm;  // made by makePlayer
    std::shared_ptr<WebmIoFile> io;    // the input last opened for vidPath
    bool initialized = false;  // makePlayer has run
    bool ended = false;        // the video reached its end; never set back
    bool paused = false;       // changed by pause, resume and clearPause only
    bool played = false;       // playback was started
    bool stopped = false;      // stop was called

    void source(const std::string& path);  // an empty path is ignored
    // Makes the player for the current path with an ending listener (onEnd); hidden.
    void makePlayer();
    void updatePlayer();  // the player opens the current path again; no flag changes
    void clearPause();    // paused false; the player forgets a kept pause position
    void show();
    void hide();
    void restart();  // from the first picture; only once initialized
    void play();     // only once initialized
    void pause();
    void resume();
    void stop();     // only once initialized
    void onEnd();

    // Started and neither paused, stopped nor at its end.
    bool playing() const { return played && !paused && !stopped && !ended; }

private:
    void open();
};
