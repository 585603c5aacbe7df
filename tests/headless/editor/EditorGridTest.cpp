// The editor's opening state, its grid coordinates and drawing, and the wheel, zoom, snap, cursor
// and tab keys of its frame loop.
#include <gtest/gtest.h>

#include <cmath>

#include "EditorFixture.h"
#include "core/FlxG.h"
#include "input/FlxKey.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "rhythm/Record.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "text/FlxText.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUITabMenu.h"
#include "characters/HealthIcon.h"

namespace {

// Looks by chart lane, 0 to 7, and returns the first match or null. A rebuild of the grid may hand
// out other sprites, so the result should be fetched again after updateGrid.
std::shared_ptr<Note> renderedNote(const ChartingState& ed, int lane) {
    for (const auto& note : ed.curRenderedNotes->members)
        if (note->rawNoteData == lane) return note;
    return nullptr;
}

}  // namespace

TEST(EditorOpening, DefaultChartAndWhatEveryChartIsGiven) {
    {
        // The inner block ends this harness before the second one starts, so that only one engine
        // runs at a time.
        TestHarness harness(EditorFixture::options(nullptr));
        const auto ed = EditorFixture::editor(harness);
        ASSERT_TRUE(ed);
        EXPECT_EQ(ChartingState::_song["song"], "Test");
        EXPECT_EQ(ChartingState::_song["bpm"], 150);
        ASSERT_EQ(ChartingState::_song["eventObjects"].size(), 1u);
        EXPECT_EQ(ChartingState::_song["eventObjects"][0]["name"], "Init BPM");
        EXPECT_EQ(ChartingState::_song["eventObjects"][0]["value"], 150);
        EXPECT_TRUE(PlayState::SONG.is_null()) << "the hand-over chart stays unset";
        EXPECT_EQ(ChartingState::_song["chartVersion"], "2");
    }
    Value chart = EditorFixture::chart(120);
    // The editor supplies "2" only when the chart has no version; one that is present is kept,
    // even an older one.
    chart["chartVersion"] = "1.5";
    chart["eventObjects"] = Value::array();
    TestHarness harness(EditorFixture::options(chart));
    const auto ed = EditorFixture::editor(harness);
    EXPECT_EQ(ChartingState::_song["chartVersion"], "1.5");
    EXPECT_EQ(ChartingState::_song["eventObjects"][0]["value"], 120) << "an empty event list gets the chart's tempo";
    EXPECT_GE(ChartingState::_song["notes"].size(), static_cast<std::size_t>(ChartingState::tileCount(0)))
        << "the chart is padded to the tile count";
}

// Five odd entries join one plain note: a time and a sustain of 1e300, a lane of 2e10 that does
// not fit an int, text in place of a time, and an empty entry. Three of the six must reach the
// grid, and the editor has to go on running for the frames after that.
TEST(EditorOpening, HostileNoteEntriesAreLeftOffTheGrid) {
    Value chart = EditorFixture::chart(150, {{500, 2}});
    for (const Value& entry : {Value::array({1e300, 1, 0}), Value::array({100, 2e10, 0}), Value::array({100, -3, 1e300}),
                               Value::array({"text", nullptr}), Value::array()})
        chart["notes"][0]["sectionNotes"].push_back(entry);
    TestHarness harness(EditorFixture::options(chart));
    const auto ed = EditorFixture::editor(harness);
    ASSERT_TRUE(ed);
    harness.steps(3);
    EXPECT_TRUE(harness.traced("far outside any song"));
    EXPECT_EQ(ed->curRenderedNotes->length(), 3) << "the plain note, the wide lane and the empty entry";
}

TEST(EditorOpening, ThreeMinuteSongAtConstantTempo) {
    TestHarness harness(EditorFixture::options(EditorFixture::chart(150)));
    const auto ed = EditorFixture::editor(harness);
    // Replaces the real length of the audio and measures again. 180000 ms at 400 ms per beat is
    // exactly 450 beats, or 1800 steps, which tests the boundary where the last beat falls on the
    // end.
    ed->instrumentalLengthMs = 180000;
    ed->measureSongLength();
    EXPECT_EQ(ChartingState::lengthInBeats, 450) << "beat 450 starts exactly at the end and counts";
    EXPECT_EQ(ChartingState::lengthInSteps, 1800);
    EXPECT_EQ(ChartingState::tileCount(180000), 281 + 1920);
}

// The only event is at beat 8, so the stretch before it has no tempo of its own and must take the
// chart's 120 bpm: sections of 2000 ms, with section 2 at 4000. There 60 bpm begins, and section 3
// follows 4000 ms later.
TEST(EditorOpening, StartsWithoutAnInstrumentalOrATempoEventAtBeatZero) {
    Value chart = EditorFixture::chart(120);
    chart["song"] = "No Such Song";
    chart["eventObjects"] = Value::array({{{"name", "late"}, {"position", 8}, {"value", 60}, {"type", "BPM Change"}}});
    TestHarness harness(EditorFixture::options(chart));
    const auto ed = EditorFixture::editor(harness);
    ASSERT_TRUE(ed);
    EXPECT_EQ(ed->instrumentalLengthMs, 0);
    EXPECT_TRUE(ed->messageText->visible);
    EXPECT_NE(ed->messageText->text().find("instrumental"), std::string::npos);
    // The segments start with the chart's tempo; the chart's events stay as they were.
    EXPECT_EQ(ChartingState::_song["notes"][2]["startTime"], 4000);
    EXPECT_EQ(ChartingState::_song["notes"][3]["startTime"], 8000);
    EXPECT_EQ(ChartingState::_song["eventObjects"].size(), 1u);
}

TEST(EditorGrid, NotesBarsAndEventLinesFollowTimeAndZoom) {
    Value chart = EditorFixture::chart(120, {{2000, 5, 500}});
    chart["eventObjects"] = Value::array({{{"name", "Init BPM"}, {"position", 0}, {"value", 120}, {"type", "BPM Change"}},
                                          {{"name", "at eight"}, {"position", 8}, {"value", 120}, {"type", "BPM Change"}}});
    TestHarness harness(EditorFixture::options(chart));
    const auto ed = EditorFixture::editor(harness);
    auto note = renderedNote(*ed, 5);
    ASSERT_TRUE(note);
    // At zoom 1 a column is 40 px wide and a millisecond is one pixel high: lane 5 gives x 200,
    // 2000 ms gives y 2000. The sustain bar starts half a cell to the right and one cell down, 500
    // px long for 500 ms.
    EXPECT_EQ(note->x, 200);
    EXPECT_EQ(note->y, 2000);
    ASSERT_TRUE(note->noteCharterObject);
    EXPECT_EQ(note->noteCharterObject->x, 220);
    EXPECT_EQ(note->noteCharterObject->y, 2040);
    EXPECT_EQ(note->noteCharterObject->height, 500);

    bool eventLabel = false;
    // Compares only the beginning, since the label carries more text after the event's name. Beat
    // 8 at 120 bpm is 4000 ms, hence the y.
    for (const auto& label : ed->texts->members)
        if (label->text().rfind("at eight", 0) == 0) {
            eventLabel = true;
            EXPECT_EQ(label->y, 4000);
        }
    EXPECT_TRUE(eventLabel);

    ed->zoomFactor = 0.5;
    // Moves the sprites that exist without rebuilding them, so note is still the one on the grid.
    ed->resizeEverything();
    EXPECT_EQ(note->y, 1000);
    // 2000 * 0.3337 is 667.4, a height with a fraction, which tells the two ways of placing a note
    // apart.
    ed->zoomFactor = 0.3337;
    ed->resizeEverything();
    EXPECT_NE(note->y, std::floor(note->y)) << "a zoom change may leave a fraction";
    ed->updateGrid();
    // updateGrid may have given the note another sprite, so the old pointer is replaced before the
    // check.
    note = renderedNote(*ed, 5);
    EXPECT_EQ(note->y, std::floor(note->y)) << "a rebuild places notes on whole pixels";
}

TEST(EditorGrid, DrawsOnlyWhatTheViewShows) {
    std::vector<PlaySession::FixtureNote> notes;
    // One note every 10 ms over all eight lanes, so the last is at 3990 ms and a view at the top
    // can show only part of them.
    for (int i = 0; i < 400; ++i) notes.push_back({i * 10.0, i % 8, 0});
    TestHarness harness(EditorFixture::options(EditorFixture::chart(150, notes)));
    const auto ed = EditorFixture::editor(harness);
    harness.step();
    const int near = harness.drawCalls();
    ed->updateGrid();  // rebuilding reuses the pooled sprites
    // Exactly 400 also shows that the rebuild clears the old notes first and does not add a second
    // set.
    EXPECT_EQ(ed->curRenderedNotes->length(), 400);
    // Far down the grid, where no note is, fewer quads are drawn although every note still exists.
    FlxG::sound.music->setTime(60000);
    harness.step();
    harness.step();
    EXPECT_LE(harness.drawCalls(), near);
    EXPECT_EQ(ed->curRenderedNotes->length(), 400);
}

TEST(EditorGrid, HeadsFollowTheCameraBox) {
    TestHarness harness(EditorFixture::options(EditorFixture::chart(150)));
    const auto ed = EditorFixture::editor(harness);
    EXPECT_EQ(ChartingState::leftIcon->animation.name(), "bf");
    // Only the box is changed and no callback is called: the heads are set from the box in each
    // frame, so one step is enough.
    ed->check_mustHitSection->checked = false;
    harness.step();
    EXPECT_EQ(ChartingState::leftIcon->animation.name(), "gf");
    EXPECT_EQ(ChartingState::rightIcon->animation.name(), "bf");
}

TEST(EditorInput, WheelMovesBySnapDivisions) {
    struct Case {
        double beat;
        int wheel;
        double ms;
    } cases[] = {{2.0, -1, 1125}, {2.0, 1, 874.875}, {1.74975, -1, 1000}, {2.1, 1, 999.875}, {0.1, 1, 0}};
    TestHarness harness(EditorFixture::options(EditorFixture::chart(120)));
    const auto ed = EditorFixture::editor(harness);
    for (const auto& c : cases) {
        // The wheel works from the current beat, so setting it here puts each case at its start
        // without playing the song.
        ed->curDecimalBeat = c.beat;
        InputSystem::injectMouseWheel(c.wheel);
        harness.step();
        EXPECT_NEAR(FlxG::sound.music->time(), c.ms, 0.01) << c.beat << " " << c.wheel;
    }
    FlxG::sound.music->setTime(500);
    harness.keyDown(FlxKey::SHIFT);  // snapping off: the wheel only pauses
    harness.step();
    InputSystem::injectMouseWheel(-1);
    harness.step();
    harness.keyUp(FlxKey::SHIFT);
    EXPECT_NEAR(FlxG::sound.music->time(), 500, 0.01);
}

// Zoom changes by 0.02 per notch and stays within 0.1 and 2: 0.11 - 0.02 would be 0.09 and is held
// at 0.1. The snap halves or doubles and stops at 4 and 64.
TEST(EditorInput, ZoomClampsSnapKeysAndCursor) {
    TestHarness harness(EditorFixture::options(EditorFixture::chart(150)));
    const auto ed = EditorFixture::editor(harness);
    struct Zoom {
        double from;
        int wheel;
        double to;
    } zooms[] = {{1.98, 1, 2.0}, {2.0, 1, 2.0}, {0.11, -1, 0.1}, {1.0, -1, 0.98}};
    harness.keyDown(FlxKey::CONTROL);
    for (const auto& z : zooms) {
        ed->zoomFactor = z.from;
        InputSystem::injectMouseWheel(z.wheel);
        harness.step();
        EXPECT_NEAR(ed->zoomFactor, z.to, 1e-9) << z.from;
    }
    harness.keyUp(FlxKey::CONTROL);
    ed->zoomFactor = 1;
    // Puts the grid back to one pixel per millisecond after the zoom cases, because the cursor
    // heights below are given for zoom 1.
    ed->resizeEverything();

    struct Snap {
        int from, key, to;
    } snaps[] = {{4, FlxKey::LEFT, 4}, {64, FlxKey::RIGHT, 64}, {16, FlxKey::LEFT, 8}, {16, FlxKey::RIGHT, 32}};
    for (const auto& s : snaps) {
        ed->snap = s.from;
        harness.press({s.key});
        EXPECT_EQ(ed->snap, s.to) << s.from;
    }

    // The cursor takes the left edge of its column, 95 to 80, and the snap row at or above the
    // pointer. The rows are 160 / snap px high: 10 px at 16 gives 1230, 40 px at 4 gives 1200, 2.5
    // px at 64 gives 1232.5.
    struct Cursor {
        int snap;
        double x, y;
    } cursors[] = {{16, 80, 1230}, {4, 80, 1200}, {64, 80, 1232.5}};
    for (const auto& c : cursors) {
        ed->snap = c.snap;
        EditorFixture::pointAtWorld(harness, 95, 1234);
        EXPECT_TRUE(ed->dummyArrow->visible);
        EXPECT_EQ(ed->dummyArrow->x, c.x) << c.snap;
        EXPECT_EQ(ed->dummyArrow->y, c.y) << c.snap;
    }
    // x -30 is left of the first column, where a click would have no lane, so the cursor is
    // hidden.
    EditorFixture::pointAtWorld(harness, -30, 1234);
    EXPECT_FALSE(ed->dummyArrow->visible);
}

TEST(EditorInput, SustainKeysAndTabs) {
    TestHarness harness(EditorFixture::options(EditorFixture::chart(150, {{0, 1, 300}})));
    const auto ed = EditorFixture::editor(harness);
    // Sustain changes apply to the selected note, so one has to be selected first. The pointer
    // then leads to the chart's entry, whose third element is the length in ms.
    ed->selectNote(renderedNote(*ed, 1));
    ASSERT_TRUE(ed->curSelectedNote());
    // E adds and Q takes off one step, 100 ms at 150 bpm: 300 to 400, then twice down to 200.
    harness.press({FlxKey::E});
    EXPECT_DOUBLE_EQ((*ed->curSelectedNote())[2].get<double>(), 400);
    harness.press({FlxKey::Q});
    harness.press({FlxKey::Q});
    EXPECT_DOUBLE_EQ((*ed->curSelectedNote())[2].get<double>(), 200);
    // Asks for far more than is left: 200 - 1000 is held at 0, so a length never turns negative.
    ed->changeNoteSustain(-1000);
    EXPECT_DOUBLE_EQ((*ed->curSelectedNote())[2].get<double>(), 0);

    // Tab 2 is the last one, so TAB wraps round to 0, and SHIFT with TAB wraps back from 0 to 2.
    ed->UI_box->set_selected_tab(2);
    harness.press({FlxKey::TAB});
    EXPECT_EQ(ed->UI_box->selected_tab(), 0);
    harness.keyDown(FlxKey::SHIFT);
    harness.press({FlxKey::TAB});
    harness.keyUp(FlxKey::SHIFT);
    EXPECT_EQ(ed->UI_box->selected_tab(), 2);
}
