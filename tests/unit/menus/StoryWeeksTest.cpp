// Week titles and unlocked weeks: the glide at two frame-rate caps, the flash cycle, the cycle's lower
// bound, and the flags that unlockNextWeek stores and unlockWeeks reads back.
#include "unit/menus/MenusFixture.h"

#include "menus/MenuItem.h"
#include "menus/StoryMenuState.h"

namespace {
using StoryWeeks = MenusFixture;

// A title starts at y 0 and glides toward 480, its place when targetY is 0. Each update covers a
// share of the remaining distance: 0.17 at a cap of 60, and half of that, 0.085, at 120.
double glideAfter(int updates, int fpsCap) {
    FlxG::save.data["fpsCap"] = fpsCap;
    MenuItem item(0, 0, 0);
    for (int i = 0; i < updates; ++i) item.update(1.0 / fpsCap);
    return item.y;
}
}  // namespace

TEST_F(StoryWeeks, TheGlideStepIsScaledByTheFrameRateCap) {
    EXPECT_NEAR(glideAfter(1, 60), 480 * 0.17, 1e-9);
    EXPECT_NEAR(glideAfter(1, 120), 480 * 0.085, 1e-9);
    // Both calls cover one second. By then either title is within a small fraction of a pixel of
    // 480, well inside the tolerance of 5.
    EXPECT_NEAR(glideAfter(60, 60), glideAfter(120, 120), 5) << "about the same time at either cap";

    MenuItem above(0, 0, 1);
    // The place follows targetY, not the week number given to the constructor: one row up is 120
    // px higher, 480 - 120 = 360.
    above.targetY = -1;
    for (int i = 0; i < 400; ++i) above.update(1.0 / 60);
    EXPECT_NEAR(above.y, 360, 1e-6);
}

TEST_F(StoryWeeks, AFlashingTitleTurnsCyanForHalfOfEachCycle) {
    struct Case {
        double elapsed;
        int cycle;
    };
    // The cycle is a tenth of the frame rate: 120 / 10 = 12 and 60 / 10 = 6. At 0.3 s per frame it
    // would round to 0, so it is held at 1, and an elapsed time of 0 gives 6.
    for (const Case c : {Case{1.0 / 120, 12}, Case{1.0 / 60, 6}, Case{0.3, 1}, Case{0, 6}}) {
        FlxG::elapsed = c.elapsed;
        MenuItem item(0, 0, 0);
        EXPECT_EQ(item.fakeFramerate, c.cycle) << c.elapsed;
    }
    FlxG::elapsed = 1.0 / 120;
    MenuItem item(0, 0, 0);
    item.startFlashing();
    // The second call must change nothing. If it made the count advance faster, the cyan half
    // would not begin at the sixth update.
    item.startFlashing();
    std::string tints;
    for (int i = 0; i < 12; ++i) {
        item.update(1.0 / 120);
        tints += item.week->color == MenuItem::flashColor ? 'c' : 'w';
    }
    // With a cycle of 12, updates 6 to 11 are cyan and the twelfth starts the next cycle in white.
    EXPECT_EQ(tints, "wwwwwccccccw");

    FlxG::save.data["flashing"] = false;
    MenuItem steady(0, 0, 0);
    steady.startFlashing();
    tints.clear();
    for (int i = 0; i < 12; ++i) {
        steady.update(1.0 / 120);
        tints += steady.week->color == MenuItem::flashColor ? 'c' : 'w';
    }
    EXPECT_EQ(tints, "wwwwwccccccc") << "with flashing off it stays cyan";
}

TEST_F(StoryWeeks, EveryFinishedWeekKeepsTheSameUnlockedFlags) {
    struct Case {
        Value saved;
        std::size_t flags;
    };
    // The number of flags is the stored value plus 3. Fractions are cut, so 2.7 counts as 2 and
    // gives 5, and negative values count as 0 and give 3.
    StoryMenuState menu;
    // A missing or non-numeric value reads as the setting's default, 7, as every setting does.
    for (const Case& c : {Case{Value(), 10}, Case{0, 3}, Case{1, 4}, Case{7, 10}, Case{"9", 10}, Case{2.7, 5}, Case{-2, 3}}) {
        FlxG::save.data["weekUnlocked"] = c.saved;
        EXPECT_EQ(menu.unlockWeeks().size(), c.flags) << c.saved.dump();
    }

    FlxG::save.data["weekUnlocked"] = 7;
    // Ten flags are stored as 7, the same 3 taken off again. If they were not, the stored value
    // would grow with each round of reading and finishing a week.
    for (int round = 0; round < 3; ++round) {
        StoryMenuState::weekUnlocked = menu.unlockWeeks();
        StoryMenuState::unlockNextWeek(0);
        StoryMenuState::unlockNextWeek(1);
        EXPECT_EQ(FlxG::save.data["weekUnlocked"], 7) << "round " << round;
    }
    StoryMenuState::unlockNextWeek(5);
    EXPECT_EQ(FlxG::save.data["weekUnlocked"], 7);

    FlxG::save.data["weekUnlocked"] = 1;  // after the options' progress reset
    // A stored 1 gives four flags, and the list has to be read again here because unlockNextWeek
    // works on the static one left from the rounds above.
    StoryMenuState::weekUnlocked = menu.unlockWeeks();
    StoryMenuState::unlockNextWeek(1);
    EXPECT_EQ(FlxG::save.data["weekUnlocked"], 2) << "week 1 finished: one more week";
    EXPECT_TRUE(TraceSink::contains("Week 1 beat (Week 2 unlocked)"));
}
