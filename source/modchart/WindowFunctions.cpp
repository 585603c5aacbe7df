// Window functions over the application window.
#include "modchart/WindowFunctions.h"

#include <algorithm>
#include <optional>

#include "app/Application.h"
#include "app/Window.h"
#include "lua/LuaArgs.h"
#include "modchart/HostTable.h"

namespace {
using Args = HostTable::Args;
using LuaArgs::at;

// The fields are filled by position in changeableWindow, so their order must match the braces
// there.
struct Placement {
    int x, y, width, height;
};
// changeableWindow fills this and restoreWindow empties it. While it is empty, no script change is
// waiting to be undone.
std::optional<Placement> beforeScript;  // the window as it was before the script first changed it

Window* window() {
    auto* app = Application::current();
    return app ? app->window() : nullptr;
}

// The window a script may change: none in fullscreen. Remembers the first placement.
Window* changeableWindow() {
    Window* w = window();
    // Fullscreen is ruled out before the placement is saved, so a fullscreen size can't become the
    // one to return to.
    if (!w || w->fullscreen()) return nullptr;
    // Only the first change saves. A later one would store a placement the script itself had made.
    if (!beforeScript) beforeScript = Placement{w->x(), w->y(), w->width(), w->height()};
    return w;
}

// When the bounds cross, low wins: for 500 between 320 and 200, the upper bound is raised to 320
// and the result is 320.
int clampInto(int value, int low, int high) { return std::max(low, std::min(value, std::max(low, high))); }

// Whether at least keptOnScreen px of each side of the window lie on the area.
bool keptOn(const Window::Area& area, int x, int y, int width, int height) {
    // A window smaller than 64 px in one direction must lie wholly on the area in that direction,
    // as it has no more to show.
    const int keepX = std::min(WindowFunctions::keptOnScreen, width);
    const int keepY = std::min(WindowFunctions::keptOnScreen, height);
    // For an area from 0 to 1920 and a window 800 wide, x may run from -736 to 1856.
    return x <= area.x + area.width - keepX && x + width >= area.x + keepX && y <= area.y + area.height - keepY &&
           y + height >= area.y + keepY;
}

// Takes the getter to call as a member pointer, so all the measuring functions share one null
// test. Without a window they give 0.
Dynamic measure(int (Window::*read)() const) {
    const Window* w = window();
    return w ? Dynamic((w->*read)()) : Dynamic(0);
}
}  // namespace

void WindowFunctions::setWindowPos(int x, int y) {
    Window* w = changeableWindow();
    if (!w) return;
    const int width = w->width(), height = w->height();
    const auto areas = w->usableAreas();
    // Every display is tried before anything is corrected, so a script may move the window to a
    // second display and the position is kept as given.
    const bool onSomeDisplay =
        std::any_of(areas.begin(), areas.end(), [&](const Window::Area& a) { return keptOn(a, x, y, width, height); });
    // With no known area there is nothing to measure against, and the position goes through
    // unchanged.
    if (!onSomeDisplay && !areas.empty()) {
        const Window::Area& own = areas.front();
        const int keepX = std::min(keptOnScreen, width), keepY = std::min(keptOnScreen, height);
        // These are the bounds of keptOn, applied to the first area. With that area 1920 wide from
        // 0 and a window of 800, an x of 5000 becomes 1856.
        x = clampInto(x, own.x + keepX - width, own.x + own.width - keepX);
        y = clampInto(y, own.y + keepY - height, own.y + own.height - keepY);
    }
    w->setX(x);
    w->setY(y);
}

void WindowFunctions::resizeWindow(int width, int height) {
    Window* w = changeableWindow();
    if (!w) return;
    const auto areas = w->usableAreas();
    // Without a known area the requested size is its own upper bound, so only the minimum applies.
    const int maxWidth = areas.empty() ? width : areas.front().width;
    const int maxHeight = areas.empty() ? height : areas.front().height;
    // On an area smaller than the minimum size, clampInto lets the minimum win.
    w->resize(clampInto(width, minWidth, maxWidth), clampInto(height, minHeight, maxHeight));
}

void WindowFunctions::restoreWindow() {
    if (!beforeScript) return;
    const Placement placement = *beforeScript;
    // The saved placement is used up before the window is tested, so it is dropped even in
    // fullscreen and a second call does nothing. The next change then saves afresh.
    beforeScript.reset();
    // This uses window() because changeableWindow would save a new placement now that the old one
    // is cleared.
    Window* w = window();
    if (!w || w->fullscreen()) return;
    w->resize(placement.width, placement.height);
    w->setX(placement.x);
    w->setY(placement.y);
}

void WindowFunctions::define(HostTable& t) {
    t.add("setWindowPos", 2,
          HostTable::action([](const Args& a) { setWindowPos(LuaArgs::toInt(at(a, 0)), LuaArgs::toInt(at(a, 1))); }));
    t.add("getWindowX", 0, [](const Args&) { return measure(&Window::x); });
    t.add("getWindowY", 0, [](const Args&) { return measure(&Window::y); });
    t.add("resizeWindow", 2,
          HostTable::action([](const Args& a) { resizeWindow(LuaArgs::toInt(at(a, 0)), LuaArgs::toInt(at(a, 1))); }));
    t.add("getScreenWidth", 0, [](const Args&) { return measure(&Window::displayWidth); });
    t.add("getScreenHeight", 0, [](const Args&) { return measure(&Window::displayHeight); });
    t.add("getWindowWidth", 0, [](const Args&) { return measure(&Window::width); });
    t.add("getWindowHeight", 0, [](const Args&) { return measure(&Window::height); });
}
