// Widget group: placement, overlay-first input, overlay-last drawing.
#include "ui/FlxUI.h"

void FlxUI::placeMembers() {
    for (const auto& widget : members)
        if (widget) {
            widget->origin = origin;
            widget->scrollFactor = scrollFactor;
            if (cameras()) widget->setCameras(cameras());
        }
}

void FlxUI::update(double elapsed) {
    placeMembers();
    const auto widgets = members;  // a callback may change the group
    for (const auto& widget : widgets)
        if (widget && widget->exists && widget->active && widget->hasOverlay()) widget->update(elapsed);
    // Later widgets lie on top, so they see a press first.
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        if (*it && (*it)->exists && (*it)->active && !(*it)->hasOverlay()) (*it)->update(elapsed);
}

void FlxUI::draw() {
    placeMembers();
    for (const auto& widget : members)
        if (widget && widget->exists && widget->visible) widget->draw();
    for (const auto& widget : members)
        if (widget && widget->exists && widget->visible && widget->hasOverlay()) widget->drawOverlay();
}
