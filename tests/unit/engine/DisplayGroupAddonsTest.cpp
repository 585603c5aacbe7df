// Sprite groups that carry their members, bars filled from a parent's property, and trails.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "addons/FlxBar.h"
#include "addons/FlxGridOverlay.h"
#include "addons/FlxTrail.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/BitmapData.h"
#include "display/FlxTypedSpriteGroup.h"

namespace {
// Puts sprite groups, value bars, trails and checkerboard grids through small scenes and compares
// the resulting numbers. Members go into a group, and their own coordinates and look are then read
// to see what the group handed on. Bars and trails follow a source whose value changes between
// update calls, so a reading reflects the last update rather than the last write. Grids are judged
// by sampling single pixels from different cells.
std::shared_ptr<FlxSprite> box(double x, double y, int w, int h) {
    auto s = std::make_shared<FlxSprite>(x, y);
    s->makeGraphic(w, h);
    return s;
}
}  // namespace

TEST(DisplayGroup, MembersMoveWithTheGroupAndTakeItsLook) {
    FlxSpriteGroup group(100, 50);
    group.setScrollFactor(0, 0);
    // The group's scroll factor was set before these adds, so the check on b's factor shows that
    // add hands over the look as well as the position. For b, y becomes 50 + 20 = 70.
    auto a = group.add(box(0, 0, 10, 10));
    auto b = group.add(box(30, 20, 10, 10));
    EXPECT_DOUBLE_EQ(a->x, 100) << "add offsets by the group's position";
    EXPECT_DOUBLE_EQ(b->y, 70);
    EXPECT_EQ(b->scrollFactor, FlxPoint(0, 0));
    // The size spans the members: x runs from 100 to 140, and y from 50 to 80.
    EXPECT_DOUBLE_EQ(group.width, 40);
    EXPECT_DOUBLE_EQ(group.height, 30);

    // The setter moves the members at once, without an update; each shifts by the difference of
    // 10, so b stays 30 right of a.
    group.setX(110);
    EXPECT_DOUBLE_EQ(a->x, 110);
    EXPECT_DOUBLE_EQ(b->x, 140);
    group.y = 0;  // a plain write (a tween) is carried over at the next update
    // Zero elapsed time is enough, since the carry-over doesn't depend on time: y went from 50 to
    // 0, so b moves from 70 to 20.
    group.update(0);
    EXPECT_DOUBLE_EQ(a->y, 0);
    EXPECT_DOUBLE_EQ(b->y, 20);

    group.setAlpha(0.5);
    group.setVisible(false);
    EXPECT_DOUBLE_EQ(a->alpha, 0.5);
    EXPECT_FALSE(b->visible);

    group.screenCenter(FlxAxes::X);
    EXPECT_DOUBLE_EQ(a->x, (FlxG::width - 40) / 2.0);

    // b sits 30 right of the group's x, and removal takes that x off again. With a alone left, the
    // width shrinks from 40 to 10.
    group.remove(b, true);
    EXPECT_DOUBLE_EQ(b->x, 30) << "a removed member returns to its own coordinates";
    EXPECT_DOUBLE_EQ(group.width, 10);
}

TEST(DisplayGroup, PlainWritesToTheGroupReachItsMembersBeforeAnyoneUsesThem) {
    // Each way in: a plain write to the group's fields, then a use of the group that must see it passed on.
    struct Case {
        const char* use;
        std::function<void(FlxSpriteGroup&)> touch;
    };
    const std::vector<Case> uses{
        {"members()", [](FlxSpriteGroup& g) { g.members(); }},
        {"forEach", [](FlxSpriteGroup& g) { g.forEach([](const auto&) {}); }},
        {"update", [](FlxSpriteGroup& g) { g.update(0); }},
        {"add", [](FlxSpriteGroup& g) { g.add(box(0, 0, 1, 1)); }},
    };
    for (const Case& c : uses) {
        FlxSpriteGroup group;
        auto member = group.add(box(5, 6, 10, 10));
        member->alpha = 0.8;  // a member's own look stays until the group's changes
        // Settles the group first, so that the touch below is the one call that can pass on the
        // four writes.
        group.update(0);
        group.scrollFactor.set(0, 0);
        group.alpha = 0.25;
        group.visible = false;
        group.x = 40;
        c.touch(group);
        // Position moves by the difference, 5 + 40 = 45, but alpha is replaced: 0.25, not 0.8 ×
        // 0.25 = 0.2.
        EXPECT_EQ(member->scrollFactor, FlxPoint(0, 0)) << c.use;
        EXPECT_DOUBLE_EQ(member->alpha, 0.25) << c.use;
        EXPECT_FALSE(member->visible) << c.use;
        EXPECT_DOUBLE_EQ(member->x, 45) << c.use;
    }
    // The counterpart: update passes on changes, not current values, or the group's own alpha
    // would overwrite the member's 0.8.
    FlxSpriteGroup untouched;
    auto own = untouched.add(box(0, 0, 1, 1));
    own->alpha = 0.8;
    untouched.update(0);
    EXPECT_DOUBLE_EQ(own->alpha, 0.8) << "nothing changed on the group: nothing passed on";
}

TEST(DisplayBar, PercentDivisionsDirectionAndParentValue) {
    auto parent = std::make_shared<FlxSprite>();
    FlxBar bar(0, 0, FlxBarFillDirection::RIGHT_TO_LEFT, 200, 10, parent, "x", 0, 2);
    // Values are clamped to the range 0..2, so -3 is empty, 9 and infinity are full, and NaN
    // counts as empty. 0.333 / 2 is 16.65 %; with 100 divisions of 2 px, only 16 whole steps are
    // filled, giving 32 px.
    struct Case {
        double parentX;
        double percent;
        double filled;
    } cases[] = {{1, 50, 100}, {-3, 0, 0}, {9, 100, 200}, {NAN, 0, 0}, {INFINITY, 100, 200}, {0.333, 16.65, 32}};
    for (const Case& c : cases) {
        parent->x = c.parentX;
        bar.update(0);
        EXPECT_NEAR(bar.percent(), c.percent, 1e-9) << c.parentX;
        EXPECT_DOUBLE_EQ(bar.filledLength(), c.filled) << "steps of 1/numDivisions of 200 px";
    }
    // Takes effect without another update. Steps are now 50 px wide, and a step begun but not
    // completed isn't filled.
    bar.numDivisions = 4;
    EXPECT_DOUBLE_EQ(bar.filledLength(), 0) << "16.65 % is under the first quarter";
    bar.setRange(5, 5);
    EXPECT_DOUBLE_EQ(bar.percent(), 0) << "max <= min shows empty";

    // With a border the fill covers p % of the 198 px inside it.
    FlxBar bordered(0, 0, FlxBarFillDirection::LEFT_TO_RIGHT, 200, 10, nullptr, "", 0, 100, true);
    for (const auto& [percent, filled] : {std::pair{50.0, 99.0}, {100.0, 198.0}, {25.0, 49.5}, {0.0, 0.0}}) {
        bordered.setPercent(percent);
        EXPECT_DOUBLE_EQ(bordered.filledLength(), filled) << percent;
    }

    FlxBar health(0, 0, FlxBarFillDirection::LEFT_TO_RIGHT, 100, 10, nullptr, "", 0, 2);
    double value = 1.5;
    // The lambda holds value by reference, so value must stay alive while the bar is updated. 1.5
    // of 2 gives 75 %.
    health.setValueSource([&] { return value; });
    health.update(0);
    EXPECT_DOUBLE_EQ(health.percent(), 75);
    EXPECT_EQ(uint32_t(health.emptyColor), 0xFF005100u);
    EXPECT_EQ(uint32_t(health.fillColor), 0xFF00F400u);
}

TEST(DisplayTrail, RecordsEveryDelayUpdatesNewestFirstUpToLength) {
    auto target = box(0, 0, 4, 4);
    FlxTrail trail(target, nullptr, 3, 2);
    for (int update = 1; update <= 10; ++update) {
        target->x = update;
        trail.update(0.01);
    }
    // Records at updates 2, 4, 6, 8, 10; the newest three are kept.
    ASSERT_EQ(trail.records().size(), 3u);
    EXPECT_DOUBLE_EQ(trail.records()[0].x, 10);
    EXPECT_DOUBLE_EQ(trail.records()[2].x, 6);
    target->destroy();
    // Two more updates reach the next turn of the delay of 2, when a live target would be
    // recorded.
    trail.update(0.01);
    trail.update(0.01);
    EXPECT_DOUBLE_EQ(trail.records()[0].x, 10) << "a destroyed target records nothing";
}

TEST(DisplayGridOverlay, CheckerboardCellsAlternateByRow) {
    auto grid = FlxGridOverlay::create(10, 10, 30, 20, true, int(0xFF111111u), int(0xFF222222u));
    auto px = grid->pixels();
    EXPECT_EQ(px->width(), 30);
    // The first colour goes where column plus row is even: (5, 5) is cell (0, 0), while (15, 5) is
    // (1, 0) and (5, 15) is (0, 1).
    EXPECT_EQ(px->getPixel32(5, 5), 0xFF111111u);
    EXPECT_EQ(px->getPixel32(15, 5), 0xFF222222u);
    EXPECT_EQ(px->getPixel32(5, 15), 0xFF222222u) << "the second row starts one cell over";
    auto plain = FlxGridOverlay::create(10, 10, 30, 20, false, int(0xFF111111u), int(0xFF222222u));
    EXPECT_EQ(plain->pixels()->getPixel32(5, 15), 0xFF111111u);
    EXPECT_EQ(FlxGridOverlay::create(8, 8)->frameWidth, FlxG::width);

    auto sprite = std::make_shared<FlxSprite>();
    // The last argument asks for a graphic of its own, because overlay draws into the sprite's
    // pixels and a shared solid graphic would show the grid elsewhere too.
    sprite->makeGraphic(20, 20, int(0xFF000000u), true);
    FlxGridOverlay::overlay(sprite, 10, 10, -1, -1, true, int(0x80FFFFFFu), int(0x00000000u));
    uint32_t blended = sprite->pixels()->getPixel32(2, 2);
    EXPECT_EQ(blended >> 24, 0xFFu);
    // 255 × 128 / 255 = 128, with 1 allowed for rounding. The pixel at (12, 2) falls in the next
    // cell, whose colour is fully transparent, so it stays black.
    EXPECT_NEAR(int(blended & 0xFF), 128, 1) << "half-transparent white over black";
    EXPECT_EQ(sprite->pixels()->getPixel32(12, 2), 0xFF000000u);

    // An oversized request is refused as a bitmap, and no cell loop runs over the asked size.
    TraceSink::setEcho(false);
    // Each side fits an int, but the product, 4 × 10^18, does not. The refusal still returns a
    // sprite that can be dereferenced, with width 0.
    EXPECT_EQ(FlxGridOverlay::create(1, 1, 2000000000, 2000000000)->frameWidth, 0);
    TraceSink::setEcho(true);
}
