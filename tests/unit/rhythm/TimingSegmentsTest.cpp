// Timing segments: building from events, closing rule, and the beat and time lookups.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Trace.h"
#include "rhythm/Event.h"
#include "rhythm/TimingStruct.h"

namespace {
// Converts each event with toValue() and collects them in an array, so the builder receives the
// same kind of Value as the parsed text in the malformed-list test.
Value events(std::initializer_list<Event> list) {
    Value all = Value::array();
    for (const Event& e : list) all.push_back(e.toValue());
    return all;
}
}  // namespace

TEST(TimingSegments, TwoTempoChangesChainAndLookUp) {
    TimingStruct::buildFromEvents(events({Event("Init BPM", 0, 120, "BPM Change"),
                                          Event("Scroll", 4, 2, "Scroll Speed Change"),
                                          Event("slow", 8, 60, "BPM Change")}));
    // The scroll event at beat 4 adds no segment and does not cut the first one short; just the
    // two tempo changes count.
    ASSERT_EQ(TimingStruct::AllTimings.size(), 2u);
    const auto& first = *TimingStruct::AllTimings[0];
    const auto& second = *TimingStruct::AllTimings[1];
    // A segment closes at the beat of the next tempo change: 8 beats at 120 bpm, two per second,
    // last 4 seconds, and that is also where the second segment starts.
    EXPECT_EQ(first.endBeat, 8);
    EXPECT_EQ(first.length, 4);
    EXPECT_EQ(second.startTime, 4);
    EXPECT_TRUE(std::isinf(second.endBeat) && std::isinf(second.length));

    // Timestamps are in milliseconds while startTime and length are in seconds, so the boundary is
    // 4000. That instant belongs to the later segment, although beat 8 still belongs to the
    // earlier one.
    EXPECT_EQ(TimingStruct::getTimingAtTimestamp(3999), TimingStruct::AllTimings[0]);
    EXPECT_EQ(TimingStruct::getTimingAtTimestamp(4000), TimingStruct::AllTimings[1]);
    EXPECT_EQ(TimingStruct::getTimingAtBeat(8), TimingStruct::AllTimings[0]);  // inclusive end, first match
    EXPECT_EQ(TimingStruct::getTimingAtBeat(8.001), TimingStruct::AllTimings[1]);
    EXPECT_EQ(TimingStruct::getTimingAtBeat(1e12), TimingStruct::AllTimings[1]);  // the open segment
    EXPECT_EQ(TimingStruct::getTimingAtTimestamp(1e15), TimingStruct::AllTimings[1]);
}

TEST(TimingSegments, OutsideEverySegment) {
    TraceSink::setCapturing(true);
    // Clearing first keeps traces from earlier work from satisfying the contains() checks below.
    TraceSink::clear();
    TimingStruct::buildFromEvents(events({Event("Init BPM", 2, 120, "BPM Change")}));
    EXPECT_EQ(TimingStruct::getTimingAtBeat(1), nullptr);
    EXPECT_FALSE(TraceSink::contains("out of any segs"));  // the beat lookup is silent
    EXPECT_EQ(TimingStruct::getTimingAtTimestamp(-1000), nullptr);
    EXPECT_TRUE(TraceSink::contains("Apparently -1000 is out of any segs"));

    // With no segments at all, both lookups return null as well.
    TimingStruct::clearTimings();
    EXPECT_EQ(TimingStruct::getTimingAtBeat(0), nullptr);
    EXPECT_EQ(TimingStruct::getTimingAtTimestamp(0), nullptr);
    TraceSink::setCapturing(false);
}

TEST(TimingSegments, AddTimingOpenAndBoundedEnds) {
    TimingStruct::clearTimings();
    // An end beat of -1 leaves the segment open, stored as infinity; any real end, such as 16
    // below, is kept as given.
    TimingStruct::addTiming(0, 120, -1, 0);
    TimingStruct::addTiming(4, 120, 16, 0);
    EXPECT_TRUE(std::isinf(TimingStruct::AllTimings[0]->endBeat));
    EXPECT_EQ(TimingStruct::AllTimings[1]->endBeat, 16);
    // addTiming does not derive a length from its beats: 4 to 16 at 120 bpm would be 6 seconds,
    // yet the length stays infinite.
    EXPECT_TRUE(std::isinf(TimingStruct::AllTimings[1]->length));
}

TEST(TimingSegments, MalformedEventListsBuildWhatTheyCan) {
    for (const char* text : {"null", "5", R"([null, 1, "x", {"type": "BPM Change"}, {"type": 3}])",
                             R"([{"type": "BPM Change", "position": 4, "value": "fast"}])"}) {
        // Each build must also discard the segments of the previous one, or the list would not be
        // empty here.
        TimingStruct::buildFromEvents(Value::parse(text));
        EXPECT_TRUE(TimingStruct::AllTimings.empty()) << text;  // no usable tempo among them
    }
    // The tempo of 0 at beat 4 is skipped entirely. It neither adds a segment nor closes the one
    // before, which therefore runs on to beat 8.
    TimingStruct::buildFromEvents(Value::parse(R"([{"type": "BPM Change", "position": 0, "value": 120},
        {"type": "BPM Change", "position": 4, "value": 0}, {"type": "BPM Change", "position": 8, "value": 60}])"));
    ASSERT_EQ(TimingStruct::AllTimings.size(), 2u);
    EXPECT_EQ(TimingStruct::AllTimings[0]->endBeat, 8);
}
