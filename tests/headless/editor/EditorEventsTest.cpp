// The events panel (add, save, rename, remove, reposition) and the tempo stepper, which drive the
// timing segments, the section times and the event lines.
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "core/FlxG.h"
#include "rhythm/Conductor.h"
#include "rhythm/TimingStruct.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "ui/FlxUIDropDownMenu.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "input/FlxKey.h"

namespace {

const Value& events() { return ChartingState::_song["eventObjects"]; }

// Typing into a panel input as the user does: focus, text, focus away.
void type(FlxUIInputText& input, const std::string& text) {
    // Adds to the text already there. Callers clear the input with setText first, unless they mean
    // to go on typing, as the rename test does with "a" and then "b".
    input.setFocus(true);
    for (char c : text) InputSystem::injectText(std::string(1, c));
    input.setFocus(false);
}

// The panel's buttons call these through their callbacks; the frame reaches them the same way.
struct Panel {
    // Has to stay above ed: members are initialized in declaration order and ed is obtained from
    // the running harness. In the same way ed is released before the harness shuts down.
    TestHarness harness;
    std::shared_ptr<ChartingState> ed;
    explicit Panel(Value chart) : harness(EditorFixture::options(std::move(chart))), ed(EditorFixture::editor(harness)) {}
};

}  // namespace

TEST(EditorEvents, AddNamesTheEventByItsBeatOnce) {
    Panel p(EditorFixture::chart(150));
    // Rounded to three decimals, 12.34567 gives 12.346, in the name as well as in the position.
    // The name is built from the beat, which is why a second add at the same beat meets its own
    // name and is dropped.
    p.ed->curDecimalBeat = 12.34567;
    p.ed->addEvent();
    ASSERT_EQ(events().size(), 2u);
    EXPECT_EQ(events()[1]["name"], "New Event 12.346");
    EXPECT_EQ(events()[1]["position"], 12.346);
    // A new event takes the current tempo, stored as text. Saved events hold a number instead, as
    // the save test reads them.
    EXPECT_EQ(events()[1]["value"], "150");
    EXPECT_EQ(p.ed->listOfEvents->selectedLabel(), "New Event 12.346");
    p.ed->addEvent();
    EXPECT_EQ(events().size(), 2u) << "the same name again adds nothing";
}

TEST(EditorEvents, SaveRoundsTheValueAndMovesTheEventToTheEnd) {
    Value chart = EditorFixture::chart(150);
    chart["eventObjects"] = Value::array({{{"name", "Init BPM"}, {"position", 0}, {"value", 150}, {"type", "BPM Change"}},
                                          {{"name", "later"}, {"position", 8}, {"value", 75}, {"type", "BPM Change"}}});
    Panel p(chart);
    struct Case {
        std::string typed;
        double saved;
    } cases[] = {{"120", 120}, {"99.99999", 100}, {"1.23449", 1.234}};
    for (const auto& c : cases) {
        p.ed->eventValue->setText("");
        type(*p.ed->eventValue, c.typed);
        p.ed->saveEvent();
        ASSERT_EQ(events().size(), 2u);
        EXPECT_EQ(events()[1]["name"], "Init BPM") << "a saved event moves to the end";
        EXPECT_DOUBLE_EQ(events()[1]["value"].get<double>(), c.saved) << c.typed;
    }
    // The segments go by position whatever the list order: beat 0 first.
    ASSERT_EQ(TimingStruct::AllTimings.size(), 2u);
    EXPECT_EQ(TimingStruct::AllTimings[0]->startBeat, 0);
    // List order and time order differ here: "later" is now first in the chart, yet its 75 bpm
    // must form the second segment.
    EXPECT_EQ(TimingStruct::AllTimings[1]->bpm, 75);

    p.ed->eventValue->setText("");
    type(*p.ed->eventValue, "fast");
    p.ed->saveEvent();
    // 1.234 is what the last case saved, so a refused value leaves the event as it was instead of
    // writing 0.
    EXPECT_DOUBLE_EQ(events()[1]["value"].get<double>(), 1.234) << "a value without a number is refused";
    EXPECT_EQ(p.ed->eventValue->text(), "1.234") << "the input shows the kept value again";
}

// Renaming happens with each letter typed, so the names passed through on the way matter too. "a"
// is accepted at once; the next letter would make "ab", which the other event holds, so the event
// stays "a".
TEST(EditorEvents, RenameRemoveAndReposition) {
    Value chart = EditorFixture::chart(150);
    chart["eventObjects"] = Value::array({{{"name", "Init BPM"}, {"position", 0}, {"value", 150}, {"type", "BPM Change"}},
                                          {{"name", "ab"}, {"position", 4}, {"value", 150}, {"type", "BPM Change"}}});
    Panel p(chart);
    p.ed->eventName->setText("");
    type(*p.ed->eventName, "a");  // letter by letter: "a" is free, "ab" is taken
    type(*p.ed->eventName, "b");
    EXPECT_EQ(events()[0]["name"], "a");
    EXPECT_EQ(p.ed->currentSelectedEventName, "a");

    p.ed->curDecimalBeat = 8.5;
    p.ed->updateEventPosition();
    EXPECT_EQ(events()[0]["position"], 8.5);
    EXPECT_EQ(TimingStruct::AllTimings[0]->startBeat, 0) << "segments wait for the next save, add or remove";

    // Takes out both events, so the second removal empties the list. The chart must not be left
    // without a tempo, and the replacement is built from the chart's own bpm at beat 0.
    for (const char* name : {"ab", "a"}) {
        p.ed->listOfEvents->setSelectedLabel(name);
        p.ed->removeEvent();
    }
    ASSERT_EQ(events().size(), 1u) << "the last event is replaced by a fresh one";
    EXPECT_EQ(events()[0]["name"], "Init BPM");
    EXPECT_EQ(events()[0]["position"], 0);
    EXPECT_EQ(events()[0]["value"], 150);
}

// Each input would have an effect without the focus: ONE adds a note, SPACE starts the song and
// the wheel at -1 moves the song forward.
TEST(EditorEvents, FocusedEventInputsTurnTheEditorKeysOff) {
    Panel p(EditorFixture::chart(150));
    p.ed->eventValue->setFocus(true);
    p.harness.press({FlxKey::ONE});
    p.harness.press({FlxKey::SPACE});
    InputSystem::injectMouseWheel(-1);
    p.harness.step();
    EXPECT_TRUE(ChartingState::_song["notes"][0]["sectionNotes"].empty());
    EXPECT_FALSE(FlxG::sound.music->playing());
    EXPECT_EQ(FlxG::sound.music->time(), 0);
}

TEST(EditorEvents, TempoStepperKeepsOneDecimalAndTheClock) {
    Panel p(EditorFixture::chart(150));
    // Settles the stepper on 150 before the traces are cleared, so that what is checked afterwards
    // belongs to the change to 150.5.
    p.ed->stepperBpm->setValue(150);
    p.harness.clearTraces();
    p.ed->stepperBpm->setValue(150.5);
    // Hands the editor the stepper's change event directly, with the new value as its data.
    p.ed->getEvent("change_numeric_stepper", p.ed->stepperBpm, 150.5);
    p.harness.step();
    EXPECT_EQ(Conductor::bpm, 150.5);
    EXPECT_EQ(ChartingState::_song["bpm"], 150.5);
    // The tempo lives in three places, the conductor, the chart and the first event, and a change
    // has to reach all of them or the segments disagree with the chart.
    EXPECT_EQ(events()[0]["value"], 150.5);
    EXPECT_FALSE(p.harness.traced("BPM CHANGE to 150"));
    // Four beats at 150.5 bpm are about 1594.7 ms, against 1600 at 150, so a tempo cut to a whole
    // number would show here.
    EXPECT_DOUBLE_EQ(ChartingState::_song["notes"][1]["startTime"].get<double>(), 4 * 60000 / 150.5);
}
