// Stand-in of the background video's player until the video issue lands: the flags the pause menu
// reads and the two calls it makes; nothing is decoded.
#pragma once

class WebmHandler {
public:
    bool played = false;   // playback has started
    bool paused = false;
    bool stopped = false;
    bool ended = false;

    // Playing: started and neither paused, stopped nor at its end.
    bool playing() const { return played && !paused && !stopped && !ended; }
    void pause() { paused = true; }
    void stop() { stopped = true; }
};
