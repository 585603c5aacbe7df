// A view into the world with its own picture: scroll, zoom, angle, follow, shake, flash and fade.
// Objects submit world-space quads with drawQuad; the camera applies only its view transform
// (c + (p − scroll·sf − c)·zoom, c = the picture centre), culls, and batches into its DrawList.
// Each frame the picture is drawn cleared to bgColor with the flash and fade overlays on top, then
// composited into the game picture at (x, y) with angle and alpha; a lone camera that would be copied
// unchanged over the whole game picture draws straight into it instead.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "core/FlxBasic.h"
#include "math/FlxAxes.h"
#include "math/FlxPoint.h"
#include "render/DrawList.h"
#include "render/FlxCameraFollowStyle.h"

class Texture;

class FlxCamera : public FlxBasic {
public:
    // width/height 0 take the game size (FlxG::width/height); zoom 0 takes 1.
    FlxCamera(double x = 0, double y = 0, int width = 0, int height = 0, double zoom = 0);
    ~FlxCamera() override;

    double x = 0, y = 0;  // game-screen px of the picture's top-left
    int width = 0, height = 0;  // px
    FlxPoint scroll;      // world point at the view's top-left at zoom 1
    double angle = 0;     // degrees, clockwise, about the picture centre
    double alpha = 1;     // picture opacity 0..1
    int bgColor;          // ARGB; alpha 0 = transparent
    bool antialiasing = false;  // smoothing when the picture is composited

    double zoom() const { return zoom_; }
    void setZoom(double zoom);  // 0 means 1

    // Follow: any object with x, y, width, height (held weakly). lerp: see followLerp.
    template <class Target>
    void follow(const std::shared_ptr<Target>& target, FlxCameraFollowStyle style = FlxCameraFollowStyle::LOCKON,
                std::optional<double> lerp = std::nullopt) {
        if (!target) return unfollow();
        std::weak_ptr<Target> weak = target;
        followMidpoint_ = [weak]() -> std::optional<FlxPoint> {
            const auto t = weak.lock();
            if (!t) return std::nullopt;
            return FlxPoint(t->x + t->width / 2, t->y + t->height / 2);
        };
        followStyle = style;
        followLerp = lerp;
    }
    void follow(std::nullptr_t) { unfollow(); }
    void unfollow() { followMidpoint_ = nullptr; }
    bool following() const { return static_cast<bool>(followMidpoint_); }
    // Per update, scroll moves toward the wanted scroll by followLerp × updateFramerate / 60; nullopt,
    // non-finite or ≥ 60 / updateFramerate snaps at once.
    std::optional<double> followLerp;
    FlxCameraFollowStyle followStyle = FlxCameraFollowStyle::LOCKON;

    void focusOn(const FlxPoint& point);  // scroll = point − (width/2, height/2)

    void shake(double intensity = 0.05, double duration = 0.5, std::function<void()> onComplete = {},
               bool force = true, FlxAxes axes = FlxAxes::XY);
    void flash(int color = static_cast<int>(0xFFFFFFFFu), double duration = 1, std::function<void()> onComplete = {},
               bool force = false);
    void fade(int color = static_cast<int>(0xFF000000u), double duration = 1, bool fadeIn = false,
              std::function<void()> onComplete = {}, bool force = false);
    void stopFX();  // ends shake, flash and fade without their callbacks
    FlxPoint shakeOffset() const { return shakeOffset_; }  // px, this update
    double shakeIntensity() const { return shakeDuration_ > 0 ? shakeIntensity_ : 0; }  // of the camera size; 0 when still
    double shakeTimeLeft() const { return std::max(shakeDuration_, 0.0); }  // s
    double flashAlpha() const;  // current overlay opacities, 0 when none
    double fadeAlpha() const;

    // Follow, shake, flash and fade (once per update step).
    void update(double elapsed) override;
    void destroy() override;

    // --- Drawing ---
    // A world point with scroll factor sf, in picture pixels.
    Vec2 toView(double worldX, double worldY, const FlxPoint& scrollFactor) const;
    // Submits a quad whose corners are world-space; quads wholly outside the view are dropped.
    void drawQuad(QuadDraw quad, const FlxPoint& scrollFactor = FlxPoint(1, 1));
    // Submits a quad whose corners are already picture pixels (overlays, backgrounds).
    void drawViewQuad(const QuadDraw& quad);
    // Fills the whole view with an ARGB colour times alpha.
    void fill(int argb, double alpha = 1);

    const DrawList& drawList() const { return drawList_; }
    void clearDrawList() { drawList_.clear(); }
    // Renders the collected quads into the picture (cleared to bgColor), overlays on top; clears the list.
    void renderPicture();
    // Adds the composited picture to the game picture's list.
    void composite(DrawList& gamePicture) const;
    // Whether compositing would copy the picture unchanged onto the whole game picture (placed at 0,0 at
    // the game size, upright, opaque, not shaking, over an opaque bgColor).
    bool coversGamePictureExactly() const;
    // Instead of renderPicture + composite: the bgColor fill, the quads and the overlays go straight
    // into the game picture's list (same pixels, one full-screen pass fewer); clears the list.
    void drawStraightInto(DrawList& gamePicture);
    // The camera's own picture of the last frame; null when it drew straight into the game picture.
    std::shared_ptr<Texture> picture() const { return drewStraight_ ? nullptr : picture_; }
    bool drewStraight() const { return drewStraight_; }

    // The camera list of every object without its own, read at draw time.
    static CameraList defaultCameras;

private:
    struct Effect {
        bool active = false;
        int color = 0;
        double duration = 0;  // s
        double elapsed = 0;   // s
        bool fadeIn = false;
        std::function<void()> onComplete;
    };
    void updateFollow();
    void addOverlays();  // flash and fade fills over the collected quads
    void updateShake(double elapsed);
    static void advance(Effect& effect, double elapsed);

    double zoom_ = 1;
    std::function<std::optional<FlxPoint>()> followMidpoint_;
    Effect flash_, fade_;
    bool fadeHolds_ = false;  // a finished fade-out keeps covering the picture
    int fadeColor_ = 0;
    double shakeIntensity_ = 0, shakeDuration_ = 0;
    FlxAxes shakeAxes_ = FlxAxes::XY;
    std::function<void()> shakeComplete_;
    FlxPoint shakeOffset_;
    DrawList drawList_;
    std::shared_ptr<Texture> picture_;
    bool drewStraight_ = false;
};
