// The shipped asset tree in the build folder: charts parse, notes fall inside their song's audio,
// difficulties nest, and every manifest entry exists.
#include "unit/assetgen/AssetgenTestSupport.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>

using assetgen_test::Json;

namespace {

// The list is built on the first call and shared afterwards, so callers may hold the reference.
// Each name serves both as a folder and as the start of its chart file names.
const std::vector<std::string>& shippedSongs() {
    static const std::vector<std::string> folders{"tutorial", "asteroids", "weightless", "event-horizon",
                                                  "ultraviolet", "gravity", "singularity"};
    return folders;
}

// The suffix picks the difficulty, and an empty one means normal: "gravity" with "-hard" reads
// assets/data/gravity/gravity-hard.json. A chart that cannot be opened throws from readJson, which
// fails the running test.
Json chartOf(const std::string& folder, const std::string& suffix) {
    return assetgen_test::readJson(TestPaths::assetRoot() + "assets/data/" + folder + "/" + folder + suffix + ".json")["song"];
}

// Flattens the sections into a set of (time, lane, sustain). Identical notes collapse into one and
// the section a note came from is lost, so set sizes count distinct notes.
std::set<std::tuple<double, int, double>> notesOf(const Json& song) {
    std::set<std::tuple<double, int, double>> notes;
    for (const auto& section : song["notes"])
        for (const auto& n : section["sectionNotes"]) notes.insert({n[0].get<double>(), n[1].get<int>(), n[2].get<double>()});
    return notes;
}

}  // namespace

TEST(AssetgenShippedCharts, EveryNoteLiesInsideItsSongsAudio) {
    for (const auto& folder : shippedSongs()) {
        // Passing false skips decoding; the frame count and rate are all that is needed here.
        const auto inst = assetgen_test::readOgg(TestPaths::assetRoot() + "assets/songs/" + folder + "/Inst.ogg", false);
        const auto voices = assetgen_test::readOgg(TestPaths::assetRoot() + "assets/songs/" + folder + "/Voices.ogg", false);
        // Equal lengths let the instrumental's duration stand for both tracks in the checks below.
        EXPECT_EQ(inst.frames, voices.frames) << folder;
        // Multiplying by 1000.0 first keeps the division in floating point: 441000 frames at 44100
        // Hz give 10000 ms.
        const double lengthMs = inst.frames * 1000.0 / inst.rate;
        for (const char* suffix : {"-easy", "", "-hard"}) {
            const Json song = chartOf(folder, suffix);
            EXPECT_TRUE(song["needsVoices"].get<bool>());
            for (const char* member : {"song", "bpm", "speed", "player1", "player2", "gfVersion", "noteStyle", "stage"})
                EXPECT_TRUE(song.contains(member)) << folder << suffix << " lacks " << member;
            // Without this an empty chart would pass, because the note loop would have nothing to
            // check.
            ASSERT_FALSE(song["notes"].empty()) << folder << suffix;
            for (const auto& [time, lane, sustain] : notesOf(song)) {
                EXPECT_GE(time, 0);
                EXPECT_GE(sustain, 0);
                EXPECT_TRUE(lane >= 0 && lane <= 7) << folder << suffix << " lane " << lane;
                // The end of a hold counts, not just its start: a note at 9500 ms held for 600 ms
                // ends at 10100 and fails in a 10000 ms song.
                EXPECT_LT(time + sustain, lengthMs) << folder << suffix << " note at " << time;
            }
        }
    }
}

TEST(AssetgenShippedCharts, HarderChartsHoldTheEasierOnesNotes) {
    for (const auto& folder : shippedSongs()) {
        // The three sets compare exact doubles, so nesting holds only if each difficulty writes a
        // shared note with the very same time and sustain.
        const auto easy = notesOf(chartOf(folder, "-easy")), normal = notesOf(chartOf(folder, "")), hard = notesOf(chartOf(folder, "-hard"));
        // The sizes must grow strictly; the subset checks alone would also accept identical
        // charts.
        EXPECT_LT(easy.size(), normal.size()) << folder;
        EXPECT_LT(normal.size(), hard.size()) << folder;
        // The lookup matches the whole tuple, so a note that changes lane or hold length on a
        // harder chart counts as missing.
        for (const auto& note : easy) EXPECT_TRUE(normal.count(note)) << folder;
        for (const auto& note : normal) EXPECT_TRUE(hard.count(note)) << folder;
    }
}

// The two outer flags gather over all songs, so one song with a tempo change and another with a
// scroll change are enough. The agreement between sections and events is checked for each song.
TEST(AssetgenShippedCharts, SomeSongChangesTempoAndScrollSpeed) {
    bool tempoChange = false, scrollChange = false;
    for (const auto& folder : shippedSongs()) {
        const Json song = chartOf(folder, "");
        bool sectionChange = false;
        for (const auto& section : song["notes"]) sectionChange |= section["changeBPM"].get<bool>();
        int bpmEvents = 0;
        for (const auto& event : song["eventObjects"]) {
            bpmEvents += event["type"] == "BPM Change";
            scrollChange |= event["type"] == "Scroll Speed Change";
        }
        // One BPM event just sets the starting tempo, so only a second one means a change. A song
        // with a single event must therefore have no section with changeBPM set.
        EXPECT_EQ(sectionChange, bpmEvents > 1) << folder << ": sections and events disagree on tempo changes";
        tempoChange |= sectionChange;
    }
    EXPECT_TRUE(tempoChange);
    EXPECT_TRUE(scrollChange);
}

TEST(AssetgenShippedCharts, EveryManifestEntryExists) {
    const std::string root = TestPaths::assetRoot();
    // Ids from all the libraries go into one set, so the lookups at the end do not depend on which
    // manifest lists a file.
    std::set<std::string> listed;
    for (const char* library : {"songs", "shared", "tutorial", "week1", "week2", "week3", "week4", "week5", "week6", "sm", "default"}) {
        const Json manifest = assetgen_test::readJson(root + "manifest/" + library + ".json");
        for (const auto& asset : manifest["assets"]) {
            // The path locates the file on disk, while the id is what the later lookups use.
            EXPECT_TRUE(std::filesystem::is_regular_file(root + asset["path"].get<std::string>())) << asset["path"];
            listed.insert(asset["id"].get<std::string>());
        }
    }
    // The loop above proves that listed files exist; this covers the other direction for files
    // that must not drop out of the manifests.
    for (const char* path : {"assets/images/SickZarnLogo.png", "assets/data/freeplaySonglist.txt", "assets/data/freeplaySonglistAlt.txt",
                             "assets/data/weekNames.txt", "assets/data/introText.txt", "assets/fonts/vcr.ttf",
                             "assets/fonts/pixel.otf", "assets/fonts/exo-bold.otf", "assets/fonts/engine-small.ttf",
                             "assets/fonts/engine-sans.ttf", "assets/fonts/fonts-go-here.txt"})
        EXPECT_TRUE(listed.count(path)) << path;
    for (const auto& folder : shippedSongs()) EXPECT_TRUE(listed.count("assets/songs/" + folder + "/Inst.ogg")) << folder;
}
