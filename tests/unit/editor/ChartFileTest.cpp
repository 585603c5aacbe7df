// The editor's file forms: the saved layout, the one-line autosave, and padding left out of both.
#include <gtest/gtest.h>

#include <limits>

#include "editor/ChartFile.h"
#include "rhythm/Section.h"

namespace {
// Checks the text forms of a chart and the trimming of trailing sections before it is written. The
// tests build charts as JSON values, trim them with the section count to keep, and compare sizes
// and text. Trimming comes as a copy and as an in-place variant that hands the shortened chart to
// a callback, and both must give the same text. Infinity marks an open end time and is written as
// null.
constexpr double kOpen = std::numeric_limits<double>::infinity();

// Sections are 1600 long and follow one another, so section 1 runs from 1600 to 3200. At least one
// section is needed, because the last one is then opened through back(). A touched index of 0 or
// more makes that section differ from a fresh one.
Value chartWith(int sections, int touchedIndex = -1) {
    Value notes = Value::array();
    for (int i = 0; i < sections; ++i) notes.push_back(Section::make(150, 16, i * 1600.0, (i + 1) * 1600.0));
    notes.back()["endTime"] = kOpen;
    if (touchedIndex >= 0) notes[touchedIndex]["mustHitSection"] = false;
    return {{"song", "Dad Battle"}, {"notes", notes}};
}
}  // namespace

TEST(ChartFile, SavedLayoutIndentsByOneBlank) {
    const Value song = {{"song", "x"}, {"notes", Value::array()}, {"extra", Value::object()}, {"list", {1, 2}},
                        {"endTime", kOpen}};
    EXPECT_EQ(ChartFile::prettyText(song),
              "{\n \"song\": {\n  \"song\": \"x\",\n  \"notes\": [],\n  \"extra\": {},\n  \"list\": [\n   1,\n   2\n  ],\n"
              "  \"endTime\": null\n }\n}");
    EXPECT_EQ(ChartFile::compactText(song),
              "{\"song\":{\"song\":\"x\",\"notes\":[],\"extra\":{},\"list\":[1,2],\"endTime\":null}}");
    EXPECT_EQ(ChartFile::defaultFileName(song), "x.json");
    EXPECT_EQ(ChartFile::defaultFileName(chartWith(1)), "dad battle.json") << "the name keeps its blank";
}

TEST(ChartFile, TrailingUntouchedPaddingIsLeftOut) {
    struct Case {
        int sections, keep, touched;
        std::size_t kept;
    } cases[] = {
        {10, 3, -1, 3},  // padding beyond the opening count goes
        {10, 3, 6, 7},   // a changed section keeps everything before it
        {2, 5, -1, 2},   // fewer sections than at opening: nothing goes
        {10, 0, -1, 0},
    };
    for (const auto& c : cases) {
        Value song = chartWith(c.sections, c.touched);
        const Value trimmed = ChartFile::trimmed(song, static_cast<std::size_t>(c.keep));
        ASSERT_EQ(trimmed["notes"].size(), c.kept) << c.sections << " " << c.keep;
        // With nothing kept there is no last section to read.
        if (c.kept > 0) {
            EXPECT_TRUE(trimmed["notes"].back()["endTime"].is_null()) << "the last kept section is open";
        }
        std::string seen;
        // The callback sees the shortened chart during the call; its text is stored so it can be
        // compared afterwards.
        ChartFile::withTrimmed(song, static_cast<std::size_t>(c.keep), [&](const Value& s) { seen = ChartFile::compactText(s); });
        EXPECT_EQ(seen, ChartFile::compactText(trimmed)) << "the same text without a copy";
        EXPECT_EQ(song, chartWith(c.sections, c.touched)) << "and the chart is put back as it was";
    }
    Value withNote = chartWith(4);
    // A note counts as a change too: with one in section 3, sections 0 to 3 stay although the
    // count to keep is 1.
    withNote["notes"][3]["sectionNotes"].push_back(Value::array({5000, 1, 0}));
    EXPECT_EQ(ChartFile::trimmed(withNote, 1)["notes"].size(), 4u);
}
