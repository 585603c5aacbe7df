// Trail recording and drawing through one reused ghost sprite.
#include "addons/FlxTrail.h"

#include "display/FlxGraphic.h"

// Samples the target's look at intervals and replays the samples through a single ghost sprite.
// update() pushes records at the front and trims the oldest, so in draw() a record's index is its
// age. The target is held weakly; without it, both recording and drawing stop.
FlxTrail::FlxTrail(std::shared_ptr<FlxSprite> target, std::shared_ptr<FlxGraphic> graphic, int length_, int delay_,
                   double alpha_, double diff_)
    : length(length_), delay(delay_), alpha(alpha_), diff(diff_), target_(target),
      ghost_(std::make_shared<FlxSprite>()), ownGraphic_(graphic != nullptr) {
    if (graphic) ghost_->loadGraphic(graphic);
}

void FlxTrail::update(double elapsed) {
    FlxBasic::update(elapsed);
    auto target = target_.lock();
    if (destroyed() || !target || target->destroyed()) return;
    // With a delay of 3, two updates only count and the third records; a delay of 1 or less
    // records on each update.
    if (++counter_ < delay) return;
    counter_ = 0;
    records_.push_front(Record{target->x, target->y, target->angle, target->animation.frameIndex(), target->scale,
                               target->offset, target->origin, target->combinedFlipX(), target->combinedFlipY()});
    while (records_.size() > size_t(std::max(0, length))) records_.pop_back();
}

void FlxTrail::draw() {
    auto target = target_.lock();
    if (destroyed() || !target || !visible || !exists) return;
    // The atlas must match before the loop, because the recorded frame indices refer to the
    // target's frames. A graphic given at construction is kept instead.
    if (!ownGraphic_ && ghost_->frames() != target->frames() && target->frames()) ghost_->setFrames(target->frames());
    ghost_->scrollFactor = target->scrollFactor;
    ghost_->setCameras(target->cameras() ? target->cameras() : cameras());
    // Colour and smoothing come from the target as it is now, not from the time of the record.
    ghost_->color = target->color;
    ghost_->antialiasing = target->antialiasing;
    for (size_t i = 0; i < records_.size(); ++i) {
        const Record& r = records_[i];
        if (!ownGraphic_) ghost_->animation.setFrameIndex(r.frameIndex);
        ghost_->setPosition(r.x, r.y);
        ghost_->angle = r.angle;
        ghost_->scale = r.scale;
        ghost_->offset = r.offset;
        ghost_->origin = r.origin;
        ghost_->flipX = r.flipX;
        ghost_->flipY = r.flipY;
        // With alpha 0.4 and diff 0.05, the newest copy gets 0.4 and the fourth gets 0.25.
        ghost_->alpha = alpha - double(i) * diff;
        ghost_->draw();
    }
}

void FlxTrail::destroy() {
    records_.clear();
    ghost_->destroy();
    FlxBasic::destroy();
}
