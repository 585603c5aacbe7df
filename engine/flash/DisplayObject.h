// Base of the display list: position, opacity, visibility, parent and stage, and the two per-frame
// hooks the application calls (enterFrame before drawing, draw over the game picture).
#pragma once

#include <memory>
#include <string>

#include "flash/EventDispatcher.h"

class DrawList;
class FlxText;
class Stage;
class Sprite;

// Where a display object draws: game-picture pixels = offset + local · scale; opacity multiplies.
struct DisplayTransform {
    double x = 0, y = 0;
    double scale = 1;
    double alpha = 1;
};

// A box in local px; an empty box (nothing drawn) adds nothing to a union and measures 0.
struct DisplayBounds {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;

    static DisplayBounds of(double left, double top, double right, double bottom);
    void include(const DisplayBounds& other);
    DisplayBounds offset(double dx, double dy) const;
    double width() const { return empty ? 0 : right - left; }
    double height() const { return empty ? 0 : bottom - top; }
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    ~DisplayObject() override = default;

    double x = 0, y = 0;  // stage px relative to the parent
    double alpha = 1;
    bool visible = true;
    std::string name;

    std::shared_ptr<Stage> stage() const { return stage_.lock(); }  // null until added under the stage
    std::shared_ptr<Sprite> parent() const { return parent_.lock(); }

    // Once per delivered frame, before drawing (elapsed in ms since the previous frame).
    virtual void enterFrame(double elapsedMs);
    // Adds this object's quads to the game picture; `t` already includes this object's x, y and alpha.
    virtual void draw(DrawList& picture, const DisplayTransform& t);
    // Size of the drawing in px; 0 for an object that draws nothing.
    virtual double width() const { return 0; }
    virtual double height() const { return 0; }
    // The drawing's box in local px; by default (0, 0) to (width, height).
    virtual DisplayBounds bounds() const;

protected:
    friend class Sprite;
    // Draws an engine text sprite laid out at (0, 0) as this object's picture.
    void drawText(const FlxText& label, DrawList& picture, const DisplayTransform& t) const;
    // Runs before "addedToStage" is dispatched on this object.
    virtual void onAddedToStage() {}
    virtual void attach(const std::shared_ptr<Sprite>& parent, const std::weak_ptr<Stage>& stage);
    void detach();
    // Off the stage with its whole subtree (a later add under the stage announces it again).
    virtual void leaveStage();

    std::weak_ptr<Sprite> parent_;
    std::weak_ptr<Stage> stage_;
};
