// The current background video player, shared by the song screen, the pause menu and scripts.
#pragma once

#include <memory>

#include "media/WebmHandler.h"

class GlobalVideo {
public:
    static inline bool isWebm = false;  // the current player is a WebM one

    // Makes `handler` the current player.
    static void setWebm(std::shared_ptr<WebmHandler> handler) {
        webm_ = std::move(handler);
        isWebm = true;
    }
    // The current player, or null.
    static std::shared_ptr<WebmHandler> get() { return isWebm ? webm_ : nullptr; }
    // No current player any more (the song that started it has let it go).
    static void clear() {
        webm_ = nullptr;
        isWebm = false;
    }

private:
    static inline std::shared_ptr<WebmHandler> webm_;
};
