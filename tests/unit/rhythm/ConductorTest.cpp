// The song clock: tempo lengths, hit window from the safe frames, and the section tempo map.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/FlxG.h"
#include "rhythm/Conductor.h"
#include "rhythm/Section.h"
#include "save/FlxSave.h"

namespace {
Value chartWithSections(double bpm, std::initializer_list<Value> sections) {
    Value song = Value::object();
    song["bpm"] = bpm;
    song["notes"] = Value::array();
    for (const Value& section : sections) song["notes"].push_back(section);
    return song;
}

Value section(int lengthInSteps, bool changeBPM = false, double bpm = 0) {
    Value s = Section::make(bpm, lengthInSteps);
    s["changeBPM"] = changeBPM;
    return s;
}
}  // namespace

TEST(Conductor, StartValues) {
    EXPECT_EQ(Conductor::bpm, 100);
    EXPECT_EQ(Conductor::crochet, 600);
    EXPECT_EQ(Conductor::stepCrochet, 150);
    EXPECT_EQ(Conductor::safeFrames, 10);
    EXPECT_EQ(Conductor::safeZoneOffset, 166);
    EXPECT_EQ(Conductor::timeScale, 1);
}

TEST(Conductor, ChangeBpmSetsBeatAndStepLengths) {
    Conductor::changeBPM(120);
    EXPECT_EQ(Conductor::crochet, 500);
    EXPECT_EQ(Conductor::stepCrochet, 125);
    Conductor::changeBPM(100, false);
    EXPECT_EQ(Conductor::crochet, 600);
    EXPECT_EQ(Conductor::stepCrochet, 150);
}

TEST(Conductor, HitWindowFollowsSavedFrames) {
    struct Case { Value frames; int safeFrames; double zone; double timeScale; };
    const Case cases[] = {
        {10, 10, 166, 1},         {20, 20, 333, 333.0 / 166}, {5, 5, 83, 0.5},       {1, 1, 16, 16.0 / 166},
        {12.9, 12, 200, 200.0 / 166},
        // Not a number: the setting's default of 10 frames, never a window of nothing.
        {true, 10, 166, 1}, {"5", 10, 166, 1}, {Value(), 10, 166, 1},
    };
    for (const Case& c : cases) {
        FlxG::save.data["frames"] = c.frames;
        Conductor::recalculateTimings();
        EXPECT_EQ(Conductor::safeFrames, c.safeFrames) << c.frames;
        EXPECT_EQ(Conductor::safeZoneOffset, c.zone) << c.frames;
        EXPECT_DOUBLE_EQ(Conductor::timeScale, c.timeScale) << c.frames;
    }
    FlxG::save.data.erase("frames");
}

TEST(Conductor, TempoMapAcrossSectionChanges) {
    // 150 bpm, 16-step sections, the third changes to 100.
    Conductor::mapBPMChanges(chartWithSections(150, {section(16), section(16), section(16, true, 100), section(16)}));
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
    EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, 32);
    EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[0].songTime, 3200);
    EXPECT_EQ(Conductor::bpmChangeMap[0].bpm, 100);

    // A fourth-section change back to 150 is stamped at 3200 + 16 * 150 ms.
    Conductor::mapBPMChanges(chartWithSections(150, {section(16), section(16), section(16, true, 100), section(16, true, 150)}));
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 2u);
    EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[1].songTime, 5600);
    EXPECT_EQ(Conductor::bpmChangeMap[1].stepTime, 48);
}

TEST(Conductor, TempoMapEdgeCases) {
    // No section sets changeBPM: empty map even though the sections' bpm differ.
    Conductor::mapBPMChanges(chartWithSections(120, {section(16, false, 90), section(16, false, 200)}));
    EXPECT_TRUE(Conductor::bpmChangeMap.empty());
    // changeBPM with the tempo already running adds nothing.
    Conductor::mapBPMChanges(chartWithSections(120, {section(16, true, 120)}));
    EXPECT_TRUE(Conductor::bpmChangeMap.empty());
    // A change in section 0 is stamped at step 0, time 0.
    Conductor::mapBPMChanges(chartWithSections(120, {section(16, true, 60)}));
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
    EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, 0);
    EXPECT_EQ(Conductor::bpmChangeMap[0].songTime, 0);
    // 12.9 steps count as 12; a section without lengthInSteps adds neither steps nor time.
    Value noLength = section(16);
    noLength.erase("lengthInSteps");
    Value fractional = section(16);
    fractional["lengthInSteps"] = 12.9;
    Conductor::mapBPMChanges(chartWithSections(120, {noLength, fractional, section(16, true, 60)}));
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
    EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, 12);
    EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[0].songTime, 12 * 125);
}

TEST(Conductor, TempoMapToleratesMalformedCharts) {
    for (const char* text : {"{}", R"({"notes": 5})", R"({"notes": [null, 3, "x", {"changeBPM": true}]})"}) {
        Conductor::mapBPMChanges(Value::parse(text));
        EXPECT_LE(Conductor::bpmChangeMap.size(), 1u) << text;
    }
    // A change without "bpm" would be a change to 0: it is ignored, as are other unusable tempos.
    EXPECT_TRUE(Conductor::bpmChangeMap.empty());
    Conductor::mapBPMChanges(chartWithSections(120, {section(16, true, -5), section(16, true, 90)}));
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
    EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[0].songTime, 16 * 125);
    // A chart without a tempo counts its sections at the clock's tempo.
    Conductor::changeBPM(150);
    Conductor::mapBPMChanges(chartWithSections(0, {section(16), section(16, true, 100)}));
    EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[0].songTime, 16 * 100);
}

TEST(Conductor, HugeSectionLengthsWrapInsteadOfOverflowing) {
    Conductor::mapBPMChanges(chartWithSections(120, {section(2000000000), section(2000000000), section(16, true, 60)}));
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
    EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, static_cast<int>(4000000000u));
}

TEST(Conductor, UnusableTemposAreIgnored) {
    Conductor::changeBPM(120);
    for (double tempo : {0.0, -60.0, 1e308, Conductor::maxTempo * 1.01, std::numeric_limits<double>::infinity(), std::nan("")}) {
        Conductor::changeBPM(tempo);
        EXPECT_EQ(Conductor::bpm, 120) << tempo;
        EXPECT_EQ(Conductor::stepCrochet, 125) << tempo;
    }
}
