// The shipped charts as the game reads them: through the registered libraries and the chart loader, with
// the song clock's tempo map and the timing segments agreeing on every tempo change, and a difficulty
// rating that grows from easy to hard.
#include "Conductor.h"
#include "DiffCalc.h"
#include "Paths.h"
#include "Song.h"
#include "TimingStruct.h"
#include "assets/Assets.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Runs the shipped songs through the real asset libraries and the chart loader, then checks the
// loaded data from three sides: audio and chart contents, tempo changes, and difficulty rating.
// Each test walks this one list, so a title added here is covered by all three. The title names
// the audio and the song folder argument, while its hyphenated key plus a difficulty suffix names
// the chart. The tempo test works on global tables that are rebuilt for each song.
const std::vector<std::string>& shippedTitles() {
    static const std::vector<std::string> titles{"Tutorial", "Asteroids", "Weightless", "Event Horizon",
                                                 "Ultraviolet", "Gravity", "Singularity"};
    return titles;
}

// Replaces spaces with hyphens and keeps the case: "Event Horizon" becomes "Event-Horizon". The
// difficulty suffix is added by the caller, and normal has none.
std::string songKey(const std::string& title) {
    std::string key = title;
    for (char& c : key)
        if (c == ' ') c = '-';
    return key;
}

class ShippedCharts : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::setRootPath(TestPaths::assetRoot());
        for (const auto& library : Assets::defaultLibraries()) ASSERT_TRUE(Assets::loadManifest(library)) << library;
        Paths::currentLevel.reset();
    }
    void TearDown() override { Assets::unloadAll(); }
};

}  // namespace

TEST_F(ShippedCharts, EverySongLoadsAtEveryDifficultyWithItsAudio) {
    for (const auto& title : shippedTitles()) {
        EXPECT_TRUE(Assets::exists(Paths::inst(title), AssetType::MUSIC)) << title;
        EXPECT_TRUE(Assets::exists(Paths::voices(title), AssetType::MUSIC)) << title;
        for (const char* suffix : {"-easy", "", "-hard"}) {
            const Value song = Song::loadFromJson(songKey(title) + suffix, title);
            EXPECT_EQ(song["song"], title);
            EXPECT_TRUE(song["validScore"].get<bool>());
            EXPECT_FALSE(song["notes"].empty());
        }
    }
}

TEST_F(ShippedCharts, TempoMapAndTimingSegmentsAgreeOnEveryTempoChange) {
    int changes = 0;
    for (const auto& title : shippedTitles()) {
        const Value song = Song::loadFromJson(songKey(title), title);
        Conductor::mapBPMChanges(song);
        TimingStruct::buildFromEvents(song["eventObjects"]);
        // The segments include one for the opening tempo, which is not a change, so there is one
        // more of them than changes and change i pairs with segment i + 1. The assertion also
        // keeps the indexing below in range.
        ASSERT_EQ(TimingStruct::AllTimings.size(), Conductor::bpmChangeMap.size() + 1) << title;
        for (size_t i = 0; i < Conductor::bpmChangeMap.size(); ++i) {
            const auto& change = Conductor::bpmChangeMap[i];
            const auto& segment = *TimingStruct::AllTimings[i + 1];
            EXPECT_EQ(segment.bpm, change.bpm) << title;
            // Steps are quarters of a beat and the segment's start time is in seconds, while the
            // change's is in milliseconds. A change at step 64 must start at beat 16.
            EXPECT_DOUBLE_EQ(segment.startBeat, change.stepTime / 4.0) << title;
            EXPECT_NEAR(segment.startTime * 1000, change.songTime, 1e-6) << title;
            // A section spans 16 steps, so a change at step 64 falls in section 4. Comparing with
            // that section's start time also requires the change to sit at the section's
            // beginning.
            const auto& section = song["notes"][static_cast<size_t>(change.stepTime / 16)];
            EXPECT_NEAR(section["startTime"].get<double>(), change.songTime, 1e-3) << title;
            ++changes;
        }
    }
    // Without this the test would pass with nothing compared if no song had a tempo change.
    EXPECT_GT(changes, 0);
}

TEST_F(ShippedCharts, DifficultyRatingGrowsFromEasyToHard) {
    for (const auto& title : shippedTitles()) {
        const double easy = DiffCalc::CalculateDiff(Song::loadFromJson(songKey(title) + "-easy", title));
        const double normal = DiffCalc::CalculateDiff(Song::loadFromJson(songKey(title), title));
        const double hard = DiffCalc::CalculateDiff(Song::loadFromJson(songKey(title) + "-hard", title));
        // Strict comparisons: two difficulties with equal ratings fail.
        EXPECT_LT(easy, normal) << title;
        EXPECT_LT(normal, hard) << title;
    }
}
