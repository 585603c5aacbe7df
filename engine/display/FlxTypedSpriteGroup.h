// A sprite-like group whose members move with it: adding offsets a member by the group's position,
// moving the group moves every member by the difference, and alpha, visibility, scroll factor and
// cameras pass on. width/height are the members' bounds.
#pragma once

#include <algorithm>
#include <limits>
#include <memory>

#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"

template <class T = FlxSprite>
class FlxTypedSpriteGroup : public FlxSprite {
public:
    using Member = std::shared_ptr<T>;

    explicit FlxTypedSpriteGroup(double x = 0, double y = 0, int maxSize = 0)
        : FlxSprite(x, y), group(maxSize), placedX_(x), placedY_(y) {}

    FlxTypedGroup<T> group;
    std::vector<Member>& members() { return group.members; }
    int length() const { return group.length(); }

    Member add(Member sprite) {
        if (!sprite || group.contains(sprite)) return sprite;
        syncPosition();
        sprite->x += x;
        sprite->y += y;
        sprite->alpha *= alpha;
        sprite->scrollFactor = scrollFactor;
        if (cameras()) sprite->setCameras(cameras());
        group.add(sprite);
        refreshBounds();
        return sprite;
    }
    // A removed member goes back to its own coordinates (relative to nothing).
    Member remove(const Member& sprite, bool splice = false) {
        if (!group.contains(sprite)) return sprite;
        syncPosition();
        sprite->x -= x;
        sprite->y -= y;
        group.remove(sprite, splice);
        refreshBounds();
        return sprite;
    }
    void forEach(const std::function<void(const Member&)>& fn) const { group.forEach(fn); }

    void setPosition(double newX = 0, double newY = 0) override {
        syncPosition();
        moveMembers(newX - x, newY - y);
        x = placedX_ = newX;
        y = placedY_ = newY;
        refreshBounds();
    }
    void setX(double newX) { setPosition(newX, y); }
    void setY(double newY) { setPosition(x, newY); }
    void setAlpha(double value) override {
        FlxSprite::setAlpha(value);
        group.forEach([&](const Member& m) { m->setAlpha(alpha); });
    }
    void setVisible(bool on) {
        visible = on;
        group.forEach([&](const Member& m) { m->visible = on; });
    }
    void setScrollFactor(double sx, double sy) {
        scrollFactor.set(sx, sy);
        group.forEach([&](const Member& m) { m->scrollFactor.set(sx, sy); });
    }
    void setCameras(std::optional<CameraList> list) override {
        FlxSprite::setCameras(list);
        group.setCameras(list);
    }

    // Bounds of the members (world px); the group's hitbox follows them.
    void refreshBounds() {
        double left = std::numeric_limits<double>::max(), top = left;
        double right = std::numeric_limits<double>::lowest(), bottom = right;
        group.forEach([&](const Member& m) {
            left = std::min(left, m->x);
            top = std::min(top, m->y);
            right = std::max(right, m->x + m->width);
            bottom = std::max(bottom, m->y + m->height);
        });
        width = right > left ? right - left : 0;
        height = bottom > top ? bottom - top : 0;
    }
    void updateHitbox() { refreshBounds(); }

    FlxObject& screenCenter(FlxAxes axes = FlxAxes::XY) override {
        refreshBounds();
        return FlxObject::screenCenter(axes);
    }

    void update(double elapsed) override {
        if (destroyed()) return;
        FlxObject::update(elapsed);  // the group's own motion moves its members
        syncPosition();
        group.update(elapsed);
    }
    void draw() override {
        if (destroyed()) return;
        syncPosition();
        group.draw();
    }
    void kill() override {
        group.kill();
        FlxSprite::kill();
    }
    void revive() override {
        group.forEach([](const Member& m) { m->revive(); });
        FlxSprite::revive();
    }
    void destroy() override {
        group.destroy();
        FlxSprite::destroy();
    }

private:
    // Plain writes to x/y (tweens, game code) are carried over to the members here.
    void syncPosition() {
        if (x == placedX_ && y == placedY_) return;
        moveMembers(x - placedX_, y - placedY_);
        placedX_ = x;
        placedY_ = y;
    }
    void moveMembers(double dx, double dy) {
        if (dx == 0 && dy == 0) return;
        group.forEach([&](const Member& m) {
            m->x += dx;
            m->y += dy;
        });
    }

    double placedX_, placedY_;  // the position the members were last placed for
};

using FlxSpriteGroup = FlxTypedSpriteGroup<FlxSprite>;
