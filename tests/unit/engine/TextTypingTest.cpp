// Typing text (one character per delay, callbacks, skip) and the frame-rate counter's 1000 ms window.
#include <gtest/gtest.h>

#include "core/MonotonicClock.h"
#include "text/FPS.h"
#include "text/FlxTypeText.h"

// Feeds time in by hand, through update for the typing and a manual clock for the frame counter,
// so no result depends on the machine's speed.
TEST(TextTyping, RevealsOneCharacterPerDelay) {
    FlxTypeText t(0, 0, 300, "Héllo", 16);
    EXPECT_EQ(t.text(), "");
    int completed = 0;
    t.start(0.05, false, false, {}, [&] { ++completed; });
    struct Step {
        double elapsed;
        const char* shown;
    } steps[] = {{0.04, ""}, {0.01, "H"}, {0.05, "Hé"}, {0.1, "Héll"}};  // a long update types several
    // Time left over carries into the next update: 0.04 shows nothing, and 0.01 more completes the
    // first delay of 0.05. The "é" is two bytes but appears as one character.
    for (const Step& s : steps) {
        t.update(s.elapsed);
        EXPECT_EQ(t.text(), s.shown);
    }
    EXPECT_EQ(completed, 0);
    t.update(1);
    EXPECT_EQ(t.text(), "Héllo");
    EXPECT_EQ(completed, 1);

    t.resetText("Next line");
    EXPECT_EQ(t.text(), "");
    t.start(0.05);
    t.update(0.05);
    t.skip();
    EXPECT_EQ(t.text(), "Next line");
    // The second start passes no callback, so the one given to the first is still in use.
    EXPECT_EQ(completed, 2) << "skipping completes the typing";
}

TEST(TextTyping, FpsCountsFramesOfTheLastSecond) {
    MonotonicClock::setManual(true);
    FPS counter(10, 3, 0xFFFFFF);
    EXPECT_EQ(counter.currentFPS(), 0);
    EXPECT_EQ(counter.text(), "FPS: ") << "no number before the first count";
    for (int i = 0; i < 100; ++i) {  // frames 16 ms apart: the last second holds frames 37..99
        counter.enterFrame(16);
        MonotonicClock::advanceMs(16);
    }
    // The last frame is drawn at 99 * 16 = 1584 ms, so the window begins at 584. Frame 36 (576 ms)
    // is out and frame 37 (592 ms) is in, leaving 63.
    EXPECT_EQ(counter.currentFPS(), 63);
    EXPECT_EQ(counter.text(), "FPS: 63");
    MonotonicClock::advanceMs(2000);
    counter.enterFrame(2000);
    EXPECT_EQ(counter.currentFPS(), 1) << "a stall leaves only the frame just drawn";
    counter.setTextColor(0xFF0000);
    EXPECT_EQ(counter.textColor(), 0xFF0000);
    MonotonicClock::setManual(false);
}
