// Saving through a chooser that answers while the editor runs on, the fallback file without a chooser,
// cancel and failure, the autosave round trip, reloading, and charts that do not grow from visit to visit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EditorFixture.h"
#include "core/FlxG.h"
#include "play/PlayState.h"
#include "rhythm/Record.h"
#include "rhythm/Song.h"
#include "save/FlxSave.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sys/File.h"
#include "sys/FileReference.h"
#include "text/FlxText.h"

namespace {

// A chooser that gives its answer after a number of frames.
class ScriptedChoice : public FileReference::PendingChoice {
public:
    // polls points to a counter owned by the fixture, which has to outlive this object.
    ScriptedChoice(FileReference::Choice answer, int frames, int* polls) : answer_(std::move(answer)), left_(frames), polls_(polls) {}
    std::optional<FileReference::Choice> poll() override {
        ++*polls_;
        // The count is compared before it is lowered: 0 frames answers at the first poll, 60 gives
        // sixty empty polls and answers at the sixty-first.
        if (left_-- > 0) return std::nullopt;
        return answer_;
    }

private:
    FileReference::Choice answer_;
    int left_;
    int* polls_;
};

class EditorFiles : public ::testing::Test {
protected:
    // The installed chooser outlives a single test and captures the fixture, so it is removed
    // before the fixture is destroyed. It also returns later tests to the case without a chooser.
    void TearDown() override { FileReference::setAsyncChooser({}); }

    void answerWith(FileReference::Choice::Kind kind, const std::string& path, int frames = 0) {
        // The lambda runs after answerWith has returned, so kind, path and frames are captured by
        // value. Only the fixture is reached through a pointer, to record the offered name and
        // count the polls.
        FileReference::setAsyncChooser([this, kind, path, frames](const std::string& name) {
            offeredName = name;
            return std::make_unique<ScriptedChoice>(FileReference::Choice{kind, path}, frames, &polls);
        });
    }

    std::string offeredName;
    int polls = 0;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    // A file that cannot be opened gives an empty string, so a missing file shows up as a failed
    // comparison in the caller.
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST_F(EditorFiles, ChooserAnswersWhileTheSongPlaysAndDraws) {
    Value chart = EditorFixture::chart(150, {{100, 2, 300}});
    chart["song"] = "Tutorial";
    TestHarness harness(EditorFixture::options(chart));
    const auto ed = EditorFixture::editor(harness);
    const std::string path = harness.userFolder() + "/chosen.json";
    // Sixty empty polls at one per frame: after 59 steps the answer is still open, and the two
    // steps after that bring the sixty-first poll and with it the file.
    answerWith(FileReference::Choice::Kind::Chosen, path, 60);
    FlxG::sound.music->play();
    ed->saveLevel();
    EXPECT_EQ(offeredName, "tutorial.json");
    const double before = FlxG::sound.music->time();
    for (int frame = 0; frame < 59; ++frame) harness.step();
    EXPECT_FALSE(std::filesystem::exists(path)) << "still choosing";
    // 59 frames of 1/60 s are about 983 ms, so 900 leaves room for the audio clock's own steps.
    EXPECT_GT(FlxG::sound.music->time(), before + 900) << "the song plays on meanwhile";
    EXPECT_GT(harness.drawCalls(), 0);
    harness.steps(2);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_NE(ed->messageText->text().find(path), std::string::npos);

    const std::string saved = readFile(path);
    // Checks the start of the file exactly: one space of indentation per level, everything under
    // "song", and the song's name as the first key.
    EXPECT_EQ(saved.rfind("{\n \"song\": {\n  \"song\": \"Tutorial\"", 0), 0u) << saved.substr(0, 80);
    EXPECT_NE(saved.find("\"sectionNotes\": []"), std::string::npos) << "empty lists as []";
    // Reads the file back through the game's own loader, so the checks below cover what a later
    // session would get, not only what the text looks like.
    const Value reopened = Song::loadFromJsonRAW(saved);
    ASSERT_EQ(reopened["notes"].size(), 2u) << "padding sections stay out of the file";
    EXPECT_TRUE(reopened["notes"][1]["endTime"].is_null()) << "the open end is written as null";
    EXPECT_EQ(reopened["notes"][0]["sectionNotes"][0], Value::array({100, 2, 300}));
    EXPECT_EQ(reopened["eventObjects"][0]["name"], "Init BPM");
}

TEST_F(EditorFiles, WithoutAChooserTheChartGoesToThePerUserFolder) {
    TestHarness harness(EditorFixture::options(EditorFixture::chart(150)));
    const auto ed = EditorFixture::editor(harness);
    ed->saveLevel();  // headless: no chooser
    harness.step();
    // The name comes from the chart's song, "Tutorial", in lower case, just as the chooser is
    // offered it.
    const std::string path = harness.userFolder() + "/charts/tutorial.json";
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(ed->messageText->visible);
    EXPECT_NE(ed->messageText->text().find("charts/tutorial.json"), std::string::npos) << ed->messageText->text();
}

// Both cases must leave the chart alone but differ in what the user sees: cancelling is a choice
// and stays silent, a failed write must be reported. The cancelled case comes first, while the
// message has not been shown yet.
TEST_F(EditorFiles, CancelShowsNothingAndAFailureSaysSo) {
    TestHarness harness(EditorFixture::options(EditorFixture::chart(150)));
    const auto ed = EditorFixture::editor(harness);
    const Value before = ChartingState::_song;
    answerWith(FileReference::Choice::Kind::Cancelled, "");
    ed->saveLevel();
    harness.step();
    EXPECT_FALSE(ed->messageText->visible);

    // The parent folders do not exist, so opening the file for writing fails although the chooser
    // gave an answer.
    answerWith(FileReference::Choice::Kind::Chosen, harness.userFolder() + "/no/such/folder/x.json");
    ed->saveLevel();
    harness.step();
    EXPECT_TRUE(ed->messageText->visible);
    EXPECT_NE(ed->messageText->text().find("could not be saved"), std::string::npos);
    EXPECT_EQ(ChartingState::_song, before) << "the chart is unchanged";
}

TEST_F(EditorFiles, AutosaveRoundTripAndBrokenCopies) {
    TestHarness harness(EditorFixture::options(EditorFixture::chart(150)));
    auto ed = EditorFixture::editor(harness);
    // Text that cannot be parsed. The steps that follow give a state switch time to happen, so
    // that its absence means something.
    FlxG::save.data["autosave"] = "{not json";
    ed->loadAutosave();
    harness.steps(2);
    EXPECT_EQ(harness.state(), ed) << "a broken autosave leaves the editor as it is";
    EXPECT_NE(ed->messageText->text().find("autosave"), std::string::npos);

    // addNote takes the time from the cursor's height: 800 px is 800 ms at zoom 1, inside section
    // 0, which ends at 1600.
    ed->dummyArrow->y = 800;
    ed->addNote();  // writes the autosave
    const std::string autosave = FlxG::save.data["autosave"].get<std::string>();
    // The editor pads the live chart with sections, but the autosave holds only the two that
    // belong to the chart.
    EXPECT_EQ(Song::loadFromJsonRAW(autosave)["notes"].size(), 2u);
    ed->loadAutosave();
    harness.steps(3);
    const auto reopened = harness.stateAs<ChartingState>();
    // ed still holds the old editor, so its address cannot have been reused and a different
    // pointer does mean a new state.
    ASSERT_NE(reopened, ed);
    EXPECT_EQ(ChartingState::_song["validScore"], true);
    EXPECT_EQ(ChartingState::_song["notes"][0]["sectionNotes"].size(), 1u);
}

TEST_F(EditorFiles, ReloadJsonNeedsAChartFile) {
    Value chart = EditorFixture::chart(150);
    chart["song"] = "No Such Song";
    // Difficulty 2 is what makes the reload look for the "-hard" chart, the one compared at the
    // end of this test.
    TestHarness harness(EditorFixture::options(chart, 2));
    const auto ed = EditorFixture::editor(harness);
    // No chart exists under this name. The editor must stay, with its unsaved work, and not switch
    // to a state that has nothing to load.
    ed->loadJson("no such song");
    harness.steps(2);
    EXPECT_EQ(harness.state(), ed);
    EXPECT_NE(ed->messageText->text().find("could not be reloaded"), std::string::npos);

    ChartingState::_song["song"] = "Tutorial";  // the hard chart of the song's folder
    ed->loadJson("tutorial");
    harness.steps(3);
    EXPECT_NE(harness.state(), ed);
    EXPECT_EQ(ChartingState::_song["song"], Song::loadFromJson("tutorial-hard", "tutorial")["song"]);
}

// Each visit pads the chart again. chartToKeep gives it back without the padding, and handing that
// over is what stops the chart from growing; with the padded chart the count would already differ
// from 2 on the next pass.
TEST_F(EditorFiles, OpeningAndLeavingKeepsTheSectionCount) {
    TestHarness harness(EditorFixture::options(EditorFixture::chart(150)));
    auto ed = EditorFixture::editor(harness);
    for (int visit = 0; visit < 3; ++visit) {
        // The hand-over has to be set before the switch, because the new editor takes its chart
        // from PlayState::SONG.
        PlayState::SONG = ed->chartToKeep();
        EXPECT_EQ(PlayState::SONG["notes"].size(), 2u) << visit;
        FlxG::switchState(std::make_shared<ChartingState>());
        harness.steps(2);
        ed = harness.stateAs<ChartingState>();
        ASSERT_TRUE(ed);
    }
    EXPECT_EQ(ed->chartToKeep()["notes"].size(), 2u);
}
