// A named widget group: the content of one tab. Widgets are placed relative to its origin; an open
// drop-down list takes clicks before the widgets under it and is drawn over them.
#pragma once

#include <memory>
#include <string>

#include "core/FlxTypedGroup.h"
#include "math/FlxPoint.h"
#include "ui/FlxUIWidget.h"

class FlxUI : public FlxTypedGroup<FlxUIWidget> {
public:
    FlxUI() = default;

    std::string name;  // the tab it belongs to
    FlxPoint origin;   // world px of the content area; set by the tab menu
    FlxPoint scrollFactor{1, 1};

    void update(double elapsed) override;
    void draw() override;

private:
    void placeMembers();
};
