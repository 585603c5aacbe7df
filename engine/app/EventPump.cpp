// Pumping and stamping SDL events; X11 event times through the window-system clock.
#include "app/EventPump.h"

#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cstring>

#include "core/MonotonicClock.h"

namespace {
constexpr int batch = 64;
}

void EventPump::start() {
    const char* driver = SDL_GetCurrentVideoDriver();
    readServerTimes_ = driver && std::strcmp(driver, "x11") == 0;
    SDL_EventState(SDL_SYSWMEVENT, readServerTimes_ ? SDL_ENABLE : SDL_DISABLE);
    serverClock_.reset();
    queue_.clear();
    lastPumpMs_ = -1;
}

void EventPump::stop() {
    if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    readServerTimes_ = false;
    queue_.clear();
}

bool EventPump::serverTime(const SDL_Event& event, std::uint32_t& serverMs, bool& isKey) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    isKey = x.type == KeyPress || x.type == KeyRelease;
    switch (x.type) {
        case KeyPress:
        case KeyRelease: serverMs = static_cast<std::uint32_t>(x.xkey.time); return true;
        case ButtonPress:
        case ButtonRelease: serverMs = static_cast<std::uint32_t>(x.xbutton.time); return true;
        case MotionNotify: serverMs = static_cast<std::uint32_t>(x.xmotion.time); return true;
        case PropertyNotify: serverMs = static_cast<std::uint32_t>(x.xproperty.time); return true;
        default: return false;
    }
#else
    (void)event, (void)serverMs, (void)isKey;
    return false;
#endif
}

void EventPump::pump() {
    SDL_PumpEvents();
    const double now = MonotonicClock::nowMs();
    // Everything pumped now arrived since the last pump: stamp it half-way into the last
    // millisecond (the slice), or at once after a longer gap, which nothing can narrow down.
    const double sinceLast = lastPumpMs_ < 0 ? 0 : now - lastPumpMs_;
    const double arrivedMs = now - std::min(sinceLast, 1.0) / 2;
    lastPumpMs_ = now;
    // An X server on this machine stamps with CLOCK_MONOTONIC; the envelope checks that it does.
    if (readServerTimes_)
        serverClock_.setSystemOffset(MonotonicClock::isManual() ? std::nullopt
                                                                : std::optional(MonotonicClock::systemMonotonicZeroMs()));
    // The server time of the X key event just read: SDL queues its key event right after it.
    std::optional<double> keyTime;
    SDL_Event events[batch];
    int count;
    while ((count = SDL_PeepEvents(events, batch, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
        for (int i = 0; i < count; ++i) {
            const SDL_Event& e = events[i];
            std::uint32_t serverMs = 0;
            bool isKey = false;
            if (e.type == SDL_SYSWMEVENT) {
                keyTime.reset();
                if (serverTime(e, serverMs, isKey)) {
                    serverClock_.observe(serverMs, now);
                    if (isKey) keyTime = serverClock_.toMonotonic(serverMs, now);
                }
                continue;  // read here only
            }
            double stamp = arrivedMs;
            if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && keyTime) {
                stamp = *keyTime;
                keyTime.reset();
            }
            queue_.push_back({e, stamp});
        }
    }
}

std::vector<EventPump::Stamped> EventPump::take() {
    std::vector<Stamped> events;
    events.swap(queue_);
    return events;
}
