// Camera view transform, culling, effects and the per-frame picture.
#include "render/FlxCamera.h"

#include <algorithm>
#include <cmath>

#include "core/FlxG.h"
#include "math/FlxRandom.h"
#include "render/QuadRenderer.h"
#include "render/Texture.h"

// Quads arrive in world coordinates, are projected with the current scroll and zoom, culled and
// collected in drawList_. From there a frame takes one of two ways: renderPicture draws the list
// into the camera's own texture, which composite later places in the game picture, or
// drawStraightInto copies it there without a texture. Both add the flash and fade overlays last
// and then empty the list. update moves follow, shake, flash and fade forward; since projection
// happens as quads arrive, later scroll changes do not affect quads already collected.
CameraList FlxCamera::defaultCameras;

namespace {
constexpr double degToRad = 3.14159265358979323846 / 180.0;

bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Length in texels of the texture edge that runs between two corners' uv.
float texelLength(const Vec2& a, const Vec2& b, const Texture& texture) {
    return std::hypot((b.x - a.x) * float(texture.width()), (b.y - a.y) * float(texture.height()));
}

// A nearest-filtered quad drawn texel for pixel is moved onto whole pixels. At a half-pixel position
// every pixel centre falls on a texel edge, and rounding error then picks the row or column on either
// side: small text lost rows and columns ("o" drawn as "n"). Elsewhere the move changes no pixel.
void snapTexelForPixel(QuadDraw& quad) {
    if (quad.smoothing || !quad.texture) return;
    const auto& c = quad.corners;
    // Corners run top left, top right, bottom right, bottom left. Rotated or skewed quads fail
    // this test and are left alone.
    const bool upright = near(c[0].y, c[1].y) && near(c[3].y, c[2].y) && near(c[0].x, c[3].x) && near(c[1].x, c[2].x);
    if (!upright) return;
    const Texture& texture = *quad.texture;
    // Screen size must equal the texel count: a 16-texel glyph 16 pixels wide passes, the same
    // glyph at zoom 2 is 32 wide and does not.
    if (!near(std::fabs(c[1].x - c[0].x), texelLength(quad.uv[0], quad.uv[1], texture)) ||
        !near(std::fabs(c[3].y - c[0].y), texelLength(quad.uv[0], quad.uv[3], texture)))
        return;
    // The minimum is taken because a mirrored quad may have its first corner on the right or at
    // the bottom.
    const float left = std::min(c[0].x, c[1].x), top = std::min(c[0].y, c[3].y);
    // One offset serves all four corners, so the size is kept: a left edge at 10.5 moves the whole
    // quad by 0.5 to 11.
    const float dx = std::round(left) - left, dy = std::round(top) - top;
    for (auto& corner : quad.corners) corner = Vec2{corner.x + dx, corner.y + dy};
}
}  // namespace

FlxCamera::FlxCamera(double x, double y, int width, int height, double zoom)
    : x(x), y(y), width(width > 0 ? width : FlxG::width), height(height > 0 ? height : FlxG::height),
      bgColor(static_cast<int>(0xFF000000u)) {
    setZoom(zoom);
}

FlxCamera::~FlxCamera() = default;

// Zero would collapse each projected quad onto the view's centre.
void FlxCamera::setZoom(double zoom) { zoom_ = zoom == 0 ? 1 : zoom; }

// Zoom is applied about the view's centre, so the point stays centred at any zoom. With width 1280
// and point.x 1000, scroll.x becomes 360.
void FlxCamera::focusOn(const FlxPoint& point) { scroll.set(point.x - width / 2.0, point.y - height / 2.0); }

void FlxCamera::shake(double intensity, double duration, std::function<void()> onComplete, bool force, FlxAxes axes) {
    // Without force a running shake wins, and the new request is dropped together with its
    // callback.
    if (!force && shakeDuration_ > 0) return;
    shakeIntensity_ = intensity;
    shakeDuration_ = duration;
    shakeComplete_ = std::move(onComplete);
    shakeAxes_ = axes;
}

void FlxCamera::flash(int color, double duration, std::function<void()> onComplete, bool force) {
    if (!force && flash_.active) return;
    flash_ = Effect{true, color, duration, 0, false, std::move(onComplete)};
}

void FlxCamera::fade(int color, double duration, bool fadeIn, std::function<void()> onComplete, bool force) {
    if (!force && fade_.active) return;
    fade_ = Effect{true, color, duration, 0, fadeIn, std::move(onComplete)};
    // A hold left by an earlier fade-out would keep fadeAlpha at 1 and hide the new fade.
    fadeHolds_ = false;
    fadeColor_ = color;
}

// Pending completion callbacks are not called.
void FlxCamera::stopFX() {
    flash_ = Effect{};
    fade_ = Effect{};
    fadeHolds_ = false;
    shakeDuration_ = 0;
    shakeOffset_.set(0, 0);
}

double FlxCamera::flashAlpha() const {
    if (!flash_.active) return 0;
    // A flash starts at full strength and falls linearly: 0.25 s into a 1 s flash gives 0.75.
    return flash_.duration <= 0 ? 0 : std::clamp(1 - flash_.elapsed / flash_.duration, 0.0, 1.0);
}

double FlxCamera::fadeAlpha() const {
    if (fadeHolds_) return 1;
    if (!fade_.active) return 0;
    // A zero duration counts as finished. A quarter of the way through, t is 0.25, which covers
    // 0.25 when fading out and 0.75 when fading in.
    const double t = fade_.duration <= 0 ? 1 : std::clamp(fade_.elapsed / fade_.duration, 0.0, 1.0);
    return fade_.fadeIn ? 1 - t : t;
}

void FlxCamera::advance(Effect& effect, double elapsed) {
    if (!effect.active) return;
    effect.elapsed += elapsed;
    if (effect.elapsed < effect.duration) return;
    // The slot is released and the callback moved out before it runs, so the callback can start a
    // new effect in the same slot without force.
    effect.active = false;
    if (auto done = std::move(effect.onComplete)) done();
}

void FlxCamera::update(double elapsed) {
    updateFollow();
    updateShake(elapsed);
    advance(flash_, elapsed);
    // Has to be read before advance, which clears active. If the completion callback starts
    // another fade, active is true again afterwards and no hold is set, so the new fade shows.
    const bool wasFadingOut = fade_.active && !fade_.fadeIn;
    advance(fade_, elapsed);
    if (wasFadingOut && !fade_.active) fadeHolds_ = true;
}

void FlxCamera::updateFollow() {
    if (!followMidpoint_) return;
    const auto midpoint = followMidpoint_();
    // A target that no longer reports a midpoint ends the following; scroll stays where it was.
    if (!midpoint) return unfollow();
    const FlxPoint wanted(midpoint->x - width / 2.0, midpoint->y - height / 2.0);
    const double rate = FlxG::updateFramerate > 0 ? FlxG::updateFramerate : 60;
    // 60 / rate is where the fraction below would reach 1, so from there on the camera jumps to
    // the target instead of overshooting. A missing or non-finite lerp jumps too.
    if (!followLerp || !std::isfinite(*followLerp) || *followLerp >= 60.0 / rate) {
        scroll = wanted;
        return;
    }
    // At rate 60 and lerp 0.04, a gap of 100 shrinks by 4 in one update.
    const double fraction = *followLerp * rate / 60.0;
    scroll.x += (wanted.x - scroll.x) * fraction;
    scroll.y += (wanted.y - scroll.y) * fraction;
}

void FlxCamera::updateShake(double elapsed) {
    if (shakeDuration_ <= 0) return;
    shakeDuration_ -= elapsed;
    if (shakeDuration_ <= 0) {
        // The offset is cleared first so the picture does not stay displaced after the shake. The
        // duration is already spent when the callback runs, so it may start another shake without
        // force.
        shakeOffset_.set(0, 0);
        if (auto done = std::move(shakeComplete_)) done();
        return;
    }
    // Intensity is a fraction of the camera's size: 0.01 at width 1280 shifts by up to 12.8 pixels
    // either way.
    const double rangeX = shakeIntensity_ * width, rangeY = shakeIntensity_ * height;
    shakeOffset_.x = hasX(shakeAxes_) ? FlxG::random.float_(-rangeX, rangeX) : 0;
    shakeOffset_.y = hasY(shakeAxes_) ? FlxG::random.float_(-rangeY, rangeY) : 0;
}

void FlxCamera::destroy() {
    stopFX();
    unfollow();
    drawList_.clear();
    picture_.reset();
    FlxBasic::destroy();
}

// Scroll is scaled by the scroll factor, so 0 pins an object to the view, and zoom then spreads
// positions from the centre. With width 1280, no scroll and zoom 2, x 740 maps to 640 + 100 * 2 =
// 840.
Vec2 FlxCamera::toView(double worldX, double worldY, const FlxPoint& sf) const {
    const double cx = width / 2.0, cy = height / 2.0;
    return Vec2{static_cast<float>(cx + (worldX - scroll.x * sf.x - cx) * zoom_),
                static_cast<float>(cy + (worldY - scroll.y * sf.y - cy) * zoom_)};
}

void FlxCamera::drawQuad(QuadDraw quad, const FlxPoint& scrollFactor) {
    for (auto& corner : quad.corners) corner = toView(corner.x, corner.y, scrollFactor);
    // Snapping needs view pixels, so it follows the projection.
    snapTexelForPixel(quad);
    drawViewQuad(quad);
}

void FlxCamera::drawViewQuad(const QuadDraw& quad) {
    if (destroyed()) return;
    float minX = quad.corners[0].x, maxX = minX, minY = quad.corners[0].y, maxY = minY;
    for (const auto& c : quad.corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // Tests the bounding box, so a rotated quad may be kept although it misses the view, but a
    // visible one is not dropped. A quad that merely touches an edge is culled.
    if (maxX <= 0 || maxY <= 0 || minX >= width || minY >= height) return;
    drawList_.add(quad);
}

void FlxCamera::fill(int argb, double alpha) {
    QuadDraw quad;
    quad.setRect(0, 0, static_cast<float>(width), static_cast<float>(height));
    const auto color = static_cast<std::uint32_t>(argb);
    // The colour's own alpha scales the effect: 0x80 at strength 0.5 gives about 0.25.
    quad.color = ColorTransform::tint(color, static_cast<float>(((color >> 24) & 0xFF) / 255.0 * alpha));
    drawViewQuad(quad);
}

void FlxCamera::addOverlays() {
    if (const double a = flashAlpha(); a > 0) fill(flash_.color, a);
    // Drawn after the flash, so the fade covers it.
    if (const double a = fadeAlpha(); a > 0) fill(fadeColor_, a);
}

void FlxCamera::renderPicture() {
    drewStraight_ = false;
    // The quads are discarded here as well, otherwise they would pile up from frame to frame.
    if (width <= 0 || height <= 0) return drawList_.clear();
    if (!picture_) picture_ = Texture::renderTarget(width, height);
    picture_->resize(width, height);
    addOverlays();
    const auto clear = static_cast<std::uint32_t>(bgColor);
    QuadRenderer::render(drawList_, *picture_, &clear);
    drawList_.clear();
}

// Holds when compositing would copy the picture one to one. The opaque background matters because
// drawStraightInto paints it as a quad, which then hides what the game picture held before.
bool FlxCamera::coversGamePictureExactly() const {
    const bool opaqueBackground = (static_cast<std::uint32_t>(bgColor) >> 24) == 0xFF;
    return exists && visible && opaqueBackground && x == 0 && y == 0 && angle == 0 && alpha >= 1 &&
           shakeOffset_.x == 0 && shakeOffset_.y == 0 && width == FlxG::width && height == FlxG::height;
}

void FlxCamera::drawStraightInto(DrawList& gamePicture) {
    drewStraight_ = true;
    QuadDraw background;
    background.setRect(0, 0, static_cast<float>(width), static_cast<float>(height));
    background.color = ColorTransform::tint(static_cast<std::uint32_t>(bgColor));
    // Stands in for the clear in renderPicture, so it must come before the camera's quads.
    gamePicture.add(background);
    addOverlays();
    gamePicture.append(drawList_);
    drawList_.clear();
}

void FlxCamera::composite(DrawList& gamePicture) const {
    if (!picture_ || !visible || !exists || alpha <= 0) return;
    const double cx = width / 2.0, cy = height / 2.0;
    const double c = std::cos(angle * degToRad), s = std::sin(angle * degToRad);
    // The rotation pivot is the camera's centre, moved by the shake; the corners below are
    // relative to it.
    const double ox = x + shakeOffset_.x + cx, oy = y + shakeOffset_.y + cy;
    const double local[4][2] = {{-cx, -cy}, {cx, -cy}, {cx, cy}, {-cx, cy}};
    QuadDraw quad;
    quad.texture = picture_;
    for (int i = 0; i < 4; ++i) {
        quad.corners[i] = Vec2{static_cast<float>(ox + local[i][0] * c - local[i][1] * s),
                               static_cast<float>(oy + local[i][0] * s + local[i][1] * c)};
    }
    quad.color.alphaMultiplier = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
    // A rotated picture no longer lines up with whole pixels, so it is filtered even without
    // antialiasing.
    quad.smoothing = antialiasing || angle != 0;
    gamePicture.add(quad);
}
