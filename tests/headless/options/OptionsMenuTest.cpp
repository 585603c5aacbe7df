// The options menu screen: its two lists, the selection, the bottom line, the note offset, the value
// entries' keys and the slot written to disk as settings change.
#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

#include "headless/options/OptionsFixture.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxKey.h"
#include "input/InputSystem.h"
#include "menus/Alphabet.h"
#include "menus/MainMenuState.h"
#include "options/KeyBindMenu.h"
#include "options/OptionsMenu.h"
#include "text/FlxText.h"

namespace {

// Each test gets its own menu, opened on top of the base fixture. The helpers read the live menu
// and cache nothing, so a call after a key press sees what that press left behind.
class OptionsMenuScreen : public OptionsFixture {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        menu = open(std::make_shared<OptionsMenu>());
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the menu
        // without a null check of their own.
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        // The test's own reference goes first, so the base fixture does not tear down while this
        // class still holds the screen.
        menu.reset();
        OptionsFixture::TearDown();
    }

    // Empty slots are skipped, so an index into the result equals an index into members only while
    // the list has no null entry.
    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        for (const auto& row : menu->grpControls->members)
            if (row) texts.push_back(row->text);
        return texts;
    }
    // This reads members directly: curSelected must be inside the list and its row must not be
    // null.
    std::string selectedRow() const { return menu->grpControls->members[std::size_t(menu->curSelected)]->text; }
    std::string bottomLine() const { return menu->versionShit->text(); }
    // Opens the category at `index` of the category list.
    void openCategory(int index) {
        // The moves count from the row selected now, so the first category has to be selected on
        // entry. A failed ASSERT below returns only from this helper; the calling test goes on.
        for (int i = 0; i < index; ++i) press(FlxKey::DOWN);
        press(FlxKey::ENTER);
        ASSERT_TRUE(menu->isCat);
    }
    // The key goes down and the screen's frame with it runs; the release comes with the next step.
    void pressDown(int key) {
        h->keyDown(key);
        h->step();
        h->keyUp(key);
    }
    double offset() const { return VeskEngineData::get<double>("offset"); }

    std::shared_ptr<OptionsMenu> menu;
};

TEST_F(OptionsMenuScreen, OpensOnTheFourCategoriesAllOpaqueWithTheOffsetLine) {
    EXPECT_EQ(rows(), (std::vector<std::string>{"Gameplay", "Appearance", "Misc", "Saves and Data"}));
    // Dimming comes with a selection change. Nothing has moved yet, so all rows are at full alpha;
    // the first DOWN further on takes row 0 to 0.6 and leaves row 1 at 1.
    for (const auto& row : menu->grpControls->members) EXPECT_EQ(row->alpha, 1);
    EXPECT_EQ(bottomLine(), "Offset (Left, Right, Shift for slow): 0 - Description - none");
    EXPECT_TRUE(soundsOf("scrollMenu").empty()) << "opening plays no sound";
    // The static holds the menu weakly, so it must be locked before the comparison.
    EXPECT_EQ(OptionsMenu::instance.lock(), menu);

    pressDown(FlxKey::DOWN);
    EXPECT_EQ(soundsOf("scrollMenu"), (std::vector<double>{0.4}));
    EXPECT_EQ(bottomLine(), "Offset (Left, Right, Shift for slow): 0 - Description - Please select a category");
    EXPECT_EQ(menu->grpControls->members[0]->alpha, 0.6);
    EXPECT_EQ(menu->grpControls->members[1]->alpha, 1);
}

TEST_F(OptionsMenuScreen, SelectionWrapsAndBackReturnsToTheFirstCategory) {
    press(FlxKey::UP);
    EXPECT_EQ(selectedRow(), "Saves and Data") << "up on the first row selects the last";
    press(FlxKey::DOWN);
    EXPECT_EQ(selectedRow(), "Gameplay");

    press(FlxKey::ENTER);
    // The labels carry the state of their settings: "Upscroll" is what the row reads while
    // downscroll is false, so this list holds only for the settings the fixture starts with.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Key Bindings", "Upscroll", "Ghost Tapping", "Safe Frames", "FPS Cap",
                                                "Scroll Speed", "Accuracy Mode: Complex", "Reset Button off",
                                                "Customize Gameplay"}));
    EXPECT_EQ(menu->curSelected, 0);
    EXPECT_EQ(menu->currentDescription, "") << "the key-binding entry has no description";
    press(FlxKey::UP);
    EXPECT_EQ(selectedRow(), "Customize Gameplay");
    EXPECT_EQ(menu->currentDescription, "Drag and drop gameplay modules to your prefered positions!");

    // Closing a category puts the selection back on row 0, so two DOWNs reach index 2 although the
    // last selected entry was "Customize Gameplay" at index 8.
    press(FlxKey::ESCAPE);
    press(FlxKey::DOWN);
    press(FlxKey::DOWN);
    press(FlxKey::ENTER);
    // The row count is enough to tell which category opened, because the four lists differ in
    // length; the Gameplay list above has 9 rows.
    EXPECT_EQ(rows().size(), 10u) << "Misc";
    press(FlxKey::BACKSPACE);
    EXPECT_FALSE(menu->isCat);
    EXPECT_EQ(selectedRow(), "Gameplay") << "the category that was open is not remembered";
}

TEST_F(OptionsMenuScreen, TheOffsetMovesEveryFrameHeldOrOncePerPressWithShift) {
    struct Case {
        const char* what;
        std::vector<int> keys;  // held together for three updates
        double expected;        // ms
    };
    // An arrow held alone changes the offset by 0.1 on each update, so three updates give 0.3.
    // With shift only the update that sees the press counts, which gives 0.1. With both arrows
    // down the right one wins; they do not cancel to 0.
    const std::vector<Case> cases{
        {"right held", {FlxKey::RIGHT}, 0.3},
        {"left held", {FlxKey::LEFT}, -0.3},
        {"shift + right held", {FlxKey::SHIFT, FlxKey::RIGHT}, 0.1},
        {"both arrows: right only", {FlxKey::LEFT, FlxKey::RIGHT}, 0.3},
    };
    for (const bool inEntryList : {false, true}) {
        if (inEntryList) {
            press(FlxKey::ENTER);  // Gameplay
            press(FlxKey::DOWN);   // Upscroll: a toggle, so the arrows move the offset
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (inEntryList ? " on a toggle" : " in the categories"));
            // The offset lives in the save and would carry over, so every case starts again from
            // 0.
            FlxG::save.set("offset", 0);
            for (int key : c.keys) h->keyDown(key);
            h->steps(3);
            for (int key : c.keys) h->keyUp(key);
            // This frame lets the menu see the keys released, so that the next case starts with a
            // new press; the shift case depends on that.
            h->step();
            EXPECT_NEAR(offset(), c.expected, 1e-9);
        }
    }
    FlxG::save.set("offset", 0);
    h->keyDown(FlxKey::RIGHT);
    h->steps(3);
    h->keyUp(FlxKey::RIGHT);
    h->step();
    // The comparison is exact on purpose: in doubles 0.1 + 0.1 + 0.1 is 0.30000000000000004, so a
    // stored value rounded to 0.3 would fail here. Only the text of the bottom line is rounded.
    EXPECT_EQ(FlxG::save.get("offset").get<double>(), 0.1 + 0.1 + 0.1) << "summed unrounded";
    EXPECT_NE(bottomLine().find("Offset (Left, Right, Shift for slow): 0.3 - Description - "), std::string::npos);

    press(FlxKey::R);
    // The type is checked as well as the value, since an equality check alone would also accept
    // 0.0.
    EXPECT_TRUE(FlxG::save.get("offset").is_number_integer());
    EXPECT_EQ(FlxG::save.get("offset"), 0);
    h->step();
    // rfind with position 0 can match only at the very start, so this is a prefix test that leaves
    // the description open.
    EXPECT_EQ(bottomLine().rfind("Offset (Left, Right, Shift for slow): 0 - ", 0), 0u);
}

TEST_F(OptionsMenuScreen, AValueEntryStepsOncePerPressOrEveryFrameWithShiftAndShowsItsValue) {
    press(FlxKey::ENTER);
    for (int i = 0; i < 4; ++i) press(FlxKey::DOWN);
    ASSERT_EQ(selectedRow(), "FPS Cap");
    EXPECT_EQ(bottomLine(), "Current FPS Cap: 120 - Description - Change your FPS Cap.");

    // Shift works the other way round from the offset: here it turns on repeating. Three frames
    // without it add 10 once (120 to 130), three with it add 30 (to 160), and two to the left take
    // 20 (to 140).
    hold({FlxKey::RIGHT}, 3);
    EXPECT_EQ(FlxG::save.get("fpsCap"), 130) << "once per press";
    hold({FlxKey::SHIFT, FlxKey::RIGHT}, 3);
    EXPECT_EQ(FlxG::save.get("fpsCap"), 160) << "every frame with shift";
    hold({FlxKey::SHIFT, FlxKey::LEFT}, 2);
    EXPECT_EQ(FlxG::save.get("fpsCap"), 140);
    EXPECT_EQ(offset(), 0) << "the arrows step the entry, not the offset";
    EXPECT_EQ(bottomLine(), "Current FPS Cap: 140 - Description - Change your FPS Cap.");
    // The new cap is applied to the running program too, not just stored in the save.
    EXPECT_EQ(Main::getFPSCap(), 140);

    const int refresh = h->window().refreshRate();
    // This part depends on the display of the machine: a rate of 60 or 120 is checked, while 75 or
    // 144 skips the block and the test still passes.
    if (refresh >= 60 && refresh <= 290 && refresh % 10 == 0) {
        FlxG::save.set("fpsCap", refresh);
        h->step();
        EXPECT_EQ(bottomLine(), "Current FPS Cap: " + std::to_string(refresh) +
                                    "Hz (Refresh Rate) - Description - Change your FPS Cap.");
    }

    press(FlxKey::DOWN);
    EXPECT_EQ(bottomLine(), "Current Scroll Speed: 1 - Description - Change your scroll speed. (1 = Chart dependent)");
}

TEST_F(OptionsMenuScreen, AcceptRetypesAPressedRowOnlyWhenItsLabelChangedAndAlwaysPlaysTheSound) {
    press(FlxKey::ENTER);
    press(FlxKey::DOWN);
    h->steps(30);  // the scroll sounds of the moves end
    pressDown(FlxKey::ENTER);
    EXPECT_EQ(selectedRow(), "Downscroll");
    EXPECT_EQ(FlxG::save.get("downscroll"), true);
    EXPECT_EQ(soundsOf("scrollMenu").size(), 1u);
    EXPECT_TRUE(h->traced("Downscroll"));
    h->step();

    for (int i = 0; i < 3; ++i) press(FlxKey::DOWN);
    ASSERT_EQ(selectedRow(), "FPS Cap");
    // The three moves have started sounds of their own, which must be gone before a count of 1 can
    // stand for the accept press alone.
    h->steps(30);
    pressDown(FlxKey::ENTER);
    EXPECT_EQ(selectedRow(), "FPS Cap");
    EXPECT_EQ(soundsOf("scrollMenu").size(), 1u) << "a press that changes no label still refreshes the selection";
}

TEST_F(OptionsMenuScreen, TheGamepadDpadMovesTheSelectionWithAFullVolumeSound) {
    const int pad = InputSystem::connectVirtualGamepad();
    // Only EXPECTs follow until the pad is disconnected, and they do not leave the test, so a
    // failed check cannot skip the disconnect.
    InputSystem::injectGamepadButton(pad, FlxGamepadInputID::DPAD_DOWN, true);
    h->step();
    InputSystem::injectGamepadButton(pad, FlxGamepadInputID::DPAD_DOWN, false);
    EXPECT_EQ(selectedRow(), "Appearance");
    auto volumes = soundsOf("scrollMenu");
    // One press gives two sounds, one at 0.4 and one at 1.0. Sorting keeps the check independent
    // of their order in the sound list.
    std::sort(volumes.begin(), volumes.end());
    EXPECT_EQ(volumes, (std::vector<double>{0.4, 1.0}));
    h->step();
    InputSystem::disconnectVirtualGamepad(pad);
}

// ---- The slot on disk ----

TEST_F(OptionsMenuScreen, AChangeIsOnDiskAfterTheNextFrameAndIdleFramesWriteNothing) {
    press(FlxKey::ENTER);
    press(FlxKey::DOWN);
    h->keyDown(FlxKey::ENTER);
    h->step();
    h->keyUp(FlxKey::ENTER);
    EXPECT_EQ(slotOnDisk()["downscroll"], true) << "the frame of the press flushed the change";

    h->step();
    // Pending writes must have landed before the first stat, or a late one would be blamed on the
    // idle frames. The second wait, after those frames, makes sure that a write they queued is
    // really seen.
    SaveWriter::waitAll();
    struct stat before {};
    ASSERT_EQ(stat(FlxG::save.filePath().c_str(), &before), 0);
    const std::string text = File::getContent(FlxG::save.filePath());
    h->steps(100);
    SaveWriter::waitAll();
    struct stat after {};
    ASSERT_EQ(stat(FlxG::save.filePath().c_str(), &after), 0);
    // Replacing a file by renaming another over it changes the inode, while writing in place keeps
    // the inode and moves the modification time. Both are compared, with nanoseconds, since two
    // writes can fall in the same second.
    EXPECT_EQ(after.st_ino, before.st_ino) << "an atomic write would have replaced the file";
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(File::getContent(FlxG::save.filePath()), text);
}

TEST_F(OptionsMenuScreen, AfterTheSettingsResetEveryRowShowsItsNewLabel) {
    // The setting is changed before the new menu is built, so its entry starts out as "Downscroll"
    // and a label kept from construction would show up at the end.
    FlxG::save.set("downscroll", true);
    menu = open(std::make_shared<OptionsMenu>());  // built with downscroll on
    openCategory(3);
    press(FlxKey::UP);
    ASSERT_EQ(selectedRow(), "Reset Settings");
    // The reset takes two presses: the first only changes the label to ask for confirmation, the
    // second resets and restores the label.
    press(FlxKey::ENTER);
    EXPECT_EQ(selectedRow(), "Confirm Settings Reset");
    press(FlxKey::ENTER);
    EXPECT_EQ(selectedRow(), "Reset Settings");
    EXPECT_EQ(slotOnDisk()["downscroll"], false);

    press(FlxKey::ESCAPE);
    press(FlxKey::ENTER);
    EXPECT_EQ(rows()[1], "Upscroll") << "not the label the entry had when the menu was built";
}

TEST_F(OptionsMenuScreen, TheKeyBindingEntryOpensItsOverlayAndTheMenuWaitsForIt) {
    press(FlxKey::ENTER);
    press(FlxKey::ENTER);
    const auto overlay = std::dynamic_pointer_cast<KeyBindMenu>(menu->subState());
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(menu->acceptInput);
    // The overlay opens during the frame of an ENTER press, and the same key must not count again
    // as a choice inside it.
    EXPECT_EQ(overlay->state, "select") << "the Enter that opened it starts no capture";
    EXPECT_EQ(selectedRow(), "Key Bindings") << "its press returns false: the row is not re-typed";

    press(FlxKey::DOWN);
    EXPECT_EQ(menu->curSelected, 0) << "the menu takes no keys while the overlay is open";
    press(FlxKey::ESCAPE);
    EXPECT_EQ(overlay->state, "exiting");
    // The menu gets its input back as soon as the overlay starts to leave; the sub-state is
    // expected to be gone only after the fade.
    EXPECT_TRUE(menu->acceptInput);
    h->steps(80);  // the 1.1 s fade-out
    EXPECT_EQ(menu->subState(), nullptr);
    press(FlxKey::DOWN);
    EXPECT_EQ(menu->curSelected, 1);
}

TEST_F(OptionsMenuScreen, BackFromTheCategoriesLeavesForTheMainMenu) {
    // With the exit transition skipped, the switch is done within the few frames stepped here.
    FlxTransitionableState::skipNextTransOut = true;
    press(FlxKey::ESCAPE);
    h->step();
    EXPECT_NE(h->stateAs<MainMenuState>(), nullptr);
}

}  // namespace

// The options menu opened as the game opens it, with the entry fade: once it shows, taps made during one
// long frame (a stall of the main thread) are taken in the order they were made. ENTER opens the first
// category, then each DOWN moves one row; ENTER must not be seen after the DOWNs (which would open the
// second category instead).
TEST_F(OptionsFixture, TapsBehindALongFrameOnTheNewScreenAreTakenInOrder) {
    const auto before = FlxTransitionableState::defaultTransIn;
    FlxTransitionableState::defaultTransIn = std::make_shared<TransitionData>("fade", FlxColor::BLACK, 1, FlxPoint(0, -1));
    const auto menu = open(std::make_shared<OptionsMenu>());
    // The default is static, so it is put back right after the opening and before the ASSERT,
    // which could otherwise leave the test with the fade still set.
    FlxTransitionableState::defaultTransIn = before;
    ASSERT_NE(menu, nullptr);
    // The loop is bounded, so a fade that never ends fails the next check and does not hang the
    // run.
    for (int i = 0; i < 200 && !h->overlays().empty(); ++i) h->step();
    ASSERT_TRUE(h->overlays().empty()) << "the entry fade is over: the screen shows";

    // No frame runs between these events, so all three taps are waiting when the next step begins.
    // DOWN comes twice to show that equal taps are not merged into one.
    for (int key : {FlxKey::ENTER, FlxKey::DOWN, FlxKey::DOWN}) {
        h->keyDown(key);
        h->keyUp(key);
    }
    h->steps(8);
    ASSERT_TRUE(menu->isCat);
    // isCat would be true for a wrongly opened category as well; the first row's label tells which
    // one it is.
    EXPECT_EQ(menu->grpControls->members[0]->text, "Key Bindings") << "the first category is open";
    EXPECT_EQ(menu->curSelected, 2) << "both DOWNs moved a row";
}
