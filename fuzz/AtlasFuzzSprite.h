// What the atlas fuzz targets do with parsed frames: a sprite shows each one, sized and turned as the
// game's sprites are, and computes the quad it would draw (the float-to-integer conversions live there).
#pragma once

#include <memory>
#include <vector>

#include "animation/FlxAtlasFrames.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxSprite.h"

namespace AtlasFuzzSprite {
inline void showEveryFrame(const std::vector<FlxFrame>& frames) {
    TraceSink::setEcho(false);
    static const auto graphic = FlxG::bitmap.create(64, 64, 0xFFFFFFFF, true);
    auto atlas = std::make_shared<FlxAtlasFrames>(graphic);
    for (const FlxFrame& frame : frames) atlas->addFrame(frame);
    FlxSprite sprite(10, 20);
    sprite.setFrames(atlas);
    for (std::size_t i = 0; i < frames.size() && i < 64; ++i) {
        sprite.animation.addByPrefix("a", frames[i].name, 24, false);
        sprite.animation.play("a", true);
        sprite.update(1.0 / 60);
        sprite.setGraphicSize(sprite.frameWidth * 0.7);
        sprite.updateHitbox();
        sprite.angle = 90;
        (void)sprite.worldQuad();
    }
}
}  // namespace AtlasFuzzSprite
