// What playback reads of a replay record: the entry of each note (by lane and chart time, or by exact
// time in files saved before the play's offsets were kept), the safe frames it plays with, and the
// lookups by time that scripts call.
#include <gtest/gtest.h>

#include <memory>

#include "core/Trace.h"
#include "json/Json.h"
#include "play/PlayState.h"
#include "play/ReplayPlayback.h"
#include "rhythm/Note.h"
#include "rhythm/Replay.h"

namespace {

std::shared_ptr<Replay> replayOf(const std::string& json) {
    auto rep = std::make_shared<Replay>("test");
    rep->replay = Json::parse(json);
    return rep;
}

TEST(ReplayEntries, ChartTimeAndLaneFindEachNotesOwnEntry) {
    // Recorded with 25 ms of offsets: a chord at chart time 1000 and a note at 1500.
    const auto rep = replayOf(R"({"noteOffset": 25, "songNotes": [[1025, 0, 0, 3], [1025, 0, 2, -4], [1525, -1, 1, 1]]})");
    struct Case {
        double strumTimeMs;
        int lane;
        double offsetMs;  // the offsets of the playback
        std::optional<std::size_t> entry;
    };
    const Case cases[] = {
        {1025, 0, 25, 0}, {1025, 2, 25, 1},  // same offsets: the chord's notes, each its own entry
        {1000, 2, 0, 1},  {1040, 0, 40, 0},  // the offsets changed since: still found by chart time
        {1525.009, 1, 25, 2},                 // within 0.01 ms
        {1525.02, 1, 25, std::nullopt},       // beyond it
        {1025, 1, 25, std::nullopt},          // no entry in that lane
        {1025, 0, 0, std::nullopt},           // chart time 1025 is another note
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strumTimeMs << " lane " << c.lane << " offsets " << c.offsetMs);
        EXPECT_EQ(rep->findNote(c.strumTimeMs, c.lane, c.offsetMs), c.entry);
    }
}

TEST(ReplayEntries, AFileWithoutTheOffsetsMatchesExactStrumTimes) {
    const auto rep = replayOf(R"({"songNotes": [[1025, 0, 0, 3], "odd", [1025.001, 0, 1, 2]]})");
    EXPECT_EQ(rep->findNote(1025, 0, 25), 0u);  // the offsets of the playback play no part
    EXPECT_EQ(rep->findNote(1025.001, 1, 0), 2u);
    EXPECT_FALSE(rep->findNote(1025.001, 0, 0));
    EXPECT_FALSE(rep->findNote(1025.0001, 1, 0));
    EXPECT_FALSE(replayOf(R"({"songNotes": 5})")->findNote(0, 0, 0));
    EXPECT_FALSE(replayOf(R"({"noteOffset": "ten", "songNotes": [[1035, 0, 0, 3]]})")->findNote(1025, 0, -10))
        << "an offset that is no number counts as missing";
}

TEST(ReplayEntries, SafeFramesOutsideTheOptionsRangeReadAsTen) {
    TraceSink::setCapturing(true);
    const struct {
        const char* sf;
        int frames;
    } cases[] = {{"10", 10}, {"1", 1}, {"20", 20}, {"7.0", 7}, {"0", 10}, {"21", 10}, {"-4", 10},
                 {"7.5", 10}, {"\"10\"", 10}, {"true", 10}, {"null", 10}, {"1e300", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sf);
        TraceSink::clear();
        EXPECT_EQ(ReplayPlayback::safeFrames(Json::parse(std::string(R"({"sf": )") + c.sf + "}")), c.frames);
        EXPECT_EQ(TraceSink::contains("plays with 10"), c.frames == 10 && std::string(c.sf) != "10");
    }
    EXPECT_EQ(ReplayPlayback::safeFrames(Json::parse("{}")), 10);
    TraceSink::setCapturing(false);
}

TEST(ReplayEntries, LookupsByTimeTakeTheFirstExactMatch) {
    PlayState::rep = replayOf(R"({"songNotes": [[500, 0, 1, 2], [500, 0, 3, 9], [750.5, -1, 0, 1]]})");
    EXPECT_EQ(ReplayPlayback::findByTimeIndex(500), 0);
    EXPECT_EQ(ReplayPlayback::findByTime(500), Json::parse("[500, 0, 1, 2]"));
    EXPECT_EQ(ReplayPlayback::findByTimeIndex(750.5), 2);
    EXPECT_EQ(ReplayPlayback::findByTimeIndex(750.50001), -1);
    EXPECT_TRUE(ReplayPlayback::findByTime(1).is_null());
    PlayState::rep = replayOf("{}");
    EXPECT_EQ(ReplayPlayback::findByTimeIndex(500), -1);
    PlayState::rep = nullptr;
}

}  // namespace
