// A sprite-like group whose members move with it: adding offsets a member by the group's position,
// moving the group moves every member by the difference, and alpha, visibility, scroll factor and
// cameras pass on. width/height are the members' bounds.
// The setters pass a change on at once. Plain writes to the fields (x = 5, alpha = 0.5,
// scrollFactor.set(0, 0), a tween) reach the members the next time the group is used: members(),
// forEach, add, remove, update or draw, so no member is ever drawn or handed out stale.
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
    std::vector<Member>& members() {
        syncMembers();
        return group.members;
    }
    int length() const { return group.length(); }

    Member add(Member sprite) {
        if (!sprite || group.contains(sprite)) return sprite;
        syncMembers();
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
        syncMembers();
        sprite->x -= x;
        sprite->y -= y;
        group.remove(sprite, splice);
        refreshBounds();
        return sprite;
    }
    void forEach(const std::function<void(const Member&)>& fn) {
        syncMembers();
        group.forEach(fn);
    }

    void setPosition(double newX = 0, double newY = 0) override {
        syncMembers();
        moveMembers(newX - x, newY - y);
        x = placedX_ = newX;
        y = placedY_ = newY;
        refreshBounds();
    }
    void setX(double newX) { setPosition(newX, y); }
    void setY(double newY) { setPosition(x, newY); }
    void setAlpha(double value) override {
        FlxSprite::setAlpha(value);
        syncMembers();
    }
    void setVisible(bool on) {
        visible = on;
        syncMembers();
    }
    void setScrollFactor(double sx, double sy) {
        scrollFactor.set(sx, sy);
        syncMembers();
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
        syncMembers();
        group.update(elapsed);
    }
    void draw() override {
        if (destroyed()) return;
        syncMembers();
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
    // Carries plain writes to x/y, alpha, visible and scrollFactor (tweens, game code) over to the
    // members: each only when it changed since it was last passed on, so members' own values stay.
    void syncMembers() {
        if (x != placedX_ || y != placedY_) {
            moveMembers(x - placedX_, y - placedY_);
            placedX_ = x;
            placedY_ = y;
        }
        if (alpha != passedAlpha_) {
            passedAlpha_ = alpha;
            group.forEach([&](const Member& m) { m->setAlpha(alpha); });
        }
        if (visible != passedVisible_) {
            passedVisible_ = visible;
            group.forEach([&](const Member& m) { m->visible = visible; });
        }
        if (!(scrollFactor == passedScrollFactor_)) {
            passedScrollFactor_ = scrollFactor;
            group.forEach([&](const Member& m) { m->scrollFactor = scrollFactor; });
        }
    }
    void moveMembers(double dx, double dy) {
        if (dx == 0 && dy == 0) return;
        group.forEach([&](const Member& m) {
            m->x += dx;
            m->y += dy;
        });
    }

    double placedX_, placedY_;  // the position the members were last placed for
    double passedAlpha_ = 1;    // the alpha, visibility and scroll factor last passed on
    bool passedVisible_ = true;
    FlxPoint passedScrollFactor_{1, 1};
};

using FlxSpriteGroup = FlxTypedSpriteGroup<FlxSprite>;
