// Base of the chart editor's widgets: a hit box in its parent's content area (x, y local px), drawn as
// flat rectangles and "Engine Small" text, taking the left button in its scroll factor's screen space.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "display/FlxObject.h"
#include "math/FlxPoint.h"

class FlxSprite;
class FlxText;

class FlxUIWidget : public FlxObject {
public:
    FlxUIWidget(double x, double y, double width, double height) : FlxObject(x, y, width, height) {}

    std::string name;  // the widget name getEvent receives the sender by
    FlxPoint origin;   // world px of the parent's content area; set by the parent before update and draw

    double worldX() const { return origin.x + x; }
    double worldY() const { return origin.y + y; }

    // Open overlays (a drop-down's list) are drawn after every other widget and take clicks first.
    virtual bool hasOverlay() const { return false; }
    virtual void drawOverlay() {}
    // The pointer lies on the open overlay (whatever panel the overlay belongs to).
    virtual bool pointerOnOverlay() const { return false; }

protected:
    // The pointer in this widget's world space (its scroll factor applied).
    FlxPoint pointer() const;
    // The pointer lies in the local rectangle (px from the widget's top-left).
    bool pointerIn(double localX, double localY, double w, double h) const;
    // True once per press: the left button went down this update over the local rectangle and no
    // other widget took the press (an open list over it, say).
    bool claimPress(double localX, double localY, double w, double h) const;
    // Draws a child at a local position with this widget's scroll factor and cameras.
    void drawChild(FlxSprite& child, double localX, double localY) const;
    // Sends a widget event to the current screen (when it takes widget events).
    void sendEvent(const std::string& eventName, const nlohmann::ordered_json& data);

    static std::shared_ptr<FlxSprite> makeRect(int w, int h, int argb);
    static std::shared_ptr<FlxText> makeLabel(const std::string& text, double fieldWidth = 0, int size = 8,
                                              int argb = 0xFF000000);

    // The press number (FlxMouse::pressCount) already taken by a widget.
    static long takenPress_;
    // The one open overlay: no other widget, in any panel, takes a press on it.
    static const FlxUIWidget* openOverlay_;
};
