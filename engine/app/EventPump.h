// Takes SDL's pending events into a queue of our own, each stamped with the monotonic moment it
// happened. The frame loop pumps in slices of at most 1 ms while it waits for the next frame, so an
// event is stamped within half a millisecond of its arrival; on X11 a key event carries the
// server's own time, mapped onto the monotonic clock, so a press during a busy frame keeps its time.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "app/WindowSystemClock.h"

class EventPump {
public:
    struct Stamped {
        SDL_Event event;
        double timestampMs;  // MonotonicClock
    };

    // Starts reading the window system's event times when the video driver offers them (X11).
    void start();
    void stop();
    // Moves SDL's pending events into the queue (main thread).
    void pump();
    // The queued events in arrival order, emptying the queue.
    std::vector<Stamped> take();

private:
    // The server time of an X event with one (keys, buttons, motion, property changes).
    static bool serverTime(const SDL_Event& event, std::uint32_t& serverMs, bool& isKey);

    std::vector<Stamped> queue_;
    WindowSystemClock serverClock_;
    bool readServerTimes_ = false;
    double lastPumpMs_ = -1;
};
