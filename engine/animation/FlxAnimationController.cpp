// Animation building by frame names (prefix, indices), playing rules and frame reporting.
#include "animation/FlxAnimationController.h"

#include <algorithm>

#include "animation/FlxAtlasFrames.h"
#include "core/Trace.h"

// Keeps named animations over one atlas and reports the frame to show through a callback. The add
// functions resolve names to atlas indices and end in store(); play() picks the current animation,
// and update() advances it. A running animation calls back into frameShown(), which passes its
// atlas index to setFrameIndex() and so to the callback. Animations hold a raw pointer back to
// their controller, so each path that drops one must clear that pointer.
FlxAnimationController::FlxAnimationController(std::function<void(int)> frameChanged)
    : frameChanged_(std::move(frameChanged)) {}

FlxAnimationController::~FlxAnimationController() { destroyAnimations(); }

// Stored animations hold indices into the old atlas, so they are dropped with it, and frame 0 of
// the new one is shown. With null frames, nothing is reported.
void FlxAnimationController::setFrames(std::shared_ptr<FlxAtlasFrames> frames) {
    frames_ = std::move(frames);
    destroyAnimations();
    setFrameIndex(0);
}

int FlxAnimationController::numFrames() const { return frames_ ? int(frames_->numFrames()) : 0; }

void FlxAnimationController::store(std::shared_ptr<FlxAnimation> animation) {
    auto& slot = animations_[animation->name];
    // This must be read before the slot is overwritten. The test for a non-null slot matters
    // because a new name creates an empty slot, which would equal an empty curAnim_.
    bool wasCurrent = slot && slot == curAnim_;
    if (slot) slot->parent_ = nullptr;
    slot = animation;
    if (wasCurrent) {
        // The replaced animation was running: its replacement takes over from the start.
        curAnim_ = animation;
        animation->play(false, 0);
    }
}

void FlxAnimationController::add(const std::string& name, std::vector<int> frameIndices, double frameRate,
                                 bool looped, bool flipX, bool flipY) {
    int available = numFrames();
    // Indices outside the atlas are removed: with 8 frames, {6, 7, 8, -1} becomes {6, 7}.
    std::erase_if(frameIndices, [&](int i) { return i < 0 || i >= available; });
    if (frameIndices.empty()) {
        trace("animation " + name + " has no valid frames; not added");
        return;
    }
    store(std::make_shared<FlxAnimation>(this, name, std::move(frameIndices), frameRate, looped, flipX, flipY));
}

std::vector<int> FlxAnimationController::framesWithPrefix(const std::string& prefix) const {
    return frames_ ? frames_->framesWithPrefix(prefix) : std::vector<int>();
}

void FlxAnimationController::addByPrefix(const std::string& name, const std::string& prefix, double frameRate,
                                         bool looped, bool flipX, bool flipY) {
    std::vector<int> found = framesWithPrefix(prefix);
    if (found.empty()) {
        trace("no frames with prefix \"" + prefix + "\" for animation " + name);
        return;
    }
    add(name, std::move(found), frameRate, looped, flipX, flipY);
}

void FlxAnimationController::addByIndices(const std::string& name, const std::string& prefix,
                                          const std::vector<int>& indices, const std::string& postfix,
                                          double frameRate, bool looped, bool flipX, bool flipY) {
    // The order of the request is the play order: {3, 2, 1, 0} plays backwards, repeated numbers
    // repeat the frame, and numbers without a frame are skipped.
    std::vector<int> found;
    if (frames_)
        for (int wanted : indices)
            if (int frame = frames_->frameWithNumber(prefix, wanted, postfix); frame >= 0) found.push_back(frame);
    if (found.empty()) {
        trace("no frames \"" + prefix + "<index>" + postfix + "\" for animation " + name);
        return;
    }
    add(name, std::move(found), frameRate, looped, flipX, flipY);
}

void FlxAnimationController::appendByPrefix(const std::string& name, const std::string& prefix) {
    auto animation = getByName(name);
    if (!animation) {
        trace("cannot append to missing animation " + name);
        return;
    }
    std::vector<int> found = framesWithPrefix(prefix);
    // The list grows in place, so a running animation keeps its position and simply has more
    // frames ahead of it when playing forwards.
    animation->frames.insert(animation->frames.end(), found.begin(), found.end());
}

void FlxAnimationController::copyFrom(const FlxAnimationController& other) {
    destroyAnimations();
    // New objects are made because an animation has one parent pointer and its own play position,
    // which two controllers cannot share.
    for (const auto& [name, a] : other.animations_)
        store(std::make_shared<FlxAnimation>(this, name, a->frames, a->frameRate(), a->looped, a->flipX, a->flipY));
    if (auto cur = other.curAnim_) {
        // play() counts a reversed start from the end, so the position is mirrored first: frame 5
        // of 8 reversed is passed as 2, and play() turns it back into 7 - 2 = 5.
        play(cur->name, true, cur->reversed, cur->reversed ? cur->numFrames() - 1 - cur->curFrame() : cur->curFrame());
    } else {
        setFrameIndex(other.frameIndex_);
    }
}

void FlxAnimationController::remove(const std::string& name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) return;
    if (it->second == curAnim_) curAnim_.reset();
    // Someone may still hold this animation from getByName(); with a null parent it can no longer
    // report frames here.
    it->second->parent_ = nullptr;
    animations_.erase(it);
}

void FlxAnimationController::destroyAnimations() {
    for (auto& [name, animation] : animations_) animation->parent_ = nullptr;
    animations_.clear();
    curAnim_.reset();
}

void FlxAnimationController::play(const std::string& name, bool force, bool reversed, int frame) {
    auto animation = getByName(name);
    if (!animation || !frames_) return;
    // Asking again for the animation in progress only unpauses it, ignoring reversed and frame. A
    // finished one, or force, starts over.
    if (animation == curAnim_ && !force && !animation->finished) {
        animation->paused = false;
        return;
    }
    // Set before playing, since play() shows its first frame at once and the frame callback should
    // already find the new animation current.
    curAnim_ = animation;
    animation->play(reversed, frame);
}

void FlxAnimationController::update(double elapsed) {
    if (curAnim_ && frames_) curAnim_->update(elapsed);
}

void FlxAnimationController::pause() {
    if (curAnim_) curAnim_->paused = true;
}

void FlxAnimationController::resume() {
    if (curAnim_) curAnim_->paused = false;
}

void FlxAnimationController::stop() {
    if (!curAnim_) return;
    curAnim_->paused = true;
    // Marking it finished makes a later play() restart it, where pause() lets it continue. The
    // finish callback is not run.
    curAnim_->finished = true;
}

void FlxAnimationController::finish() {
    if (curAnim_) curAnim_->finish();
}

void FlxAnimationController::reset() {
    if (!curAnim_) return;
    curAnim_->paused = true;
    // The start of a reversed animation is its last frame.
    curAnim_->setCurFrame(curAnim_->reversed ? curAnim_->numFrames() - 1 : 0);
}

std::shared_ptr<FlxAnimation> FlxAnimationController::getByName(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

std::vector<std::string> FlxAnimationController::getNameList() const {
    std::vector<std::string> names;
    for (const auto& [name, animation] : animations_) names.push_back(name);
    return names;
}

void FlxAnimationController::setFrameIndex(int index) {
    if (!frames_) return;
    int count = numFrames();
    // The index is clamped to the atlas, so with 8 frames 12 shows frame 7. The callback below
    // runs even when the index has not changed.
    frameIndex_ = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    if (frameChanged_) frameChanged_(frameIndex_);
}

void FlxAnimationController::setFrameName(const std::string& name) {
    if (!frames_) return;
    const auto& all = frames_->frames();
    // If several frames share the name, the first one wins.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name) return setFrameIndex(int(i));
    trace("no frame named " + name);
}

void FlxAnimationController::frameShown(const FlxAnimation& animation) {
    // An animation without frames reports -1, which leaves the shown frame as it was.
    if (animation.frameIndex() >= 0) setFrameIndex(animation.frameIndex());
}

void FlxAnimationController::animationFinished(const FlxAnimation& animation) {
    // FlxAnimation::finish() calls this last, after showing the final frame, so a callback that
    // plays another animation is not overwritten.
    if (finishCallback) finishCallback(animation.name);
}
