// A group whose members stand in order of y (world px) and that updates and draws only those the main
// camera can see: a binary search finds the first member at or below the view's top, less the tallest.
#pragma once

#include <algorithm>
#include <memory>

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "render/FlxCamera.h"

template <class T>
class WindowedGroup : public FlxTypedGroup<T> {
public:
    double tallest = 0;  // px, the largest member height; members above the view may reach into it

    // Re-establishes the order (stable) and the tallest height after members changed.
    void sortByY() {
        auto& list = this->members;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->y < b->y; });
        tallest = 0;
        for (const auto& m : list) tallest = std::max(tallest, m->height);
    }

    // Index range [first, last) of members whose y lies in [top, bottom).
    std::pair<std::size_t, std::size_t> rangeY(double top, double bottom) const {
        const auto& list = this->members;
        const auto byY = [](const auto& m, double y) { return m->y < y; };
        const auto first = std::lower_bound(list.begin(), list.end(), top, byY);
        const auto last = std::lower_bound(first, list.end(), bottom, byY);
        return {static_cast<std::size_t>(first - list.begin()), static_cast<std::size_t>(last - list.begin())};
    }

    // Members in the main camera's view (all of them without a camera).
    std::pair<std::size_t, std::size_t> inView() const {
        const auto& camera = FlxG::camera;
        if (!camera) return {0, this->members.size()};
        const double viewHeight = camera->height / camera->zoom();
        const double top = camera->scroll.y + camera->height / 2.0 - viewHeight / 2;
        return rangeY(top - tallest - 1, top + viewHeight + 1);
    }

    void update(double elapsed) override {
        const auto [first, last] = inView();
        for (std::size_t i = first; i < last && i < this->members.size(); ++i) {
            const auto m = this->members[i];  // held: an update may change the group
            if (m->exists && m->active) m->update(elapsed);
        }
    }

    void draw() override {
        const auto [first, last] = inView();
        DrawCameraScope scope(this->cameras_);
        for (std::size_t i = first; i < last; ++i) {
            const auto& m = this->members[i];
            if (m->exists && m->visible) m->draw();
        }
    }
};
