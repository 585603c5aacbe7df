// Sprite: graphic and frame loading, hitbox fitting, animation stepping and the world-space quad.
#include "display/FlxSprite.h"

#include <algorithm>
#include <cmath>

#include "animation/FlxAtlasFrames.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/BitmapData.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxGraphic.h"
#include "display/ReflectPoint.h"
#include "reflect/ClassRegistry.h"
#include "render/FlxCamera.h"

namespace {

// clipRect as a property value: null, or {"x", "y", "width", "height"} in frame px (a missing member reads 0).
Value clipRectValue(const std::optional<FlxRect>& rect) {
    if (!rect) return Value();
    return Value{{"x", rect->x}, {"y", rect->y}, {"width", rect->width}, {"height", rect->height}};
}

// Reads back the shape clipRectValue produces, so a value taken from the property table can be
// written to it again. A value that is neither null nor an object leaves the current clip in place
// and only traces a message.
void assignClipRect(FlxSprite& s, const Dynamic& v) {
    const Value& value = v.value();
    if (v.isNull()) {
        s.clipRect.reset();
    } else if (value.is_object()) {
        auto member = [&](const char* name) { return Dyn::toFloat(value.value(name, Value(0))); };
        s.clipRect = FlxRect(member("x"), member("y"), member("width"), member("height"));
    } else {
        trace("clipRect takes null or {x, y, width, height}, not " + v.toString());
    }
}

// shader: a shader object is no property value, so it reads as its class name (null when none);
// writing null removes it, anything else is refused.
void assignShader(FlxSprite& s, const Dynamic& v) {
    if (v.isNull()) s.shader.reset();
    else trace("shader can only be cleared through the property table, not set to " + v.toString());
}

}  // namespace

void FlxSprite::registerReflection() {
    // The static local makes the body run once however often this is called. The base class
    // registers first because the definition below names FlxObject as its parent.
    static const bool registered = [] {
        FlxObject::registerReflection();
        auto builder = ClassRegistry::define<FlxSprite>("FlxSprite", "FlxObject");
        // alpha has two writers: the first goes through the virtual setAlpha, which clamps and
        // lets a group pass the value on, while the second stores the raw number. The fields given
        // only a getter have no writer here.
        builder
            .field("alpha", [](FlxSprite& s) { return s.alpha; },
                   [](FlxSprite& s, const Dynamic& v) { s.setAlpha(v.toFloat()); },
                   [](FlxSprite& s, const Dynamic& v) { s.alpha = v.toFloat(); })
            .member("color", &FlxSprite::color)
            .member("flipX", &FlxSprite::flipX)
            .member("flipY", &FlxSprite::flipY)
            .member("antialiasing", &FlxSprite::antialiasing)
            .field("frameWidth", [](FlxSprite& s) { return s.frameWidth; })
            .field("frameHeight", [](FlxSprite& s) { return s.frameHeight; })
            .field("animation", [](FlxSprite& s) { return s.animation.name(); })
            .field("clipRect", [](FlxSprite& s) { return clipRectValue(s.clipRect); }, assignClipRect, assignClipRect)
            .field("shader", [](FlxSprite& s) { return s.shader ? Value("FlxGraphicsShader") : Value(); }, assignShader,
                   assignShader);
        ReflectPoint::field(builder, "scale", &FlxSprite::scale);
        ReflectPoint::field(builder, "offset", &FlxSprite::offset);
        ReflectPoint::field(builder, "origin", &FlxSprite::origin);
        return true;
    }();
    (void)registered;
}

namespace {
// Registers the class during static initialisation; the comma expression is there because
// registerReflection returns nothing and an initialiser needs a value.
const bool spriteReflected = (FlxSprite::registerReflection(), true);
}  // namespace

// The animation controller reports the frame to show through this callback, and frameShown is the
// one place in this class that updates frameIndex_, frameWidth and frameHeight.
FlxSprite::FlxSprite(double x_, double y_, std::optional<std::string> graphicId)
    : FlxObject(x_, y_), animation([this](int i) { frameShown(i); }) {
    if (graphicId) loadGraphic(*graphicId);
}

FlxSprite::FlxSprite(double x_, double y_, std::shared_ptr<FlxGraphic> graphic)
    : FlxObject(x_, y_), animation([this](int i) { frameShown(i); }) {
    if (graphic) loadGraphic(std::move(graphic));
}

FlxSprite::~FlxSprite() = default;

// --- Graphic and frames ---

FlxSprite& FlxSprite::loadGraphic(const std::string& id, bool animated, int fw, int fh, bool unique,
                                  std::optional<std::string> key) {
    return loadGraphic(FlxG::bitmap.add(id, unique, std::move(key)), animated, fw, fh);
}

FlxSprite& FlxSprite::loadGraphic(std::shared_ptr<BitmapData> bitmap, bool animated, int fw, int fh, bool unique,
                                  std::optional<std::string> key) {
    return loadGraphic(FlxG::bitmap.add(std::move(bitmap), unique, std::move(key)), animated, fw, fh);
}

// The other loadGraphic overloads and makeGraphic end here. A null graphic leaves the sprite's
// present picture, animations and hitbox as they were.
FlxSprite& FlxSprite::loadGraphic(std::shared_ptr<FlxGraphic> graphic, bool animated, int fw, int fh) {
    if (!graphic) return *this;
    // A still image is one frame covering the whole graphic, so frame sizes passed by the caller
    // are overridden. The size has to be read before the pointer is moved into fromGrid.
    if (!animated) {
        fw = graphic->width();
        fh = graphic->height();
    }
    setFrames(FlxAtlasFrames::fromGrid(std::move(graphic), fw, fh));
    return *this;
}

FlxSprite& FlxSprite::makeGraphic(int w, int h, int argb, bool unique, std::optional<std::string> key) {
    // An opaque colour has its top bit set and is negative as an int; the cast keeps the bits, so
    // -1 becomes 0xFFFFFFFF.
    return loadGraphic(FlxG::bitmap.create(w, h, uint32_t(argb), unique, std::move(key)));
}

// The order matters: frames_ must be in place before the controller shows frame 0, because its
// callback looks the frame up there, and resetFrameSize then copies the size that callback stored.
// Null is ignored and the old frames stay.
void FlxSprite::setFrames(std::shared_ptr<FlxAtlasFrames> frames) {
    if (!frames) return;
    // The graphic is taken from the atlas, so the texture drawn is the one the frame regions were
    // cut from.
    graphic_ = frames->parent;
    frames_ = frames;
    animation.setFrames(frames);
    resetFrameSize();
}

void FlxSprite::resetFrameSize() {
    width = frameWidth;
    height = frameHeight;
    centerOrigin();
}

// Updates the frame size but not width, height or origin, so an animation whose frames differ in
// size keeps its hitbox and pivot until one of the fitting methods is called.
void FlxSprite::frameShown(int frameIndex) {
    frameIndex_ = frameIndex;
    const FlxFrame* f = frame();
    frameWidth = f ? int(f->sourceWidth) : 0;
    frameHeight = f ? int(f->sourceHeight) : 0;
}

const FlxFrame* FlxSprite::frame() const {
    if (!frames_ || frameIndex_ < 0 || size_t(frameIndex_) >= frames_->numFrames()) return nullptr;
    return &frames_->frames()[frameIndex_];
}

int FlxSprite::numFrames() const { return frames_ ? int(frames_->numFrames()) : 0; }

std::shared_ptr<BitmapData> FlxSprite::pixels() const { return graphic_ ? graphic_->bitmap : nullptr; }

// Replaces the whole picture as a still image, so the frames, animations, hitbox and origin are
// reset as well.
void FlxSprite::setPixels(std::shared_ptr<BitmapData> bitmap) { loadGraphic(std::move(bitmap)); }

void FlxSprite::setAlpha(double value) { alpha = std::clamp(value, 0.0, 1.0); }

// --- Fitting ---

void FlxSprite::setGraphicSize(double w, double h) {
    // Nothing changes when both sizes are missing, or when there is no frame size to divide by.
    if ((w <= 0 && h <= 0) || frameWidth <= 0 || frameHeight <= 0) return;
    double sx = w / frameWidth, sy = h / frameHeight;
    // With a 100×50 frame and a call of (200, 0), sx is 2 and sy is 0; the missing height takes
    // sx, giving a scale of (2, 2).
    scale.set(w <= 0 ? sy : sx, h <= 0 ? sx : sy);
}

void FlxSprite::updateHitbox() {
    // The absolute value keeps the hitbox positive when a negative scale mirrors the picture.
    width = std::abs(scale.x) * frameWidth;
    height = std::abs(scale.y) * frameHeight;
    // Scaling works about the frame centre, so the picture grows both ways and the offset makes up
    // for it. A 100 px frame at scale 2 gets width 200 and offset -50; the pivot is then x + 100
    // and the left edge lands on x.
    offset.set(-(width - frameWidth) / 2, -(height - frameHeight) / 2);
    centerOrigin();
}

void FlxSprite::centerOffsets(bool adjustPosition) {
    // Centres the unscaled frame on the current hitbox: a 100 px frame with a 60 px hitbox gets
    // offset 20. Adding that to the position keeps the picture where it would be with no offset.
    offset.set((frameWidth - width) / 2, (frameHeight - height) / 2);
    if (adjustPosition) {
        x += offset.x;
        y += offset.y;
    }
}

void FlxSprite::centerOrigin() { origin.set(frameWidth / 2.0, frameHeight / 2.0); }

// Uses the unscaled frame size; scale, offset and hitbox play no part in the result.
FlxPoint FlxSprite::getGraphicMidpoint() const { return FlxPoint(x + frameWidth / 2.0, y + frameHeight / 2.0); }

std::shared_ptr<FlxSprite> FlxSprite::clone() const {
    auto copy = std::make_shared<FlxSprite>();
    if (frames_) copy->setFrames(frames_);
    // Must follow setFrames, which clears the animations.
    copy->animation.copyFrom(animation);
    return copy;
}

// --- Frame loop ---

void FlxSprite::update(double elapsed) {
    if (destroyed()) return;
    FlxObject::update(elapsed);
    animation.update(elapsed);
}

// Plain fields (size, flags, animation name) stay readable; the graphic is let go so the cache can drop it.
void FlxSprite::destroy() {
    FlxObject::destroy();
    shader.reset();
    // The controller was handed the same atlas in setFrames, and the atlas refers to the graphic
    // through its parent, so it has to let go along with the two pointers below.
    animation.releaseFrames();
    frames_.reset();
    graphic_.reset();
}

bool FlxSprite::combinedFlipX() const {
    const auto& cur = animation.curAnim();
    // Two flips cancel out: the result is true when exactly one of sprite and animation is
    // flipped. No current animation counts as unflipped.
    return flipX != (cur && cur->flipX);
}

bool FlxSprite::combinedFlipY() const {
    const auto& cur = animation.curAnim();
    return flipY != (cur && cur->flipY);
}

// Each corner is mirrored, scaled about the origin, rotated and then moved to the pivot's world
// position. The result keeps the input corner order even when mirrored, which worldQuad relies on
// to pair corners with texture coordinates.
std::array<Vec2, 4> FlxSprite::frameRectToWorld(double left, double top, double right, double bottom) const {
    const double corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    bool mirrorX = combinedFlipX(), mirrorY = combinedFlipY();
    double rad = angle * M_PI / 180, cosA = std::cos(rad), sinA = std::sin(rad);
    double pivotX = x - offset.x + origin.x, pivotY = y - offset.y + origin.y;
    std::array<Vec2, 4> world;
    for (int i = 0; i < 4; ++i) {
        // Mirrors across the full frame, not the rectangle, so a trimmed region changes sides: in
        // a 100 px frame, 10 to 30 becomes 90 to 70.
        double lx = mirrorX ? frameWidth - corners[i][0] : corners[i][0];
        double ly = mirrorY ? frameHeight - corners[i][1] : corners[i][1];
        double dx = (lx - origin.x) * scale.x, dy = (ly - origin.y) * scale.y;
        world[i] = Vec2{float(pivotX + dx * cosA - dy * sinA), float(pivotY + dx * sinA + dy * cosA)};
    }
    return world;
}

void FlxSprite::submit(const QuadDraw& quad) const {
    for (const auto& camera : drawCameras())
        if (camera && camera->visible && camera->exists) camera->drawQuad(quad, scrollFactor);
}

std::optional<QuadDraw> FlxSprite::worldQuad() const {
    const FlxFrame* f = frame();
    if (!f || !graphic_ || graphic_->width() <= 0 || graphic_->height() <= 0 || f->width <= 0 || f->height <= 0)
        return std::nullopt;

    // The trimmed region in frame px, cut by clipRect.
    double left = f->offsetX, top = f->offsetY;
    double right = left + f->uprightWidth(), bottom = top + f->uprightHeight();
    // The cut happens before any flip, so the clip turns and mirrors with the picture. A region
    // from 10 to 60 under a clip from 0 to 40 leaves 10 to 40.
    if (clipRect) {
        if (clipRect->width <= 0 || clipRect->height <= 0) return std::nullopt;
        left = std::max(left, clipRect->x);
        top = std::max(top, clipRect->y);
        right = std::min(right, clipRect->x + clipRect->width);
        bottom = std::min(bottom, clipRect->y + clipRect->height);
        if (right <= left || bottom <= top) return std::nullopt;
    }

    QuadDraw quad;
    // Texture coordinates by bilinear position inside the upright region (handles turned regions too).
    auto img = f->imageCorners();
    float texW = float(graphic_->width()), texH = float(graphic_->height());
    auto uvAt = [&](double lx, double ly) {
        float s = float((lx - f->offsetX) / f->uprightWidth()), t = float((ly - f->offsetY) / f->uprightHeight());
        // Starts at the region's top-left and goes s along its top edge and t along its left edge.
        // For a 50 px wide region starting at 10, a right edge cut to 40 gives s = 0.6, so the
        // texture is cropped rather than squeezed.
        float ix = img[0] + (img[2] - img[0]) * s + (img[6] - img[0]) * t;
        float iy = img[1] + (img[3] - img[1]) * s + (img[7] - img[1]) * t;
        return Vec2{ix / texW, iy / texH};
    };
    const double corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i) quad.uv[i] = uvAt(corners[i][0], corners[i][1]);
    quad.corners = frameRectToWorld(left, top, right, bottom);
    // Clamped again because alpha is a public field and may hold a raw value outside 0 to 1.
    quad.color = ColorTransform::tint(uint32_t(color), float(std::clamp(alpha, 0.0, 1.0)));
    quad.blend = blend;
    quad.smoothing = antialiasing;
    quad.shader = shader;
    return quad;
}

void FlxSprite::draw() {
    if (destroyed() || !exists || !visible || alpha <= 0) return;
    auto quad = worldQuad();
    if (!quad) return;
    // worldQuad leaves the texture unset, so it is filled in here; a returned quad implies that
    // graphic_ is not null.
    quad->texture = graphic_->texture();
    submit(*quad);
}
