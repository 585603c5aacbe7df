// Sprite fitting numbers, motion, the world-space quad (trim, flips, rotation, clipping) and the cache.
#include <gtest/gtest.h>

#include "animation/FlxAtlasFrames.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/BitmapData.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "reflect/Reflect.h"
#include "render/FlxGraphicsShader.h"

namespace {

// A 100×50 image with one trimmed 20×10 region drawn at (5, 8) inside a 40×30 source frame.
std::shared_ptr<FlxSprite> trimmedSprite() {
    auto graphic = FlxG::bitmap.create(100, 50, 0xFFFFFFFF, true);
    auto sprite = std::make_shared<FlxSprite>(100, 200);
    // Sparrow writes trim as negative offsets, so frameX -5 and frameY -8 put the region 5 px
    // right and 8 px down in its source frame. The sprite starts on the first entry; the second
    // has no trim and serves the turned-region cases.
    sprite->setFrames(FlxAtlasFrames::fromSparrow(graphic, R"(<TextureAtlas>
        <SubTexture name="a0000" x="60" y="0" width="20" height="10" frameX="-5" frameY="-8" frameWidth="40" frameHeight="30"/>
        <SubTexture name="turned0000" x="0" y="0" width="10" height="20" rotated="true"/>
    </TextureAtlas>)"));
    return sprite;
}

// Compares within 1e-3, since rotated corners and texture coordinates come out of rounded
// arithmetic. For a texture coordinate on the 100 px wide image that is a tenth of a pixel.
void expectCorner(const Vec2& v, double x, double y, const char* what) {
    EXPECT_NEAR(v.x, x, 1e-3) << what;
    EXPECT_NEAR(v.y, y, 1e-3) << what;
}

}  // namespace

TEST(DisplaySprite, SetGraphicSizeAndUpdateHitbox) {
    struct Case {
        double w, h;
        double scaleX, scaleY;
    } cases[] = {
        {200, 0, 2, 2},     // height follows the aspect
        {0, 25, 0.5, 0.5},  // width follows the aspect
        {50, 100, 0.5, 2},
        {0, 0, 1, 1},  // nothing changes
        {-3, 0, 1, 1},
    };
    // The scale is the asked size over the 100×50 frame: 200 / 100 = 2 and 25 / 50 = 0.5. A side
    // of 0 borrows the other side's factor; without a positive side the scale is left alone.
    for (const Case& c : cases) {
        FlxSprite s(10, 20);
        s.makeGraphic(100, 50);
        s.setGraphicSize(c.w, c.h);
        EXPECT_DOUBLE_EQ(s.scale.x, c.scaleX) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(s.scale.y, c.scaleY) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(s.width, 100) << "setGraphicSize leaves the hitbox";
    }

    FlxSprite s(10, 20);
    s.makeGraphic(100, 50);
    s.scale.set(-2, 0.5);
    // The hitbox takes the scale without its sign: 2 × 100 = 200 and 0.5 × 50 = 25. The offset is
    // half of frame size minus hitbox size, (100 - 200) / 2 = -50 and (50 - 25) / 2 = 12.5, and
    // the origin goes to the frame's centre.
    s.updateHitbox();
    EXPECT_DOUBLE_EQ(s.width, 200);
    EXPECT_DOUBLE_EQ(s.height, 25);
    EXPECT_DOUBLE_EQ(s.offset.x, -50);
    EXPECT_DOUBLE_EQ(s.offset.y, 12.5);
    EXPECT_DOUBLE_EQ(s.origin.x, 50);
    s.centerOffsets();
    EXPECT_DOUBLE_EQ(s.offset.x, -50);
    // Counted from the unscaled frame, 10 + 100 / 2 = 60; the 200 px hitbox would give 110.
    EXPECT_DOUBLE_EQ(s.getGraphicMidpoint().x, 60);
}

TEST(DisplaySprite, UpdatedHitboxPutsTheScaledPictureAtThePosition) {
    FlxSprite s(10, 20);
    s.makeGraphic(100, 50);
    s.setGraphicSize(300);
    // The scale is 3 on both axes, about the frame's centre, which alone would push the top-left
    // corner 100 px left and 50 px up. The offset of (-100, -50) set here is subtracted when
    // drawing and brings it back to (10, 20).
    s.updateHitbox();
    auto quad = s.worldQuad();
    ASSERT_TRUE(quad);
    expectCorner(quad->corners[0], 10, 20, "top-left");
    expectCorner(quad->corners[2], 310, 170, "bottom-right");
}

TEST(DisplaySprite, QuadOfTrimmedFrameWithFlipsRotationAndClip) {
    auto s = trimmedSprite();
    EXPECT_EQ(s->frameWidth, 40);
    EXPECT_EQ(s->frameHeight, 30);
    EXPECT_DOUBLE_EQ(s->width, 40);
    s->offset.set(1, 2);

    // A corner is position plus trim minus offset: 100 + 5 - 1 = 104 and 200 + 8 - 2 = 206. The
    // opposite corner lies 20×10 further on, and u is 60 / 100.
    auto q = s->worldQuad();
    ASSERT_TRUE(q);
    expectCorner(q->corners[0], 104, 206, "trim places the region inside the source frame, minus offset");
    expectCorner(q->corners[2], 124, 216, "bottom-right");
    expectCorner(q->uv[0], 0.6, 0, "uv top-left");

    s->flipX = true;  // mirrored inside the 40 px frame: region spans x 15..35
    // Corners stay tied to the region's own edges. The left edge at 5 mirrors to 40 - 5 = 35,
    // giving 100 + 35 - 1 = 134; the right edge at 25 mirrors to 15, giving 114.
    q = s->worldQuad();
    expectCorner(q->corners[0], 134, 206, "flipped: the region's left edge lands on the right");
    expectCorner(q->corners[1], 114, 206, "flipped");
    s->flipX = false;

    s->offset.set(0, 0);
    s->angle = 90;  // about the origin (frame centre 20, 15): local (5, 8) → (27, 0)
    // From the centre the corner is (5 - 20, 8 - 15) = (-15, -7). With y pointing down, a
    // clockwise quarter turn maps (x, y) to (-y, x), here (7, -15), and adding the centre back
    // gives (27, 0).
    q = s->worldQuad();
    expectCorner(q->corners[0], 127, 200, "rotated clockwise");
    s->angle = 0;

    // The rectangle is in source-frame coordinates, not region coordinates. Half of the region's
    // 20 px remain, so the right edge is 100 + 15 and u ends at (60 + 10) / 100 = 0.7.
    s->clipRect = FlxRect(0, 0, 15, 100);  // keeps x 5..15 of the region
    q = s->worldQuad();
    expectCorner(q->corners[1], 115, 208, "clipped right edge");
    expectCorner(q->uv[1], 0.7, 0, "clipped uv");
    // The last rectangle lies inside the 40×30 frame but misses the region, which ends at x 25. An
    // empty result gives no quad at all, so callers must test before using it.
    for (FlxRect empty : {FlxRect(0, 0, 0, 10), FlxRect(0, 0, -5, 10), FlxRect(30, 0, 5, 5)}) {
        s->clipRect = empty;
        EXPECT_FALSE(s->worldQuad()) << empty.toString();
    }
}

TEST(DisplaySprite, TurnedRegionIsSampledUpright) {
    auto s = trimmedSprite();
    s->animation.setFrameName("turned0000");
    EXPECT_EQ(s->frameWidth, 20);  // stored 10×20, upright 20×10
    EXPECT_EQ(s->frameHeight, 10);
    auto q = s->worldQuad();
    ASSERT_TRUE(q);
    // Upright top-left comes from the stored region's top-right (10, 0) in a 100×50 image.
    expectCorner(q->uv[0], 0.1, 0, "top-left");
    // Going right along the upright top edge means going down the stored right edge, from (10, 0)
    // to (10, 20): u stays at 0.1 while v grows to 20 / 50 = 0.4.
    expectCorner(q->uv[1], 0.1, 0.4, "top-right");
    expectCorner(q->corners[2], 120, 210, "upright size on screen");
}

TEST(DisplaySprite, MotionRule) {
    struct Case {
        double v, a, drag, dt;
        double x, vAfter;
    } cases[] = {
        {100, 0, 0, 0.5, 50, 100},
        {0, 10, 0, 2, 20, 20},        // x += dt·(v + v')/2
        {100, 0, 150, 1, 50, 0},      // drag stops at 0, never crosses
        {-100, 0, 50, 1, -75, -50},
        {10, 5, 1000, 1, 12.5, 15},   // acceleration wins over drag
    };
    // Position advances by the mean of the old and new velocity. A drag of 50 takes -100 to -50,
    // so x is -75; a drag of 150 would pass 0 and is stopped there, so x is (100 + 0) / 2 = 50.
    // With acceleration set, the drag of 1000 has no effect.
    for (const Case& c : cases) {
        FlxObject o;
        o.velocity.x = c.v;
        o.acceleration.x = c.a;
        o.drag.x = c.drag;
        o.update(c.dt);
        EXPECT_DOUBLE_EQ(o.x, c.x) << c.v << " " << c.a << " " << c.drag;
        EXPECT_DOUBLE_EQ(o.velocity.x, c.vAfter);
    }
    FlxObject still;
    still.velocity.x = 10;
    still.moves = false;
    still.update(1);
    EXPECT_DOUBLE_EQ(still.x, 0);
}

TEST(DisplaySprite, OverlapsExcludesTouchingEdges) {
    FlxObject a(0, 0, 10, 10);
    // One shared pixel counts, a shared edge does not: the second box starts exactly where a ends,
    // and the third ends at a's top edge, y 0.
    EXPECT_TRUE(a.overlaps(FlxObject(9, 9, 5, 5)));
    EXPECT_FALSE(a.overlaps(FlxObject(10, 0, 5, 5)));
    EXPECT_FALSE(a.overlaps(FlxObject(0, -5, 10, 5)));
}

TEST(DisplaySprite, AlphaSetterClampsRawWriteDoesNot) {
    FlxSprite s;
    s.setAlpha(1.7);
    EXPECT_DOUBLE_EQ(s.alpha, 1);
    s.setAlpha(-1);
    EXPECT_DOUBLE_EQ(s.alpha, 0);
    // The plain field bypasses the clamp, so code reading alpha can meet values outside 0..1.
    s.alpha = 1.7;
    EXPECT_DOUBLE_EQ(s.alpha, 1.7);

    // The property table: the accessor clamps, the raw write stores as given.
    auto sprite = std::make_shared<FlxSprite>();
    EXPECT_TRUE(Reflect::setProperty(sprite, "alpha", Dynamic(2.5)));
    EXPECT_DOUBLE_EQ(sprite->alpha, 1);
    EXPECT_TRUE(Reflect::setField(sprite, "alpha", Dynamic(2.5)));
    EXPECT_DOUBLE_EQ(Reflect::getProperty(sprite, "alpha").toFloat(), 2.5);
    // A partial object is merged: y isn't given and keeps its 1.
    EXPECT_TRUE(Reflect::setProperty(sprite, "scale", Dynamic(Value{{"x", 3}})));
    EXPECT_EQ(sprite->scale, FlxPoint(3, 1));
    EXPECT_DOUBLE_EQ(Reflect::getProperty(sprite, "x").toFloat(), 0);
    FlxSprite bare;
    EXPECT_FALSE(bare.worldQuad()) << "no graphic draws nothing";
    EXPECT_DOUBLE_EQ(bare.width, 0);
}

TEST(DisplaySprite, ClipRectAndShaderInThePropertyTable) {
    TraceSink::setEcho(false);
    auto sprite = std::make_shared<FlxSprite>();
    EXPECT_TRUE(Reflect::getProperty(sprite, "clipRect").isNull());
    struct Case {
        Value written;
        std::optional<FlxRect> expected;
    } cases[] = {
        {Value{{"x", 1}, {"y", 2}, {"width", 30}, {"height", 4}}, FlxRect(1, 2, 30, 4)},
        {Value{{"width", 5}, {"height", -1}}, FlxRect(0, 0, 5, -1)},  // kept as given; it draws nothing
        {Value("nonsense"), FlxRect(0, 0, 5, -1)},                    // refused: the rectangle stays
        {Value(), std::nullopt},                                       // null removes it
    };
    // The cases run in order on one sprite: "nonsense" expects the rectangle left by the case
    // before it, so they can't be reordered freely. Missing x and y are read as 0.
    for (const Case& k : cases) {
        Reflect::setProperty(sprite, "clipRect", Dynamic(k.written));
        EXPECT_EQ(sprite->clipRect, k.expected) << k.written.dump();
    }
    sprite->clipRect = FlxRect(3, 4, 5, 6);
    EXPECT_EQ(Reflect::getProperty(sprite, "clipRect").value(),
              (Value{{"x", 3.0}, {"y", 4.0}, {"width", 5.0}, {"height", 6.0}}));

    EXPECT_TRUE(Reflect::getProperty(sprite, "shader").isNull());
    sprite->shader = std::make_shared<FlxGraphicsShader>();
    EXPECT_FALSE(Reflect::getProperty(sprite, "shader").isNull());
    // A value of the wrong type leaves the current shader in place, while null clears it, the same
    // rule as for clipRect.
    Reflect::setProperty(sprite, "shader", Dynamic(3));  // refused
    EXPECT_TRUE(sprite->shader);
    Reflect::setProperty(sprite, "shader", Dynamic());
    EXPECT_FALSE(sprite->shader);
    TraceSink::setEcho(true);
}

TEST(DisplaySprite, SharedSolidGraphicsAndClearUnused) {
    // The cache is global and its size is checked at the end, so the test has to start from an
    // empty one.
    FlxG::bitmap.clearCache();
    auto a = std::make_shared<FlxSprite>();
    auto b = std::make_shared<FlxSprite>();
    a->makeGraphic(8, 8, 0xFF00FF00);
    b->makeGraphic(8, 8, 0xFF00FF00);
    // Equal size and colour lead to one cached graphic. Passing true as the last argument of
    // makeGraphic, as below, gets a separate one.
    ASSERT_EQ(a->graphic(), b->graphic());
    a->pixels()->setPixel32(0, 0, 0xFFFF0000);
    EXPECT_EQ(b->pixels()->getPixel32(0, 0), 0xFFFF0000u) << "drawing into a shared graphic shows on both";
    EXPECT_NE(FlxSprite().makeGraphic(8, 8, 0xFF00FF00, true).graphic(), a->graphic());

    FlxSprite kept, destroyed;
    kept.makeGraphic(4, 4, 0xFF000001);
    destroyed.makeGraphic(4, 4, 0xFF000004);
    // The key is copied now, because after destroy the sprite no longer gives access to its
    // graphic.
    std::string destroyedKey = destroyed.graphic()->key;
    destroyed.destroy();
    EXPECT_EQ(destroyed.frameWidth, 4) << "a destroyed sprite keeps its plain fields";
    auto persistent = FlxG::bitmap.create(4, 4, 0xFF000002);
    persistent->persist = true;
    std::string sharedKey = a->graphic()->key;
    { FlxSprite().makeGraphic(4, 4, 0xFF000003); }
    // Both sprites must let go before the shared graphic counts as unused.
    a.reset();
    b.reset();
    FlxG::bitmap.clearUnused();
    EXPECT_FALSE(FlxG::bitmap.checkCache(sharedKey));
    EXPECT_FALSE(FlxG::bitmap.checkCache(destroyedKey)) << "a destroyed sprite no longer holds its graphic";
    EXPECT_TRUE(FlxG::bitmap.checkCache(kept.graphic()->key));
    EXPECT_TRUE(FlxG::bitmap.checkCache(persistent->key));
    // What stays is the graphic of the living sprite and the one marked persist, which no sprite
    // uses. The throwaway sprites' graphics are gone too.
    EXPECT_EQ(FlxG::bitmap.size(), 2u);
}

TEST(DisplaySprite, CloneKeepsFramesAndAnimationsNotLook) {
    auto s = trimmedSprite();
    s->animation.add("a", {0, 1}, 10);
    // Starting at frame 1 shows the turned region, 20 px wide. The clone's frameWidth of 20
    // therefore proves that it took over the current frame rather than starting again at the 40 px
    // one.
    s->animation.play("a", false, false, 1);
    s->scale.set(3, 3);
    s->flipX = true;
    auto c = s->clone();
    EXPECT_EQ(c->frames(), s->frames());
    EXPECT_EQ(c->animation.name(), "a");
    EXPECT_EQ(c->animation.curAnim()->curFrame(), 1);
    EXPECT_EQ(c->frameWidth, 20);
    EXPECT_DOUBLE_EQ(c->x, 0);
    EXPECT_DOUBLE_EQ(c->scale.x, 1);
    EXPECT_FALSE(c->flipX);
}

TEST(DisplaySprite, ADestroyedSpriteKeepsItsAnimationState) {
    auto s = trimmedSprite();
    s->animation.addByPrefix("a", "a");
    s->animation.addByPrefix("turned", "turned");
    s->animation.play("a");
    s->destroy();
    // Game code still plays animations on destroyed characters and notes: nothing moves.
    s->animation.play("turned", true);
    // curAnim must still return a usable pointer after destroy, as it is dereferenced here. Had
    // the play call worked, the frame would now be 20×10 instead of 40×30.
    s->animation.setFrameIndex(1);
    s->animation.curAnim()->setCurFrame(0);
    s->update(1);
    EXPECT_EQ(s->animation.name(), "a");
    EXPECT_EQ(s->frameWidth, 40);
    EXPECT_EQ(s->frameHeight, 30);
}

TEST(DisplaySprite, AnimatedStripLoadsOneFrameHitbox) {
    auto strip = std::make_shared<BitmapData>(60, 20);
    FlxSprite s;
    // Set before loading to show that the hitbox comes from one unscaled frame: 20, not 40.
    s.scale.set(2, 2);
    s.loadGraphic(strip, true, 20, 20);
    EXPECT_EQ(s.numFrames(), 3);
    EXPECT_DOUBLE_EQ(s.width, 20);
    EXPECT_DOUBLE_EQ(s.origin.x, 10);
    EXPECT_DOUBLE_EQ(s.scale.x, 2) << "scale stays";
    s.animation.add("spin", {0, 1, 2}, 10);
    s.animation.play("spin");
    // At 10 frames per second one frame lasts 0.1 s, so this update advances exactly one step.
    s.update(0.1);
    EXPECT_EQ(s.animation.frameIndex(), 1);
}
