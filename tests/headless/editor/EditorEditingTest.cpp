// Editing operations: adding by mouse and keys, deleting, undo, sections copied, cleared, shifted and
// swapped, section times across tempo segments, and the section panel's camera box.
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "core/FlxG.h"
#include "input/FlxKey.h"
#include "rhythm/Conductor.h"
#include "rhythm/Record.h"
#include "rhythm/TimingStruct.h"
#include "save/FlxSave.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "ui/FlxUICheckBox.h"
#include "assets/Assets.h"
#include "shell/Paths.h"
#include "ui/FlxUIInputText.h"

namespace {

// Looks the list up in the live chart on every call, so a check sees the state after the edit just
// made.
Value& sectionNotes(int section) { return ChartingState::_song["notes"][static_cast<std::size_t>(section)]["sectionNotes"]; }

// Builds a note that is not on the grid, to hand to the editor's operations. The constructor gets
// the column within one side and rawNoteData keeps the chart lane: lane 6 becomes column 2 with
// rawNoteData 6. Without the second value lanes 2 and 6 could not be told apart.
std::shared_ptr<Note> noteSprite(double time, int lane, double sustain = 0) {
    auto note = std::make_shared<Note>(time, lane % 4, nullptr, false, true);
    note->rawNoteData = lane;
    note->sustainLength = sustain;
    return note;
}

}  // namespace

TEST(EditorEditing, ClickAddsAtTheCursorAndAutosaves) {
    TestHarness harness(EditorFixture::options(EditorFixture::chart(150)));
    const auto ed = EditorFixture::editor(harness);
    // Removes any earlier copy, so the autosave read below must come from this click.
    FlxG::save.data.erase("autosave");
    // World x 245 lies in the 40 px column 6 (240 to 280). y 3205 snaps up the screen to 3200,
    // which is 3200 ms at zoom 1 and the exact start of section 2.
    EditorFixture::pointAtWorld(harness, 6 * 40 + 5, 3205);
    EditorFixture::click(harness);
    ASSERT_EQ(sectionNotes(2).size(), 1u) << "sections start every 1600 ms at 150 bpm";
    EXPECT_EQ(sectionNotes(2)[0], Value::array({3200.0, 6, 0}));
    // Compares addresses: the selection is the chart's own entry, not a copy, so later edits to it
    // reach the chart.
    EXPECT_EQ(ed->curSelectedNote(), &sectionNotes(2)[0]);
    ASSERT_TRUE(FlxG::save.data["autosave"].is_string());
    const std::string autosave = FlxG::save.data["autosave"].get<std::string>();
    // rfind with position 0 can only match at the start, which makes this a prefix check. The
    // autosave is compact, unlike the indented file that saveLevel writes.
    EXPECT_EQ(autosave.rfind("{\"song\":", 0), 0u);
    EXPECT_EQ(autosave.find('\n'), std::string::npos);

    // A click on the note deletes it.
    EditorFixture::click(harness);
    EXPECT_TRUE(sectionNotes(2).empty());
}

TEST(EditorEditing, DeletionMatchesTimeAndLane) {
    // Lanes 1 and 5 share column 1 on their two sides, so a deletion that compared only the column
    // would take the lane-5 note as well.
    TestHarness harness(EditorFixture::options(EditorFixture::chart(150, {{400, 1}, {400, 5}, {400, 1}, {1700, 2}})));
    const auto ed = EditorFixture::editor(harness);
    // The sprite passed in is a fresh one, so the match has to be made on time and lane and not on
    // the object.
    ed->deleteNote(noteSprite(400, 1));
    ASSERT_EQ(sectionNotes(0).size(), 2u) << "both identical entries go, the other lane stays";
    EXPECT_EQ(sectionNotes(0)[0][1], 5);
    // 1700 ms lies in section 1 but the entry sits in section 0: the search over all sections finds it.
    ed->deleteNote(noteSprite(1700, 2));
    EXPECT_EQ(sectionNotes(0).size(), 1u);
    EXPECT_EQ(ed->curRenderedNotes->length(), 1);
}

// Lanes 0 and 4 are the same column on different sides and sit at the same time, which makes the
// chart lane the only thing that separates them. The keys 1 to 8 stand for lanes 0 to 7.
TEST(EditorEditing, LaneKeysAddAtTheSongPositionAndDeleteTheirOwnLane) {
    TestHarness harness(EditorFixture::options(EditorFixture::chart(150, {{2000, 4}, {2000, 0}})));
    const auto ed = EditorFixture::editor(harness);
    // 2000 ms lies in section 1 (1600 to 3200), while the chart stores both notes in section 0.
    // Deleting by key must therefore find them outside the section at the song position.
    FlxG::sound.music->setTime(2000);
    EditorFixture::pointAtWorld(harness, -50, -50);  // the mouse off the grid
    harness.step();
    harness.press({FlxKey::FIVE});  // lane 4 is on the strum line: key 5 deletes it
    ASSERT_EQ(sectionNotes(0).size(), 1u);
    EXPECT_EQ(sectionNotes(0)[0][1], 0) << "key 5 leaves the lane-0 note";
    harness.press({FlxKey::ONE});
    EXPECT_TRUE(sectionNotes(0).empty());

    FlxG::sound.music->setTime(3300);  // nothing on the line: 1 and 2 together add two notes
    harness.step();
    harness.press({FlxKey::ONE, FlxKey::TWO});
    // 3300 ms falls in section 2, which runs from 3200 to 4800 ms.
    ASSERT_EQ(sectionNotes(2).size(), 2u) << "notes by key go into the section at their own time";
    EXPECT_EQ(sectionNotes(2)[1][1], 1);

    // Undo re-adds the last deleted note with its chart lane, at its own time.
    ed->lastNote = noteSprite(900, 6, 120);
    harness.keyDown(FlxKey::CONTROL);
    harness.press({FlxKey::Z});
    harness.keyUp(FlxKey::CONTROL);
    ASSERT_EQ(sectionNotes(0).size(), 1u);
    EXPECT_EQ(sectionNotes(0)[0], Value::array({900.0, 6, 120.0}));
}

// The first deletion rebuilds the grid while the second key of the same frame is still to be
// handled, so the second must not depend on sprites from before the rebuild. Undo holds one note,
// the last deleted: lane 5, from key 6.
TEST(EditorEditing, TwoKeysDeleteTheirTwoNotesAndUndoBringsTheLastBack) {
    TestHarness harness(EditorFixture::options(EditorFixture::chart(150, {{2000, 1}, {2000, 5}, {2000, 2}})));
    const auto ed = EditorFixture::editor(harness);
    FlxG::sound.music->setTime(2000);
    harness.steps(2);
    harness.press({FlxKey::TWO, FlxKey::SIX});  // lanes 1 and 5, one grid rebuild after the other
    ASSERT_EQ(sectionNotes(0).size(), 1u);
    EXPECT_EQ(sectionNotes(0)[0][1], 2);
    harness.keyDown(FlxKey::CONTROL);
    harness.press({FlxKey::Z});
    harness.keyUp(FlxKey::CONTROL);
    // The note was stored in section 0 but comes back in section 1, since 1600 <= 2000 < 3200.
    // Undo restores time, lane and length, not the former place in the chart.
    ASSERT_EQ(sectionNotes(1).size(), 1u) << "the undo adds into the section at the note's own time";
    EXPECT_EQ(sectionNotes(1)[0], Value::array({2000.0, 5, 0.0}));
}

// The last press, after the focus is gone, is the counter-check: it proves that SPACE does start
// the song here, so the silence before it was due to the focus.
TEST(EditorEditing, TypingInTheSongNameBlocksTheEditorKeys) {
    TestHarness harness(EditorFixture::options(EditorFixture::chart(150)));
    const auto ed = EditorFixture::editor(harness);
    ed->typingShit->setFocus(true);
    harness.press({FlxKey::ONE});
    harness.press({FlxKey::SPACE});
    EXPECT_TRUE(sectionNotes(0).empty());
    EXPECT_FALSE(FlxG::sound.music->playing());
    ed->typingShit->setFocus(false);
    harness.press({FlxKey::SPACE});
    EXPECT_TRUE(FlxG::sound.music->playing());
}

// At 120 bpm a beat is 500 ms and a section 2000 ms, so beat 8 falls at 4000 ms. From there 60 bpm
// doubles the section to 4000 ms, which puts section 3 at 8000. The events are listed latest
// first, so the times come out right only if the segments are ordered by position.
TEST(EditorEditing, SectionTimesAcrossTempoSegments) {
    Value chart = EditorFixture::chart(120);
    chart["eventObjects"] = Value::array({{{"name", "slow"}, {"position", 8}, {"value", 60}, {"type", "BPM Change"}},
                                          {{"name", "Init BPM"}, {"position", 0}, {"value", 120}, {"type", "BPM Change"}}});
    TestHarness harness(EditorFixture::options(chart));
    const auto ed = EditorFixture::editor(harness);
    const double starts[] = {0, 2000, 4000, 8000};
    // The fixture chart has two sections; sections 2 and 3 come from the editor's padding and need
    // start times too.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ChartingState::_song["notes"][i]["startTime"], starts[i]) << i;
    EXPECT_EQ(ChartingState::_song["eventObjects"][0]["name"], "slow") << "the chart keeps its event order";
}

TEST(EditorEditing, CopyClearAndSwapSections) {
    TestHarness harness(EditorFixture::options(EditorFixture::chart(100, {{100, 0}, {200, 3}, {300, 4, 50}, {400, 7}})));
    const auto ed = EditorFixture::editor(harness);
    // copySection(n) reads the section n before curSection and writes into lastUpdatedSection.
    // Here that is section 4 as the source, with no target while lastUpdatedSection is -1.
    ed->curSection = 5;
    ed->lastUpdatedSection = -1;
    ed->copySection(1);  // no section followed yet: nothing
    ed->lastUpdatedSection = 9;
    ed->copySection(1);
    EXPECT_TRUE(sectionNotes(9).empty()) << "section 4 is empty";
    ed->curSection = 1;
    ed->copySection(1);  // section 0 one section (16 steps of 150 ms) later
    ASSERT_EQ(sectionNotes(9).size(), 4u);
    // Times move by the distance copied, not by the distance to the target: 300 + 1 * 2400 = 2700,
    // although the entry now sits in section 9. Lane and length stay as they were.
    EXPECT_EQ(sectionNotes(9)[2], Value::array({2700.0, 4, 50}));
    // Points the source far past the end of the chart. The list must keep its four entries,
    // neither growing nor being emptied.
    ed->curSection = 100000;
    ed->copySection(1);  // a missing section copies nothing
    EXPECT_EQ(sectionNotes(9).size(), 4u);

    ed->lastUpdatedSection = 0;
    ed->swapSection();
    std::vector<int> lanes;
    for (const auto& entry : sectionNotes(0)) lanes.push_back(entry[1].get<int>());
    // Swapping exchanges the two sides lane by lane and keeps the entry order: 0, 3, 4, 7 turn
    // into 4, 7, 0, 3.
    EXPECT_EQ(lanes, (std::vector<int>{4, 7, 0, 3}));

    ed->clearSection();  // at the song position: section 0
    EXPECT_TRUE(sectionNotes(0).empty());
}

// A measure at 120 bpm is 2000 ms. Shifting by one puts a section in front, moves each section's
// settings down by one and files each note by its new time: 500 goes to 2500 in section 1, 2100 to
// 4100 and 2500 to 4500, both in section 2. The 2100 ms note starts out stored in section 0, so
// moving whole note lists along with their sections would leave it in the wrong one.
TEST(EditorEditing, ShiftNotesByMeasures) {
    Value chart = PlaySession::chart({{true, {{500, 0}, {2100, 1}}, false}, {false, {{2500, 2}}, true}}, 120, 1, "Tutorial", false);
    // An unusual length marks section 1, so that it can be recognised after the move.
    chart["notes"][1]["lengthInSteps"] = 12;
    TestHarness harness(EditorFixture::options(chart));
    const auto ed = EditorFixture::editor(harness);

    // Without a tempo a measure has no length in ms. The shift must then refuse, leave the notes
    // alone and say so in the trace, which is cleared first so that the message can only come from
    // this call.
    ed->currentBPM = 0;
    harness.clearTraces();
    ed->shiftNotes(1, 0, 0);
    EXPECT_TRUE(harness.traced("nothing shifted"));
    EXPECT_EQ(sectionNotes(0).size(), 2u);

    ed->currentBPM = 120;
    // Taken after the editor has padded the chart, so the count is that of the live chart and not
    // the two sections given above.
    const std::size_t sections = ChartingState::_song["notes"].size();
    ed->shiftNotes(1, 0, 0);
    EXPECT_EQ(ChartingState::_song["notes"].size(), sections + 1);
    EXPECT_FALSE(ChartingState::_song["notes"][0]["mustHitSection"].get<bool>());
    EXPECT_TRUE(ChartingState::_song["notes"][0]["altAnim"].get<bool>());
    EXPECT_EQ(sectionNotes(1), Value::array({Value::array({2500.0, 0, 0})}));
    EXPECT_EQ(sectionNotes(2), Value::array({Value::array({4100.0, 1, 0}), Value::array({4500.0, 2, 0})}))
        << "a note lands in the section its new time falls in";
    EXPECT_FALSE(ChartingState::_song["notes"][2]["mustHitSection"].get<bool>()) << "flags move down with their section";
    EXPECT_EQ(ChartingState::_song["notes"][2]["lengthInSteps"], 12) << "the section's own settings travel too";

    ed->shiftNotes(-1, 0, 0);
    // The first note went from 500 to 2500. The first shift back returns it to 500, the second
    // would give -1500 and is held at 0.
    ed->shiftNotes(-1, 0, 0);  // the 500 ms note would go below 0
    EXPECT_EQ(sectionNotes(0)[0], Value::array({0.0, 0, 0}));
    EXPECT_EQ(ChartingState::_song["notes"].size(), sections + 1) << "shifting back adds no section";

    // Notes past the last section get sections of their own.
    const double lastStart = ChartingState::_song["notes"].back()["startTime"].get<double>();
    // Puts a note 5000 ms after the start of the last section, past that section's 2000 ms. Two
    // measures add 4000 ms, hence the 9000 below.
    sectionNotes(static_cast<int>(ChartingState::_song["notes"].size()) - 1).push_back(Value::array({lastStart + 5000, 3, 0}));
    const std::size_t before = ChartingState::_song["notes"].size();
    ed->shiftNotes(2, 0, 0);
    const double moved = lastStart + 9000;
    const int index = ed->sectionIndexAt(moved);
    ASSERT_GE(index, 0);
    EXPECT_EQ(index, static_cast<int>(ChartingState::_song["notes"].size()) - 1);
    // Two new sections come from the shift itself. The last old section then starts at lastStart +
    // 4000, so reaching lastStart + 9000 takes more sections after it.
    EXPECT_GT(ChartingState::_song["notes"].size(), before + 2);
    // The note must lie inside its section, not merely in the last one: with 2000 ms sections the
    // start is lastStart + 8000, 1000 ms before the note.
    EXPECT_LT(moved - ChartingState::_song["notes"][index]["startTime"].get<double>(), 2000);
    EXPECT_EQ(sectionNotes(index).size(), 1u);
}

TEST(EditorEditing, CameraBoxSetsTheSectionAndItsIcon) {
    TestHarness harness(EditorFixture::options(EditorFixture::chart(150)));
    const auto ed = EditorFixture::editor(harness);
    harness.step();
    ASSERT_EQ(ed->lastUpdatedSection, 0);
    const auto oldIcon = ed->sectionIcons->members.front();
    const double y = oldIcon->y;
    // Gives both parts of what a click does: the box's new state and the call that applies it.
    ed->check_mustHitSection->checked = false;
    ed->setCameraPointsToPlayer(false);
    EXPECT_FALSE(ChartingState::_song["notes"][0]["mustHitSection"].get<bool>());
    EXPECT_FALSE(ed->sectionIcons->contains(oldIcon)) << "the old icon leaves the screen";
    bool found = false;
    // The replacement is looked up by height and picture, since its place in the group is not
    // fixed. It must stand exactly where the old icon stood.
    for (const auto& icon : ed->sectionIcons->members)
        if (icon->y == y && icon->animation.name() == "gf") found = true;
    EXPECT_TRUE(found);
}

// The order matters: the second box clicked is the mute box, and the pointer stays on it, so the
// click at the end of the test unmutes without another move.
TEST(EditorEditing, HitSoundsOncePerPassAndMute) {
    TestHarness harness(EditorFixture::options(EditorFixture::chart(150, {{300, 0}})));
    const auto ed = EditorFixture::editor(harness);
    EXPECT_TRUE(Assets::exists(Paths::sound("SNAP"), AssetType::SOUND));
    // "Play hitsounds" and "Mute Instrumental" on the Options tab, clicked as the user does.
    for (const double y : {440.0 + 60 + 5, 440.0 + 90 + 5}) {
        InputSystem::injectMouseMove(695, y);
        harness.step();
        EditorFixture::click(harness);
    }
    EXPECT_TRUE(ed->playClaps);
    EXPECT_EQ(FlxG::sound.music->volume, 0);
    FlxG::sound.music->setTime(250);
    FlxG::sound.music->play();
    // Six frames of 1/60 s take the song from 250 to about 350 ms, past the note at 300. The
    // frames after the crossing must not add a second entry to claps.
    harness.steps(6);  // 100 ms: the note crosses the strum line
    EXPECT_EQ(ed->claps.size(), 1u);
    harness.press({FlxKey::SPACE});  // pause: the note may sound again on the next pass
    EXPECT_TRUE(ed->claps.empty());
    EditorFixture::click(harness);  // unmute: volume 1, not the stepper's value
    EXPECT_EQ(FlxG::sound.music->volume, 1);
}
