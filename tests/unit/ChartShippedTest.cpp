// Every shipped chart loads, rates easy < normal < hard, and keeps its notes inside its audio.
#include <gtest/gtest.h>

#include <algorithm>

#include "DiffCalc.h"
#include "NoteRecord.h"
#include "Paths.h"
#include "Record.h"
#include "Song.h"
#include "assets/Assets.h"
#include "sound/Sound.h"
#include "support/TestPaths.h"

namespace {
// Each title is also compared with the "song" field of its charts, so spelling and capitals must
// match them.
const char* const kShippedSongs[] = {"Tutorial", "Asteroids", "Weightless", "Event Horizon",
                                     "Ultraviolet", "Gravity", "Singularity"};

// The end in ms of the chart's last note, sustain included.
double lastNoteEnd(const Value& song) {
    // Takes the maximum over all entries instead of trusting the last one: a note at 1000 held for
    // 800 ends at 1800, after a plain note at 1500. Entries that don't read as notes are skipped,
    // and a chart without notes gives 0.
    double end = 0;
    for (const Value& section : Record::get(song, "notes"))
        for (const Value& entry : Record::get(section, "sectionNotes"))
            if (const auto note = NoteRecord::readEntry(entry)) end = std::max(end, note->time + note->sustain);
    return end;
}

// Gives 0 when the sound can't be loaded, which the caller's check for a length above 0 turns into
// a failure.
double audioLengthMs(const std::string& id) {
    const auto sound = Sound::fromFile(Assets::getPath(id));
    return sound ? sound->length() : 0;
}
}  // namespace

TEST(ChartShipped, EveryChartLoadsRatesInOrderAndFitsItsAudio) {
    Assets::setRootPath(TestPaths::assetRoot());
    ASSERT_TRUE(Assets::loadManifest("default"));
    ASSERT_TRUE(Assets::loadManifest("songs"));
    for (const char* title : kShippedSongs) {
        const std::string key = Paths::songFolder(title);
        const double audioMs = audioLengthMs(Paths::inst(title));
        ASSERT_GT(audioMs, 0) << title;
        // Starts below zero so that an easy chart rated 0 still passes; after that each rating
        // must be strictly higher than the one before, and equal ratings fail.
        double previousRating = -1;
        // The order matters for the rating check. The empty suffix is the normal chart, stored
        // under the bare key.
        for (const char* suffix : {"-easy", "", "-hard"}) {
            SCOPED_TRACE(std::string(title) + suffix);
            const SwagSong song = Song::loadFromJson(key + suffix, title);
            EXPECT_EQ(Record::get(song, "song"), title);
            EXPECT_GT(Record::get(song, "notes").size(), 0u);
            EXPECT_LE(lastNoteEnd(song), audioMs);
            const double rating = DiffCalc::CalculateDiff(song);
            EXPECT_GT(rating, previousRating);
            previousRating = rating;
        }
        // Only songs whose normal chart asks for voices are checked for them; the two tracks may
        // differ by up to 50 ms.
        if (Record::getBool(Song::loadFromJson(key, title), "needsVoices")) {
            EXPECT_NEAR(audioLengthMs(Paths::voices(title)), audioMs, 50) << title;
        }
    }
    // The manifests and root path are process-wide, so they are put back for tests that run later
    // in the same process.
    Assets::unloadAll();
    Assets::setRootPath("./");
}

TEST(ChartShipped, SomeSongChangesTempoAndScrollSpeed) {
    Assets::setRootPath(TestPaths::assetRoot());
    // The "songs" manifest isn't loaded here because this test reads charts and no audio.
    ASSERT_TRUE(Assets::loadManifest("default"));
    bool tempoChange = false, scrollChange = false;
    for (const char* title : kShippedSongs) {
        const SwagSong song = Song::loadFromJson(Paths::songFolder(title), title);
        int bpmEvents = 0;
        for (const Value& event : Record::get(song, "eventObjects")) {
            const std::string type = Dyn::toString(Record::get(event, "type"));
            bpmEvents += type == "BPM Change";
            scrollChange |= type == "Scroll Speed Change";
        }
        for (const Value& section : Record::get(song, "notes")) tempoChange |= Record::getBool(section, "changeBPM");
        // A tempo change is either a section flagged changeBPM or at least two BPM events in the
        // same song; a single event doesn't count. The counter restarts with each song, while the
        // two flags gather over all of them.
        tempoChange |= bpmEvents > 1;
    }
    EXPECT_TRUE(tempoChange);
    EXPECT_TRUE(scrollChange);
    Assets::unloadAll();
    Assets::setRootPath("./");
}
