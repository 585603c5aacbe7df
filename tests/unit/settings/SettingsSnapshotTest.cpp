// The gameplay settings snapshot copied from the save slot, and its reset after a replay.
#include "unit/settings/SettingsFixture.h"

#include "settings/PlayStateChangeables.h"

namespace {
// Checks how PlayStateChangeables fills its static fields from FlxG::save and what a reset puts
// back. The first test writes five keys into the slot, calls copyFromSave() and compares the
// fields; the second sets fields directly and calls resetAfterReplay().
class SettingsSnapshot : public SettingsFixture {};
}  // namespace

TEST_F(SettingsSnapshot, SnapshotCopiesTheStoredSettings) {
    struct Case {
        // The inputs are held as Value so that a row can store null or a wrong kind. Kinds are not
        // converted: the text "7" for frames gives 10, and the number 1 for botplay gives false.
        Value downscroll, frames, scrollSpeed, botplay, optimize;
        bool useDownscroll;
        // A fractional frame count loses its fraction: 10.9 is read as 10, not 11.
        int safeFrames;
        double speed;
        bool botPlay, optimizeOn;
    };
    const std::vector<Case> cases{
        {true, 7, 1, true, true, true, 7, 1.0, true, true},
        {false, 10.9, 2.5, false, false, false, 10, 2.5, false, false},
        // Missing or wrong-kind values are read as their defaults.
        {nullptr, nullptr, nullptr, nullptr, nullptr, false, 10, 1.0, false, false},
        {"yes", "7", "fast", 1, "on", false, 10, 1.0, false, false},
    };
    for (const Case& c : cases) {
        FlxG::save.set("downscroll", c.downscroll);
        FlxG::save.set("frames", c.frames);
        FlxG::save.set("scrollSpeed", c.scrollSpeed);
        FlxG::save.set("botplay", c.botplay);
        FlxG::save.set("optimize", c.optimize);
        PlayStateChangeables::copyFromSave();
        EXPECT_EQ(PlayStateChangeables::useDownscroll, c.useDownscroll);
        EXPECT_EQ(PlayStateChangeables::safeFrames, c.safeFrames);
        EXPECT_DOUBLE_EQ(PlayStateChangeables::scrollSpeed, c.speed);
        EXPECT_EQ(PlayStateChangeables::botPlay, c.botPlay);
        EXPECT_EQ(PlayStateChangeables::Optimize, c.optimizeOn);
    }
    // The snapshot is a copy: changing it leaves the slot alone.
    PlayStateChangeables::scrollSpeed = 3;
    // The last row left "fast" in the slot, so this also shows that copyFromSave() does not write
    // its default back.
    EXPECT_EQ(FlxG::save.get("scrollSpeed"), "fast");
}

TEST_F(SettingsSnapshot, SnapshotAfterAReplayEnds) {
    PlayStateChangeables::useDownscroll = true;
    PlayStateChangeables::botPlay = true;
    PlayStateChangeables::scrollSpeed = 2.2;
    PlayStateChangeables::safeFrames = 4;
    PlayStateChangeables::resetAfterReplay();
    EXPECT_FALSE(PlayStateChangeables::useDownscroll);
    EXPECT_FALSE(PlayStateChangeables::botPlay);
    EXPECT_DOUBLE_EQ(PlayStateChangeables::scrollSpeed, 1.0);
    // The reset leaves safeFrames out, so the 4 set above stays.
    EXPECT_EQ(PlayStateChangeables::safeFrames, 4);
}
