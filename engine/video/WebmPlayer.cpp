// Video pacing, playback controls and the frame hand-off into the player's bitmap.
#include "video/WebmPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/MonotonicClock.h"
#include "core/Trace.h"
#include "display/BitmapData.h"
#include "flash/DisplayEvent.h"
#include "sound/AudioDevice.h"
#include "sound/FlxSound.h"
#include "sound/Sound.h"
#include "video/VideoStream.h"
#include "video/WebmIoFile.h"

namespace {
// Never destroyed: a player held by a static (the current video) may outlive it at exit.
std::vector<WebmPlayer*>& players() {
    static auto* list = new std::vector<WebmPlayer*>;
    return *list;
}
}  // namespace

WebmPlayer::WebmPlayer() : bitmapData(std::make_shared<BitmapData>(0, 0, false, 0xFF000000)) {
    players().push_back(this);
}

WebmPlayer::~WebmPlayer() {
    if (sound_) sound_->destroy();
    std::erase(players(), this);
}

// The old sound and playback state go first, so a failed open leaves nothing of the previous
// stream behind.
void WebmPlayer::openStream(const WebmIoFile& io, bool soundOn) {
    if (sound_) sound_->destroy();
    sound_ = nullptr;
    playing_ = atEnd_ = keptPause_ = false;
    positionMs_ = 0;
    frameIndex_ = -1;
    stream_ = VideoStream::open(io);
    if (!stream_) {
        bitmapData = std::make_shared<BitmapData>(0, 0, false, 0xFF000000);
        return;
    }
    bitmapData = std::make_shared<BitmapData>(stream_->width(), stream_->height(), false, 0xFF000000);
    if (soundOn) {
        const int rate = AudioDevice::isOpen() ? AudioDevice::sampleRate() : AudioDevice::kSongRate;
        if (auto track = VideoStream::decodeSoundTrack(io, rate); track && !track->empty()) {
            sound_ = std::make_shared<FlxSound>();
            sound_->loadEmbedded(track);
        }
    }
    showFrames(1);
}

double WebmPlayer::fps() const { return stream_ ? stream_->fps() : 0; }

void WebmPlayer::toStart() {
    positionMs_ = 0;
    atEnd_ = false;
    keptPause_ = false;
    // At index 0 the first picture is already in the bitmap and at -1 there is none, so neither
    // needs a rewind. If rewinding fails, the current picture and its index stay.
    if (frameIndex_ > 0 && stream_->rewind()) {
        frameIndex_ = -1;
        showFrames(1);
    }
}

void WebmPlayer::stop() {
    if (!stream_) return;
    playing_ = false;
    toStart();
    if (sound_) sound_->stop();
}

void WebmPlayer::restart() {
    if (!stream_) return;
    toStart();
    playing_ = true;
    // Time spent stopped must not count: the next update adds only what has passed since this
    // moment.
    lastUpdateMs_ = MonotonicClock::nowMs();
    if (sound_) sound_->play(true, 0.0);
}

// Without a kept pause, as after stop() or removePause(), playing begins again from the first
// picture.
void WebmPlayer::changePlaying(bool play) {
    if (!stream_ || play == playing_) return;
    if (!play) {
        playing_ = false;
        keptPause_ = true;
        if (sound_) sound_->pause();
        return;
    }
    if (!keptPause_) {
        restart();
        return;
    }
    keptPause_ = false;
    if (atEnd_) return;
    playing_ = true;
    lastUpdateMs_ = MonotonicClock::nowMs();
    if (sound_) sound_->resume();
}

void WebmPlayer::removePause() {
    if (!stream_ || playing_) return;
    keptPause_ = false;
    if (sound_) sound_->stop();
}

void WebmPlayer::updateAll() {
    // The copy may hold players destroyed during the loop, so each pointer is looked up in the
    // live list before use.
    const std::vector<WebmPlayer*> now = players();  // a "complete" listener may end a player
    for (WebmPlayer* player : now)
        if (std::find(players().begin(), players().end(), player) != players().end()) player->update();
}

void WebmPlayer::update() {
    if (!playing_ || atEnd_) return;
    const double now = MonotonicClock::nowMs();
    positionMs_ += std::max(0.0, now - lastUpdateMs_);
    lastUpdateMs_ = now;
    // Index of the picture due now: at 25 fps, 100 ms gives 2.5, so picture 2. The small addition
    // keeps a product that rounds to just under a whole number from yielding the previous index.
    const int due = int(std::floor(positionMs_ * stream_->fps() / 1000.0 + 1e-6));
    const int behind = due - frameIndex_;
    if (behind <= 0) return;
    const int steps = std::min(behind, std::max(1, SKIP_STEP_LIMIT));
    showFrames(steps);
    // Example at 25 fps with a limit of 90: picture 10 is shown and 200 is due, so 90 are decoded
    // and the position moves back to picture 100's time, 4000 ms.
    if (behind > steps && !atEnd_) positionMs_ = frameIndex_ * 1000.0 / stream_->fps();
}

// Decodes up to `count` pictures; only the last one decoded is converted into the bitmap.
void WebmPlayer::showFrames(int count) {
    int decoded = 0;
    while (decoded < count && stream_->decodeNext()) ++decoded;
    frameIndex_ += decoded;
    if (decoded > 0) stream_->convertInto(bitmapData->mutablePixels().data());
    // Falling short means the end or a decoding error. This comes after the conversion, so a
    // "complete" listener finds the last picture in the bitmap.
    if (decoded < count) finish();
}

void WebmPlayer::finish() {
    // Both flags are set before the dispatch, so a listener that calls restart() does not have its
    // new state overwritten.
    atEnd_ = true;
    playing_ = false;
    if (stream_->failed()) return;  // a damaged stream stops where it is and never completes
    if (frameIndex_ < 0) return;    // nothing was ever shown: an empty stream is no video
    dispatchEvent(DisplayEvent(DisplayEvent::COMPLETE));
}
