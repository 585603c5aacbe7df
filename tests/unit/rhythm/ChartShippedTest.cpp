// Every shipped chart as the game reads it: it loads at every difficulty beside its audio, rates
// easy < normal < hard, keeps its notes inside its audio, and its tempo map and timing segments agree.
// (The charts' raw form, tempo and scroll changes included, is checked by AssetgenShippedChartsTest.)
#include <gtest/gtest.h>

#include <algorithm>

#include "assets/Assets.h"
#include "rhythm/Conductor.h"
#include "rhythm/DiffCalc.h"
#include "rhythm/NoteRecord.h"
#include "rhythm/Record.h"
#include "rhythm/Song.h"
#include "rhythm/TimingStruct.h"
#include "shell/Paths.h"
#include "sound/Sound.h"
#include "support/TestPaths.h"

namespace {
const char* const kShippedSongs[] = {"Tutorial", "Asteroids", "Weightless", "Event Horizon",
                                     "Ultraviolet", "Gravity", "Singularity"};

// The end in ms of the chart's last note, sustain included.
double lastNoteEnd(const Value& song) {
    // The maximum runs over every entry because a held note can outlast later ones: a note at 1000
    // held for 500 ends at 1500, after a tap at 1200. Entries that do not read as notes are
    // skipped, and a chart without notes gives 0.
    double end = 0;
    for (const Value& section : Record::get(song, "notes"))
        for (const Value& entry : Record::get(section, "sectionNotes"))
            if (const auto note = NoteRecord::readEntry(entry)) end = std::max(end, note->time + note->sustain);
    return end;
}

double audioLengthMs(const std::string& id) {
    const auto sound = Sound::fromFile(Assets::getPath(id));
    // A sound that fails to load counts as length 0, which the ASSERT_GT on the instrumental below
    // turns into a failure before any chart is measured against it.
    return sound ? sound->length() : 0;
}
}  // namespace

TEST(ChartShipped, EveryChartLoadsRatesInOrderAndFitsItsAudio) {
    Assets::setRootPath(TestPaths::assetRoot());
    ASSERT_TRUE(Assets::loadManifest("default"));
    ASSERT_TRUE(Assets::loadManifest("songs"));
    for (const char* title : kShippedSongs) {
        const std::string key = Paths::songFolder(title);
        ASSERT_TRUE(Assets::exists(Paths::inst(title), AssetType::MUSIC)) << title;
        EXPECT_TRUE(Assets::exists(Paths::voices(title), AssetType::MUSIC)) << title;
        const double audioMs = audioLengthMs(Paths::inst(title));
        ASSERT_GT(audioMs, 0) << title;
        // Starts below zero so that the easy chart passes the comparison even with a rating of 0.
        // After that each rating must be strictly above the one before, so the suffixes have to
        // stay in order of difficulty.
        double previousRating = -1;
        for (const char* suffix : {"-easy", "", "-hard"}) {
            SCOPED_TRACE(std::string(title) + suffix);
            const SwagSong song = Song::loadFromJson(key + suffix, title);
            EXPECT_EQ(Record::get(song, "song"), title);
            EXPECT_TRUE(Record::getBool(song, "validScore"));
            EXPECT_GT(Record::get(song, "notes").size(), 0u);
            EXPECT_LE(lastNoteEnd(song), audioMs);
            const double rating = DiffCalc::CalculateDiff(song);
            EXPECT_GT(rating, previousRating);
            previousRating = rating;
        }
        // The voices file must exist for every song, but its length matters only where the normal
        // chart asks for voices. 50 ms of difference between the two files is allowed.
        if (Record::getBool(Song::loadFromJson(key, title), "needsVoices")) {
            EXPECT_NEAR(audioLengthMs(Paths::voices(title)), audioMs, 50) << title;
        }
    }
    Assets::unloadAll();
    Assets::setRootPath("./");
}

TEST(ChartShipped, TempoMapAndTimingSegmentsAgreeOnEveryTempoChange) {
    Assets::setRootPath(TestPaths::assetRoot());
    ASSERT_TRUE(Assets::loadManifest("default"));
    int changes = 0;
    for (const char* title : kShippedSongs) {
        SCOPED_TRACE(title);
        const SwagSong song = Song::loadFromJson(Paths::songFolder(title), title);
        // The two tempo tables come from separate data: this one from the sections, the next from
        // the chart's event objects. An edit to only one of them makes this test fail.
        Conductor::mapBPMChanges(song);
        TimingStruct::buildFromEvents(Record::get(song, "eventObjects"));
        // The segments include one for the opening tempo, while the change map lists changes only.
        // Hence the extra entry, and the i + 1 below.
        ASSERT_EQ(TimingStruct::AllTimings.size(), Conductor::bpmChangeMap.size() + 1);
        for (std::size_t i = 0; i < Conductor::bpmChangeMap.size(); ++i) {
            const auto& change = Conductor::bpmChangeMap[i];
            const auto& segment = *TimingStruct::AllTimings[i + 1];
            EXPECT_EQ(segment.bpm, change.bpm);
            // Steps are quarter beats and the section lookup counts 16 steps to a section, so a
            // change at step 64 belongs to beat 16 and section 4. Segment times are in seconds,
            // change times in milliseconds.
            EXPECT_DOUBLE_EQ(segment.startBeat, change.stepTime / 4.0);
            EXPECT_NEAR(segment.startTime * 1000, change.songTime, 1e-6);
            const Value& section = Record::at(Record::get(song, "notes"), static_cast<std::size_t>(change.stepTime / 16));
            EXPECT_NEAR(Record::getFloat(section, "startTime"), change.songTime, 1e-3);
            ++changes;
        }
    }
    // Without a single tempo change the inner loop would check nothing and the test would still
    // pass.
    EXPECT_GT(changes, 0);
    Assets::unloadAll();
    Assets::setRootPath("./");
}
