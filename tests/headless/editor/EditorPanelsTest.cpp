// The Song, Assets and Section tabs used with the mouse: reset, voice track, the shift button's
// truncation, a player chosen from the character list, refreshing the section boxes and Play Here.
#include <gtest/gtest.h>

#include <algorithm>

#include "EditorFixture.h"
#include "core/FlxG.h"
#include "play/PlayState.h"
#include "shell/CoolUtil.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUITabMenu.h"

namespace {

// UI_box's content area starts at (680, 40); its four stretched tabs are 75 px wide.
void clickPanel(TestHarness& harness, double localX, double localY) {
    InputSystem::injectMouseMove(680 + localX, 40 + localY);
    harness.step();
    EditorFixture::click(harness);
}

void openTab(TestHarness& harness, int tab) {
    InputSystem::injectMouseMove(680 + 75 * tab + 30, 30);
    harness.step();
    EditorFixture::click(harness);
}

}  // namespace

TEST(EditorPanels, SongTabResetVoicesAndShift) {
    TestHarness harness(EditorFixture::options(
        PlaySession::chart({{true, {{1000, 1}, {1200, 2}}}, {true, {{1700, 3}}}}, 150, 1, "Tutorial", false)));
    const auto ed = EditorFixture::editor(harness);
    const std::size_t sections = ChartingState::_song["notes"].size();
    const Value events = ChartingState::_song["eventObjects"];

    clickPanel(harness, 15, 30);  // "Has voice track"
    EXPECT_EQ(ChartingState::_song["needsVoices"], true) << "the fixture had none";

    ed->stepperShiftMs->setValue(-2.75);
    clickPanel(harness, 15, 340);  // "Shift": the value reaches shiftNotes cut toward zero
    EXPECT_EQ(ChartingState::_song["notes"][0]["sectionNotes"][0][0], 998);

    FlxG::sound.music->setTime(5000);
    clickPanel(harness, 15, 145);  // "Reset Chart"
    EXPECT_EQ(ChartingState::_song["notes"].size(), sections);
    for (const auto& section : ChartingState::_song["notes"]) EXPECT_TRUE(section["sectionNotes"].empty());
    EXPECT_EQ(ChartingState::_song["eventObjects"], events);
    EXPECT_EQ(FlxG::sound.music->time(), 0);
}

TEST(EditorPanels, AssetsListsStoreTheChosenLine) {
    TestHarness harness(EditorFixture::options(EditorFixture::chart(150)));
    EditorFixture::editor(harness);
    const auto characters = CoolUtil::coolTextFile(Paths::txt("data/characterList"));
    ASSERT_GT(characters.size(), 2u);
    openTab(harness, 3);
    clickPanel(harness, 150, 105);  // the player-2 list opens below its header
    // The list of every character is moved up to end on the screen (the panel's header at y 140).
    const double listTop = std::max(-140.0, std::min(20.0, 720 - 140 - 20.0 * static_cast<double>(characters.size())));
    clickPanel(harness, 150, 100 + listTop + 20 + 5);  // its second entry
    EXPECT_EQ(ChartingState::_song["player2"], characters[1]);
}

TEST(EditorPanels, SectionTabRefreshAndPlayHere) {
    Value chart = EditorFixture::chart(150);
    chart["notes"][1]["altAnim"] = true;
    TestHarness harness(EditorFixture::options(chart));
    const auto ed = EditorFixture::editor(harness);
    FlxG::sound.music->setTime(1700);
    harness.steps(2);
    EXPECT_TRUE(ed->check_altAnim->checked) << "the strum line entered section 1";
    ed->check_altAnim->checked = false;
    openTab(harness, 1);
    clickPanel(harness, 15, 65);  // "Refresh Section"
    EXPECT_TRUE(ed->check_altAnim->checked);

    clickPanel(harness, 15, 345);  // "Alternate Animation": the section at the song position follows the box
    EXPECT_FALSE(ed->check_altAnim->checked);
    EXPECT_EQ(ChartingState::_song["notes"][1]["altAnim"], false);

    const Value before = ChartingState::_song;  // the sustain stepper with nothing selected changes nothing
    ed->stepperSusLength->setValue(120);
    ed->getEvent("change_numeric_stepper", ed->stepperSusLength, 120);
    EXPECT_EQ(ChartingState::_song, before);

    ChartingState::lastSection = 0;
    clickPanel(harness, 15, 90);  // "Play Here"
    harness.steps(2);
    EXPECT_TRUE(harness.stateAs<PlayState>());
    EXPECT_EQ(PlayState::startTime, 1600);
    EXPECT_EQ(ChartingState::lastSection, 0);
}
