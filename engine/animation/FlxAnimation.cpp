// Frame stepping of one animation: one frame per 1/frameRate s, wrap or finish at the end.
#include "animation/FlxAnimation.h"

#include <algorithm>
#include <cmath>

#include "animation/FlxAnimationController.h"

namespace {
constexpr double timeSlack = 1e-9;  // s; absorbs rounding when elapsed sums to a whole frame time
}

FlxAnimation::FlxAnimation(FlxAnimationController* parent, std::string name_, std::vector<int> frames_,
                           double frameRate, bool looped_, bool flipX_, bool flipY_)
    : name(std::move(name_)), frames(std::move(frames_)), looped(looped_), flipX(flipX_), flipY(flipY_),
      parent_(parent), frameRate_(frameRate > 0 ? frameRate : 0) {}

int FlxAnimation::frameIndex() const {
    if (frames.empty()) return -1;
    return frames[std::clamp(curFrame_, 0, numFrames() - 1)];
}

void FlxAnimation::show(int index) {
    curFrame_ = frames.empty() ? 0 : std::clamp(index, 0, numFrames() - 1);
    if (parent_) parent_->frameShown(*this);
}

void FlxAnimation::setCurFrame(int index) { show(index); }

void FlxAnimation::play(bool reversed_, int frame) {
    reversed = reversed_;
    paused = false;
    frameTimer_ = 0;
    finished = frameRate_ <= 0;
    int start = std::clamp(frame, 0, std::max(0, numFrames() - 1));
    show(reversed ? numFrames() - 1 - start : start);
}

void FlxAnimation::finish() {
    finished = true;
    show(lastFrame());
    if (parent_) parent_->animationFinished(*this);
}

void FlxAnimation::update(double elapsed) {
    if (paused || finished || frameRate_ <= 0 || frames.empty()) return;
    double delay = 1.0 / frameRate_;
    frameTimer_ += elapsed;
    long steps = long(std::floor((frameTimer_ + timeSlack) / delay));
    if (steps <= 0) return;
    frameTimer_ = std::max(0.0, frameTimer_ - double(steps) * delay);
    int direction = reversed ? -1 : 1;
    long toEnd = reversed ? curFrame_ : numFrames() - 1 - curFrame_;
    if (steps <= toEnd) {
        show(curFrame_ + direction * int(steps));
    } else if (looped) {
        // Past the end: continue from the first frame, counting the wrap as one step.
        long n = numFrames();
        long pos = reversed ? n - 1 - curFrame_ : curFrame_;
        pos = (pos + steps) % n;
        show(reversed ? int(n - 1 - pos) : int(pos));
    } else {
        // The last frame has been shown for a full frame time.
        frameTimer_ = 0;
        finish();
    }
}
