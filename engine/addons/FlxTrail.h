// Fading copies of a sprite's recent looks: every `delay` updates the target's position, frame,
// scale, angle, flips, offset and origin are recorded; the newest `length` records are drawn,
// the i-th (from 1) at alpha − (i − 1)·diff. Added before the target, it draws behind it.
#pragma once

#include <deque>
#include <memory>

#include "display/FlxSprite.h"

class FlxGraphic;

class FlxTrail : public FlxBasic {
public:
    FlxTrail(std::shared_ptr<FlxSprite> target, std::shared_ptr<FlxGraphic> graphic = nullptr, int length = 10,
             int delay = 3, double alpha = 0.4, double diff = 0.05);

    struct Record {
        double x, y, angle;
        int frameIndex;
        FlxPoint scale, offset, origin;
        bool flipX, flipY;  // as drawn (the animation's flips included)
    };

    int length, delay;
    double alpha, diff;
    const std::deque<Record>& records() const { return records_; }  // newest first
    void resetTrail() { records_.clear(); }

    void update(double elapsed) override;
    void draw() override;
    void destroy() override;

private:
    std::weak_ptr<FlxSprite> target_;
    std::shared_ptr<FlxSprite> ghost_;  // drawn once per record
    bool ownGraphic_;
    int counter_ = 0;
    std::deque<Record> records_;
};
