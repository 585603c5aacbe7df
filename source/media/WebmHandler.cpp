// The background video's player object over the engine's WebM player.
#include "media/WebmHandler.h"

#include "core/Trace.h"
#include "flash/DisplayEvent.h"
#include "video/WebmIoFile.h"
#include "video/WebmPlayer.h"

// Drives one WebM player and records what was asked of it in plain flags. makePlayer has to run
// first: it creates the player, opens vidPath and sets initialized last. A later source call
// changes the path alone, and updatePlayer then opens it.
WebmHandler::WebmHandler() = default;
WebmHandler::~WebmHandler() = default;

void WebmHandler::source(const std::string& path) {
    if (!path.empty()) vidPath = path;
}

void WebmHandler::open() {
    io = std::make_shared<WebmIoFile>(vidPath, videoFolder);
    webm->openStream(*io, false);
}

void WebmHandler::makePlayer() {
    webm = std::make_shared<WebmPlayer>();
    open();
    webm->addEventListener<DisplayEvent>(DisplayEvent::COMPLETE, [this](const DisplayEvent&) { onEnd(); });
    hide();
    initialized = true;
}

void WebmHandler::updatePlayer() {
    if (webm) open();
}

void WebmHandler::clearPause() {
    paused = false;
    if (webm) webm->removePause();
}

void WebmHandler::show() {
    if (webm) webm->visible = true;
}

void WebmHandler::hide() {
    if (webm) webm->visible = false;
}

void WebmHandler::restart() {
    // initialized implies that webm is set, so the calls guarded by it need no null check.
    if (!initialized) return;
    webm->restart();
    played = true;
    // paused and ended keep their values, and playing() still depends on both.
    stopped = false;
}

void WebmHandler::play() {
    if (!initialized) return;
    webm->changePlaying(true);
    played = true;
}

void WebmHandler::pause() {
    if (webm) webm->changePlaying(false);
    // Recorded even when there is no player yet.
    paused = true;
}

void WebmHandler::resume() {
    if (webm) webm->changePlaying(true);
    paused = false;
}

void WebmHandler::stop() {
    if (!initialized) return;
    webm->stop();
    stopped = true;
}

void WebmHandler::onEnd() {
    trace("IT ENDED!");
    ended = true;
}
