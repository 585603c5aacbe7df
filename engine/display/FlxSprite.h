// Sprite with atlas frames, animation controller, hitbox fitting and drawing through the cameras.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "animation/FlxAnimationController.h"
#include "display/FlxObject.h"
#include "math/FlxColor.h"
#include "math/FlxRect.h"
#include "render/RenderTypes.h"

class BitmapData;
class FlxAtlasFrames;
class FlxGraphic;
class FlxGraphicsShader;
struct FlxFrame;

class FlxSprite : public FlxObject {
public:
    // Without a graphic the sprite draws nothing and is 0×0.
    FlxSprite(double x = 0, double y = 0, std::optional<std::string> graphicId = std::nullopt);
    FlxSprite(double x, double y, std::shared_ptr<FlxGraphic> graphic);
    ~FlxSprite() override;

    // --- Graphic and frames ---
    // animated: cut row by row into frameWidth×frameHeight frames (0 = the image's height).
    // Sets frame size, hitbox and origin to one frame and clears the animations; scale and offset stay.
    FlxSprite& loadGraphic(const std::string& id, bool animated = false, int frameWidth = 0, int frameHeight = 0,
                           bool unique = false, std::optional<std::string> key = std::nullopt);
    FlxSprite& loadGraphic(std::shared_ptr<FlxGraphic> graphic, bool animated = false, int frameWidth = 0,
                           int frameHeight = 0);
    FlxSprite& loadGraphic(std::shared_ptr<BitmapData> bitmap, bool animated = false, int frameWidth = 0,
                           int frameHeight = 0, bool unique = false, std::optional<std::string> key = std::nullopt);
    // A solid rectangle; without unique it is shared through the cache under (width, height, colour).
    FlxSprite& makeGraphic(int width, int height, int argb = FlxColor::WHITE, bool unique = false,
                           std::optional<std::string> key = std::nullopt);

    // Frames setter: clears the animations, shows frame 0, resets hitbox size and origin to that frame.
    void setFrames(std::shared_ptr<FlxAtlasFrames> frames);
    const std::shared_ptr<FlxAtlasFrames>& frames() const { return frames_; }
    const std::shared_ptr<FlxGraphic>& graphic() const { return graphic_; }
    const FlxFrame* frame() const;  // frame now shown, or null
    int numFrames() const;

    // The graphic's CPU pixels; any change to them re-uploads the texture before the next draw.
    std::shared_ptr<BitmapData> pixels() const;
    void setPixels(std::shared_ptr<BitmapData> bitmap);

    // --- Look ---
    int frameWidth = 0, frameHeight = 0;  // untrimmed size of the frame now shown (px)
    FlxPoint scale{1, 1};
    FlxPoint offset;  // the frame is drawn at position − offset
    FlxPoint origin;  // pivot of scale and rotation (frame px)
    double alpha = 1;  // raw value; setAlpha clamps, drawing clamps too
    int color = FlxColor::WHITE;  // RGB tint (ARGB int, alpha byte ignored)
    bool flipX = false, flipY = false;
    bool antialiasing = false;  // linear filtering when true
    std::optional<FlxRect> clipRect;  // frame px; empty or negative draws nothing
    std::shared_ptr<FlxGraphicsShader> shader;
    BlendMode blend = BlendMode::Normal;
    FlxAnimationController animation;

    virtual void setAlpha(double value);
    // The flips the frame is drawn with: the sprite's own combined with the current animation's.
    bool combinedFlipX() const;
    bool combinedFlipY() const;

    // --- Fitting ---
    // scale = size / frame size; an axis ≤ 0 takes the other axis's scale; the hitbox is not touched.
    void setGraphicSize(double width, double height = 0);
    // Hitbox = scaled frame, offset so the scaled picture's top-left sits at (x, y), origin = frame centre.
    void updateHitbox();
    void centerOffsets(bool adjustPosition = false);
    void centerOrigin();
    FlxPoint getGraphicMidpoint() const;  // (x + frameWidth/2, y + frameHeight/2)

    // A new sprite with the same graphic, frames and animations, at (0, 0) with default look.
    std::shared_ptr<FlxSprite> clone() const;

    void update(double elapsed) override;  // motion, then the animation
    void draw() override;
    void destroy() override;

    // Enters alpha, color, flips, scale, offset, origin, antialiasing, frame size and animation name.
    static void registerReflection();

    // The quad this sprite would submit (world space), or nullopt when nothing is drawn.
    std::optional<QuadDraw> worldQuad() const;

protected:
    // World positions of a frame-px rectangle's corners (top-left, top-right, bottom-right, bottom-left)
    // after flips, scale and rotation about the origin, at position − offset.
    std::array<Vec2, 4> frameRectToWorld(double left, double top, double right, double bottom) const;
    // Submits a finished world quad to each of this sprite's cameras.
    void submit(const QuadDraw& quad) const;
    void frameShown(int frameIndex);
    void resetFrameSize();

    std::shared_ptr<FlxGraphic> graphic_;
    std::shared_ptr<FlxAtlasFrames> frames_;
    int frameIndex_ = 0;
};
