// The video player stand-in: flags and a blank frame, no decoding.
#include "media/WebmHandler.h"

#include "display/BitmapData.h"

WebmPlayer::WebmPlayer(std::string path_)
    : path(std::move(path_)), bitmapData(std::make_shared<BitmapData>(frameWidth, frameHeight, false, 0xFF000000)) {}

void WebmPlayer::play() {
    playing = true;
    if (onPlay) onPlay();
}

void WebmPlayer::stop() {
    playing = false;
    if (onStop) onStop();
}

void WebmPlayer::restart() {
    playing = true;
    if (onRestart) onRestart();
}

void WebmPlayer::complete() {
    playing = false;
    if (onComplete) onComplete();
}

void WebmPlayer::load(const std::string& file) {
    path = file;
    playing = false;
}

void WebmHandler::source(const std::string& path) {
    if (!path.empty()) vidPath = path;
}

void WebmHandler::makePlayer() {
    webm = std::make_shared<WebmPlayer>(vidPath);
    webm->onPlay = [this] { played = true; };
    webm->onComplete = [this] { ended = true; };
    webm->onStop = [this] { stopped = true; };
    webm->onRestart = [this] {
        restarted = true;
        ended = stopped = false;
    };
    hide();
    initialized = true;
}

void WebmHandler::updatePlayer() {
    if (webm) webm->load(vidPath);
}

void WebmHandler::clearPause() { paused = false; }

void WebmHandler::show() {
    if (webm) webm->visible = true;
}

void WebmHandler::hide() {
    if (webm) webm->visible = false;
}

void WebmHandler::restart() {
    if (!initialized) return;
    webm->restart();
    played = true;
}

void WebmHandler::play() {
    if (initialized) webm->play();
}

void WebmHandler::pause() {
    if (webm) webm->pause();
    paused = true;
}

void WebmHandler::resume() {
    if (webm) webm->play();
    paused = false;
}

void WebmHandler::stop() {
    if (webm) webm->stop();
    else stopped = true;
}
