// Stand-in until the video issue lands: the current background video player (PlayState::webmHandler).
#pragma once

#include <memory>

#include "PlayState.h"
#include "WebmHandler.h"

class GlobalVideo {
public:
    static std::shared_ptr<WebmHandler> get() { return PlayState::webmHandler; }
};
