// An engine sprite holding a raster copy of a display-list sprite: copied once when built and again
// in its first two updates, each copy drawn over the last (so a drawing finished after construction
// shows from the second frame on); afterwards it costs nothing.
#pragma once

#include <memory>

#include "display/FlxSprite.h"

class Sprite;

class OFLSprite : public FlxSprite {
public:
    OFLSprite(double x, double y, int width, int height, std::shared_ptr<Sprite> sprite);

    std::shared_ptr<Sprite> flSprite;  // the copied drawing, in its own local px
    int _frameCount = 0;               // copies made by update

    void update(double elapsed) override;  // no motion or animation: only the copies
    void destroy() override;               // its own graphic leaves the cache with it

private:
    void copy();
};
