// A player's way through the editor: 7 opens it from a song; the mouse, the keys and the events panel
// edit the chart; a save through the chooser writes it, the file holds the edits, and ENTER plays it.
// Also the pictures of the grid and of every tab, for looking at.
#include <gtest/gtest.h>

#include <fstream>

#include "EditorFixture.h"
#include "core/FlxG.h"
#include "input/FlxKey.h"
#include "play/PlayState.h"
#include "rhythm/Song.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "support/TestPaths.h"
#include "sys/FileReference.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUITabMenu.h"

namespace {

class Answer : public FileReference::PendingChoice {
public:
    explicit Answer(std::string path) : path_(std::move(path)) {}
    std::optional<FileReference::Choice> poll() override {
        return FileReference::Choice{FileReference::Choice::Kind::Chosen, path_};
    }

private:
    std::string path_;
};

void clickScreen(TestHarness& harness, double x, double y) {
    InputSystem::injectMouseMove(x, y);
    harness.step();
    EditorFixture::click(harness);
}

std::size_t noteCount(const Value& song) {
    std::size_t n = 0;
    for (const auto& section : song["notes"]) n += section["sectionNotes"].size();
    return n;
}

}  // namespace

TEST(EditorJourney, OpenEditSaveReopenAndPlay) {
    PlaySession::Setup setup;
    setup.settings = {{"botplay", true}};
    TestHarness harness(PlaySession::options(setup));
    ASSERT_TRUE(harness.stateAs<PlayState>());
    harness.steps(30);
    harness.press({FlxKey::SEVEN});
    harness.steps(2);
    const auto ed = harness.stateAs<ChartingState>();
    ASSERT_TRUE(ed) << "7 opens the editor";
    const std::size_t shipped = noteCount(ChartingState::_song);
    ASSERT_GT(shipped, 0u);

    // The mouse adds a note in lane 2 at 1200 ms and the keys add and delete one at the strum line.
    EditorFixture::pointAtWorld(harness, 2 * 40 + 5, 1203);
    EditorFixture::click(harness);
    EXPECT_EQ(noteCount(ChartingState::_song), shipped + 1);
    harness.press({FlxKey::EIGHT});
    EXPECT_EQ(noteCount(ChartingState::_song), shipped + 2);
    harness.press({FlxKey::EIGHT});
    EXPECT_EQ(noteCount(ChartingState::_song), shipped + 1);

    // The events panel: its tab, the value field, "Save Event" (UI_options at (680, 420)).
    clickScreen(harness, 680 + 150 + 20, 430);
    ASSERT_EQ(ed->UI_options->selected_tab(), 1);
    clickScreen(harness, 680 + 150 + 10, 440 + 60 + 5);
    ASSERT_TRUE(ed->eventValue->hasFocus());
    for (int i = 0; i < 8; ++i) harness.press({FlxKey::BACKSPACE});
    InputSystem::injectText("111");
    harness.press({FlxKey::ENTER});
    clickScreen(harness, 680 + 10 + 5, 440 + 155 + 5);
    EXPECT_EQ(ChartingState::_song["eventObjects"].back()["value"], 111);

    const std::string path = harness.userFolder() + "/edited.json";
    FileReference::setAsyncChooser([path](const std::string&) { return std::make_unique<Answer>(path); });
    ed->saveLevel();
    harness.steps(2);
    FileReference::setAsyncChooser({});
    std::ifstream in(path);
    const Value reopened = Song::loadFromJsonRAW(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(noteCount(reopened), shipped + 1);
    EXPECT_EQ(reopened["eventObjects"].back()["value"], 111);
    bool added = false;
    for (const auto& section : reopened["notes"])
        for (const auto& entry : section["sectionNotes"])
            if (entry[0] == 1200 && entry[1] == 2) added = true;
    EXPECT_TRUE(added);

    harness.press({FlxKey::ENTER});
    harness.steps(3);
    ASSERT_TRUE(harness.stateAs<PlayState>()) << "ENTER plays the edited chart";
    EXPECT_EQ(noteCount(PlayState::SONG), shipped + 1);
    EXPECT_EQ(PlayState::SONG["notes"].size(), reopened["notes"].size());
}

TEST(EditorJourney, PicturesOfTheGridAndEveryTab) {
    Value chart = PlaySession::chart({{true, {{0, 0}, {300, 1, 600}, {600, 6}, {900, 3, 300}}}, {false, {{1700, 4, 400}, {2000, 7}}}},
                                     150, 1, "Tutorial", false);
    chart["eventObjects"] = Value::array({{{"name", "Init BPM"}, {"position", 0}, {"value", 150}, {"type", "BPM Change"}},
                                          {{"name", "faster"}, {"position", 2}, {"value", 180}, {"type", "BPM Change"}}});
    TestHarness harness(EditorFixture::options(chart));
    const auto ed = EditorFixture::editor(harness);
    ed->zoomFactor = 0.4;  // a section and a half in view
    ed->resizeEverything();
    FlxG::sound.music->setTime(800);
    harness.steps(3);
    const std::string grid = TestPaths::picture("editor", "grid.png");
    EXPECT_TRUE(harness.capture(grid)) << grid;
    const auto picture = harness.picture();
    EXPECT_GT(harness.drawCalls(), 0);

    for (int tab = 0; tab < 4; ++tab) {
        ed->UI_box->set_selected_tab(tab);
        ed->UI_options->set_selected_tab(tab % 2);
        harness.step();
        EXPECT_TRUE(harness.capture(TestPaths::picture("editor", "tab-" + ed->UI_box->tabs()[tab].name + "-" +
                                                                     ed->UI_options->tabs()[tab % 2].name + ".png")));
    }
    clickScreen(harness, 680 + 150, 40 + 105);  // the Assets tab's player-2 list, open over the panel
    EXPECT_TRUE(harness.capture(TestPaths::picture("editor", "assets-list-open.png")));
}
