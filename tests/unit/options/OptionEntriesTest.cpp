// The option entries on their own: labels from the save slot, toggles, the three value entries and the
// resets. No screen: the entries only read and write the slot, the song clock and the frame-rate cap.
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "menus/StoryMenuState.h"
#include "options/Options.h"
#include "rhythm/Conductor.h"
#include "shell/Main.h"
#include "unit/settings/SettingsFixture.h"

namespace {

// Puts values into FlxG::save, builds entries with Option::make, presses or steps them, then
// compares the label, the stored value and, for some settings, the running copy held in Main or
// Conductor. The slot and those running copies are static state shared by the tests, so the
// fixture fills the defaults before a test and puts running state back after it. Code that writes
// the frames straight into the slot has to call Conductor::recalculateTimings before the hit
// windows follow. Reset entries need two presses, the first of which only arms them.
class OptionEntries : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        PlayerSettings::init();
        VeskEngineData::initSave();  // every setting at its default, as at launch
    }
    // Main::watermarks and Conductor's timings outlive a test, so they are put back by hand. The
    // frames must be stored before recalculateTimings runs, because the hit window is worked out
    // from the saved number; in the other order the next test would start with this one's window.
    void TearDown() override {
        Main::watermarks = true;
        FlxG::save.set("frames", 10);
        Conductor::recalculateTimings();
        SettingsFixture::TearDown();
    }
};

TEST_F(OptionEntries, TheBaseOperationsAreStubs) {
    // Bare overrides nothing, so each call below lands in Option's own version. It is built
    // outside the try, which means that construction itself must not throw.
    struct Bare : Option {};
    Bare bare;
    // Wrapping the calls in std::function lets the five of them share one try block while each is
    // still checked separately: an exception from one does not keep the next from running.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { bare.getValue(); }, [&] { bare.press(); }, [&] { bare.updateDisplay(); }, [&] { bare.left(); },
             [&] { bare.right(); }}) {
        try {
            call();
            // Reached only when the call did not throw. ADD_FAILURE is not fatal, so the remaining
            // operations are still tried.
            ADD_FAILURE() << "a base operation returned";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "stub!");
        }
    }
}

TEST_F(OptionEntries, TogglesNameTheirStateFlipTheirFieldAndComeBackAfterTwoPresses) {
    using Make = std::function<std::shared_ptr<Option>()>;
    // A case holds a factory rather than a finished entry, because the saved field has to be set
    // before the entry is constructed: the label is checked before any press.
    struct Case {
        Make make;
        const char* field;
        const char* on;
        const char* off;
    };
    const Case cases[] = {
        {[] { return Option::make<DownscrollOption>("d"); }, "downscroll", "Downscroll", "Upscroll"},
        {[] { return Option::make<GhostTapOption>("d"); }, "ghost", "Ghost Tapping", "No Ghost Tapping"},
        {[] { return Option::make<ResetButtonOption>("d"); }, "resetButton", "Reset Button on", "Reset Button off"},
        {[] { return Option::make<DistractionsAndEffectsOption>("d"); }, "distractions", "Distractions on", "Distractions off"},
        {[] { return Option::make<CamZoomOption>("d"); }, "camzoom", "Camera Zoom on", "Camera Zoom off"},
        {[] { return Option::make<StepManiaOption>("d"); }, "stepMania", "Colors by quantization on", "Colors by quantization off"},
        {[] { return Option::make<AccuracyOption>("d"); }, "accuracyDisplay", "Accuracy on", "Accuracy off"},
        {[] { return Option::make<SongPositionOption>("d"); }, "songPosition", "Song Position on", "Song Position off"},
        {[] { return Option::make<NPSDisplayOption>("d"); }, "npsDisplay", "NPS Display on", "NPS Display off"},
        {[] { return Option::make<RainbowFPSOption>("d"); }, "fpsRain", "FPS Rainbow on", "FPS Rainbow off"},
        {[] { return Option::make<CpuStrums>("d"); }, "cpuStrums", "Light CPU Strums", "CPU Strums stay static"},
        {[] { return Option::make<FPSOption>("d"); }, "fps", "FPS Counter on", "FPS Counter off"},
        {[] { return Option::make<FlashingLightsOption>("d"); }, "flashing", "Flashing Lights on", "Flashing Lights off"},
        {[] { return Option::make<WatermarkOption>("d"); }, "watermark", "Watermarks on", "Watermarks off"},
        {[] { return Option::make<AntialiasingOption>("d"); }, "antialiasing", "Antialiasing on", "Antialiasing off"},
        {[] { return Option::make<MissSoundsOption>("d"); }, "missSounds", "Miss Sounds on", "Miss Sounds off"},
        {[] { return Option::make<ScoreScreen>("d"); }, "scoreScreen", "Show Score Screen", "No Score Screen"},
        {[] { return Option::make<ShowInput>("d"); }, "inputShow", "Extended Score Info", "Minimalized Info"},
        {[] { return Option::make<Optimization>("d"); }, "optimize", "Optimization ON", "Optimization OFF"},
        {[] { return Option::make<GraphicLoading>("d"); }, "cacheImages", "Preload Characters", "Do not Preload Characters"},
        {[] { return Option::make<BotPlay>("d"); }, "botplay", "BotPlay on", "BotPlay off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        FlxG::save.set(c.field, true);
        // The watermark entry takes its state from Main::watermarks and not from the slot. Copying
        // the saved value over keeps the two in step, so that this entry can go through the same
        // loop as the others; without it, a flag left at false would give "Watermarks off" for a
        // field just set to true.
        Main::watermarks = VeskEngineData::get<bool>("watermark");
        const auto entry = c.make();
        EXPECT_EQ(entry->getDisplay(), c.on) << "the label is the saved state from the start";
        EXPECT_EQ(entry->getDescription(), "d");
        EXPECT_FALSE(entry->getAccept());
        // A toggle's press returns true, unlike that of the frame-rate cap entry, which returns
        // false because it only reacts to left and right.
        EXPECT_TRUE(entry->press());
        EXPECT_EQ(FlxG::save.get(c.field), false);
        EXPECT_EQ(entry->getDisplay(), c.off);
        // The second press shows that the entry flips the field: one that merely stored false
        // would pass the first round and fail here.
        EXPECT_TRUE(entry->press());
        EXPECT_EQ(FlxG::save.get(c.field), true);
        EXPECT_EQ(entry->getDisplay(), c.on);
    }
}

// The flag and the saved copy are set to disagree on purpose. A press flips the flag from false to
// true and then stores that result. Had it flipped the saved copy instead, the slot would go from
// true to false, so the check on the slot tells the two apart.
TEST_F(OptionEntries, WatermarksFollowTheRunningFlagAndCopyItIntoTheSlot) {
    FlxG::save.set("watermark", true);
    Main::watermarks = false;
    const auto entry = Option::make<WatermarkOption>("d");
    EXPECT_EQ(entry->getDisplay(), "Watermarks off") << "the running flag, not the saved copy";
    entry->press();
    EXPECT_TRUE(Main::watermarks);
    EXPECT_EQ(FlxG::save.get("watermark"), true);
    EXPECT_EQ(entry->getDisplay(), "Watermarks on");
}

TEST_F(OptionEntries, EveryBotPlayPressTracesTheNewState) {
    const auto entry = Option::make<BotPlay>("d");
    entry->press();
    entry->press();
    std::vector<std::string> states;
    // Other code may trace too, so only lines that begin with the label are kept; rfind with
    // position 0 matches at the start of the text and nowhere else. BotPlay is off by default,
    // hence true first and false second.
    for (const auto& line : TraceSink::lines())
        if (line.text.rfind("BotPlay : ", 0) == 0) states.push_back(line.text);
    EXPECT_EQ(states, (std::vector<std::string>{"BotPlay : true", "BotPlay : false"}));
}

TEST_F(OptionEntries, SafeFramesTextRoundsHalvesUpAndStaysWithinOneToTwenty) {
    struct Case {
        int frames;
        const char* text;
    };
    // The figures fit the ten-frame windows of 45, 90 and 135 ms scaled by the total over 166. At
    // 5 frames the total is 83, half of 166, which gives 22.5, 45 and 67.5, shown as 23, 45 and
    // 68. The total itself is rounded down: 5 frames last 83.33 ms and show as 83.
    const Case cases[] = {
        {1, "Safe Frames: 1 - SIK: 4ms GD: 9ms BD: 13ms SHT: 16ms TOTAL: 16ms"},
        {5, "Safe Frames: 5 - SIK: 23ms GD: 45ms BD: 68ms SHT: 83ms TOTAL: 83ms"},
        {10, "Safe Frames: 10 - SIK: 45ms GD: 90ms BD: 135ms SHT: 166ms TOTAL: 166ms"},
        {20, "Safe Frames: 20 - SIK: 90ms GD: 181ms BD: 271ms SHT: 333ms TOTAL: 333ms"},
    };
    const auto entry = Option::make<JudgementOption>("d");
    EXPECT_TRUE(entry->getAccept());
    EXPECT_EQ(entry->getDisplay(), "Safe Frames");
    for (const Case& c : cases) {
        FlxG::save.set("frames", c.frames);
        // Storing the frames does not move the hit window by itself; this call works it out again
        // from the slot, so it has to come after the set and before the text is read.
        Conductor::recalculateTimings();
        EXPECT_EQ(entry->getValue(), c.text);
    }

    // Lower end of the range: at 1 a step left changes nothing, and the step right that follows
    // gives 2, so the refused step has left no hidden offset behind.
    FlxG::save.set("frames", 1);
    Conductor::recalculateTimings();
    entry->left();
    EXPECT_EQ(Conductor::safeFrames, 1);
    entry->right();
    EXPECT_EQ(Conductor::safeFrames, 2);
    EXPECT_EQ(FlxG::save.get("frames"), 2) << "stored before the hit window is worked out from it";
    // Two frames at 60 per second last 33.33 ms, and the window drops the fraction to give 33. A
    // window computed before the new number was stored would still be 16, the value for one frame.
    EXPECT_DOUBLE_EQ(Conductor::safeZoneOffset, std::floor(2 / 60.0 * 1000));

    // Upper end: a step right from 20 stays at 20 in Conductor and in the slot alike.
    FlxG::save.set("frames", 20);
    Conductor::recalculateTimings();
    entry->right();
    EXPECT_EQ(Conductor::safeFrames, 20);
    EXPECT_EQ(FlxG::save.get("frames"), 20);
}

TEST_F(OptionEntries, ScrollSpeedDriftsUnroundedAndClampsToOneAndFour) {
    const auto entry = Option::make<ScrollSpeedOption>("d");
    EXPECT_EQ(entry->getValue(), "Current Scroll Speed: 1");
    // The default of 1 is also the lowest speed, so this step would give 0.9 and is held at 1.
    entry->left();
    EXPECT_EQ(FlxG::save.get("scrollSpeed"), 1);
    entry->right();
    EXPECT_EQ(entry->getValue(), "Current Scroll Speed: 1.1");
    entry->right();
    // The expected value is written as the same two additions because in doubles 1 + 0.1 + 0.1 is
    // slightly more than 1.2; comparing with the literal 1.2 would fail. Only the displayed text
    // is rounded.
    EXPECT_EQ(FlxG::save.get("scrollSpeed").get<double>(), 1 + 0.1 + 0.1) << "kept as summed, not rounded";
    EXPECT_EQ(entry->getValue(), "Current Scroll Speed: 1.2");
    // About 28 steps lead from 1.2 to 4, so 40 run well past the end. The result must be exactly
    // 4.0, which the clamp gives whatever error the repeated additions have built up.
    for (int i = 0; i < 40; ++i) entry->right();
    EXPECT_EQ(FlxG::save.get("scrollSpeed").get<double>(), 4.0);
    EXPECT_EQ(entry->getValue(), "Current Scroll Speed: 4");
}

TEST_F(OptionEntries, FrameRateCapStepsByTenWithinSixtyToTwoHundredNinety) {
    struct Case {
        double from;
        bool right;
        double to;
    };
    // The step is taken first and the result then clamped. From 284 a step right makes 294, held
    // at 290, and from 40 it makes 50, raised to 60. A value above the range comes back into it
    // too: 300 less 10 is 290.
    const Case cases[] = {
        {120, false, 110}, {60, false, 60}, {300, false, 290},
        {280, true, 290},  {284, true, 290}, {290, true, 290}, {40, true, 60},
    };
    const auto entry = Option::make<FPSCapOption>("d");
    EXPECT_EQ(entry->getDisplay(), "FPS Cap");
    EXPECT_FALSE(entry->press());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.right ? " right" : " left"));
        FlxG::save.set("fpsCap", c.from);
        c.right ? entry->right() : entry->left();
        EXPECT_EQ(FlxG::save.get("fpsCap"), c.to);
        // The step also reaches the running cap, so the new rate applies without a restart.
        EXPECT_EQ(Main::getFPSCap(), c.to);
        // Only the start of the text is compared, so whatever the entry writes after the number is
        // left open.
        EXPECT_EQ(entry->getValue().rfind("Current FPS Cap: " + Dyn::formatFloat(c.to), 0), 0u);
    }
    // What the menu leaves in the slot is kept by the next launch's fill.
    for (const double kept : {60.0, 290.0}) {
        FlxG::save.set("fpsCap", kept);
        VeskEngineData::initSave();
        EXPECT_EQ(FlxG::save.get("fpsCap"), kept);
    }
}

TEST_F(OptionEntries, AccuracyModeAlternatesBetweenComplexAndAccurate) {
    const auto entry = Option::make<AccuracyDOption>("d");
    EXPECT_EQ(entry->getDisplay(), "Accuracy Mode: Complex");
    EXPECT_TRUE(entry->press());
    EXPECT_EQ(FlxG::save.get("accuracyMod"), 0);
    EXPECT_EQ(entry->getDisplay(), "Accuracy Mode: Accurate");
    entry->press();
    EXPECT_EQ(FlxG::save.get("accuracyMod"), 1);
    // A stored mode outside 0 and 1 must not get stuck. Press tests for 1 alone: 1 becomes 0, and
    // anything else, such as 7, becomes 1.
    FlxG::save.set("accuracyMod", 7);
    entry->press();
    EXPECT_EQ(FlxG::save.get("accuracyMod"), 1) << "any mode but 1 becomes 1";
}

TEST_F(OptionEntries, FixedLabels) {
    EXPECT_EQ(Option::make<DFJKOption>(nullptr)->getDisplay(), "Key Bindings");
    EXPECT_EQ(Option::make<DFJKOption>(nullptr)->getDescription(), "");
    EXPECT_EQ(Option::make<CustomizeGameplay>("d")->getDisplay(), "Customize Gameplay");
    EXPECT_EQ(Option::make<ReplayOption>("d")->getDisplay(), "Load replays");
}

// ---- Resets ----

TEST_F(OptionEntries, ResetsArmOnTheFirstPressActOnTheSecondAndDisarm) {
    Highscore::setScore("tutorial-hard", 1234);
    Highscore::setCombo("tutorial-hard", "FC");
    FlxG::save.set("weekUnlocked", 7);
    FlxG::save.set("downscroll", true);
    // Taken after the scores and settings above are in place, so that the comparison in the first
    // loop covers values which each of the resets would change.
    const Value before = FlxG::save.data;

    struct Case {
        std::shared_ptr<ConfirmOption> entry;
        const char* unarmed;
        const char* armed;
        const char* trace;
    };
    const Case cases[] = {
        {Option::make<ResetScoreOption>("d"), "Reset Score", "Confirm Score Reset", "Highscores Wiped"},
        {Option::make<LockWeeksOption>("d"), "Reset Story Progress", "Confirm Story Reset", "Weeks Locked"},
        {Option::make<ResetSettings>("d"), "Reset Settings", "Confirm Settings Reset", "All settings have been reset"},
    };
    // All three entries are armed before any of them acts. This shows that the armed state belongs
    // to the entry: pressing a different one neither disarms it nor sets it off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unarmed);
        EXPECT_EQ(c.entry->getDisplay(), c.unarmed);
        EXPECT_TRUE(c.entry->press());
        EXPECT_EQ(c.entry->getDisplay(), c.armed);
        EXPECT_EQ(FlxG::save.data, before) << "arming changes no saved value";
        EXPECT_FALSE(TraceSink::contains(c.trace));
    }
    // The second press does the work, leaves its trace line and clears confirm, which brings the
    // first label back. A third press would therefore arm the entry again instead of resetting
    // once more.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unarmed);
        EXPECT_TRUE(c.entry->press());
        EXPECT_TRUE(TraceSink::contains(c.trace));
        EXPECT_FALSE(c.entry->confirm);
        EXPECT_EQ(c.entry->getDisplay(), c.unarmed);
    }
}

TEST_F(OptionEntries, ScoreResetKeepsEveryKeyAtZero) {
    Highscore::setScore("tutorial-hard", 1234);
    Highscore::setScore("week1", 99);
    Highscore::setCombo("tutorial-hard", "FC");
    const auto entry = Option::make<ResetScoreOption>("d");
    entry->press();
    entry->press();
    // In memory the keys survive with their values cleared, while the saved fields checked below
    // are null. No combo was ever set for week1, so it appears among the scores only.
    EXPECT_EQ(Highscore::songScores, (std::map<std::string, int>{{"tutorial-hard", 0}, {"week1", 0}}));
    EXPECT_EQ(Highscore::songCombos, (std::map<std::string, std::string>{{"tutorial-hard", ""}}));
    EXPECT_TRUE(FlxG::save.get("songScores").is_null());
    EXPECT_TRUE(FlxG::save.get("songCombos").is_null());
}

TEST_F(OptionEntries, StoryResetLocksTheWeeksAndSettingsResetOpensThemAgain) {
    const auto lock = Option::make<LockWeeksOption>("d");
    lock->press();
    lock->press();
    EXPECT_EQ(FlxG::save.get("weekUnlocked"), 1);
    // The story menu keeps its own list of open weeks beside the saved number, and the reset has
    // to update both. A saved 1 goes with two open entries.
    EXPECT_EQ(StoryMenuState::weekUnlocked, (std::vector<bool>{true, true}));
    EXPECT_EQ(lock->getDisplay(), "Reset Story Progress") << "disarmed: the next reset asks again";

    // The settings reset covers weekUnlocked as well and puts it back to 7, so running it after a
    // story reset undoes the lock.
    const auto reset = Option::make<ResetSettings>("d");
    reset->press();
    reset->press();
    EXPECT_EQ(FlxG::save.get("weekUnlocked"), 7);
}

TEST_F(OptionEntries, SettingsResetRestoresEverySettingAndKeepsBindingsScoresAndTheAutosave) {
    for (const std::string& field : VeskEngineData::resetFields()) {
        const Value& fallback = VeskEngineData::defaultOf(field);
        // Each field gets a value that differs from its default, so one the reset skips is
        // noticed: true becomes false, 120 becomes 123. This relies on every default in the list
        // being a boolean or a number. Both arms are wrapped in Value to give the conditional a
        // single type.
        FlxG::save.set(field, fallback.is_boolean() ? Value(!fallback.get<bool>()) : Value(fallback.get<double>() + 3));
    }
    // This position is written separately and must return to -1, whereas the binding, the autosave
    // and the score written next must come through the reset untouched.
    FlxG::save.set("changedHitX", 500);
    FlxG::save.set("leftBind", "Q");
    FlxG::save.set("autosave", R"({"song": {}})");
    Highscore::setScore("tutorial", 10);
    const auto reset = Option::make<ResetSettings>("d");
    reset->press();
    reset->press();
    for (const std::string& field : VeskEngineData::resetFields())
        EXPECT_EQ(FlxG::save.get(field), VeskEngineData::defaultOf(field)) << field;
    EXPECT_EQ(FlxG::save.get("changedHitX"), -1);
    EXPECT_EQ(FlxG::save.get("leftBind"), "Q");
    EXPECT_EQ(FlxG::save.get("autosave"), R"({"song": {}})");
    EXPECT_EQ(Highscore::songScores.at("tutorial"), 10);
    // The loops above go through resetFields itself, so a setting missing from that list would be
    // neither changed nor checked and nothing would fail. Naming these six here guards the list.
    for (const char* kept : {"antialiasing", "missSounds", "scoreScreen", "inputShow", "optimize", "cacheImages"})
        EXPECT_NE(std::find(VeskEngineData::resetFields().begin(), VeskEngineData::resetFields().end(), kept),
                  VeskEngineData::resetFields().end())
            << kept << " is reset too: the entry resets ALL settings";
    EXPECT_EQ(Main::getFPSCap(), 120) << "the default cap applies at once";
}

}  // namespace
