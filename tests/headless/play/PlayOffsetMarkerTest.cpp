// The song's offset marker at set-up: it moves every note by the saved offset plus its own, a song
// without one plays at 0 whatever the song before had, and set-up writes no marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "play/PlayState.h"
#include "rhythm/Note.h"
#include "support/PlaySession.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Checks how a song's offset reaches its notes, with each case in its own fresh working directory
// because the marker paths are relative. A case places a marker or none, then calls strumTimes,
// which builds the play state and copies its static offset into the fixture. Checks of songOffset
// and of the folder therefore come after that call.
struct PlayOffsetMarker : ::testing::Test {
    // Taken at construction, before SetUp changes directory, so TearDown can go back.
    fs::path previous = fs::current_path();
    void SetUp() override { fs::current_path(TestPaths::freshTempDir("offset-marker")); }
    void TearDown() override { fs::current_path(previous); }

    static void marker(const std::string& name) {
        fs::create_directories("assets/data/tutorial");
        // The file stays empty: its name alone carries the offset.
        std::ofstream("assets/data/tutorial/" + name);
    }
    static std::vector<std::string> markerFolder() {
        std::vector<std::string> names;
        // Iterating a missing folder would throw; here it gives an empty list.
        if (fs::exists("assets/data/tutorial"))
            for (const auto& entry : fs::directory_iterator("assets/data/tutorial")) names.push_back(entry.path().filename());
        // Directory iteration has no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The strum times of the notes a song at chart times 1000, 0 and -30 is made of, in chart order.
    std::vector<double> strumTimes(double savedOffsetMs, double previousSongOffsetMs) {
        PlaySession::Setup setup;
        setup.song = PlaySession::chart({{true, {{1000, 0}, {0, 1}, {-30, 2}}}});
        setup.settings = {{"offset", savedOffsetMs}};
        // Plants a leftover from an earlier song, which set-up must replace.
        setup.beforeCreate = [previousSongOffsetMs] { PlayState::songOffset = previousSongOffsetMs; };
        TestHarness harness(PlaySession::options(setup));
        const auto play = harness.stateAs<PlayState>();
        // Indexed by lane, since generated notes are ordered by time; -1 marks a lane whose note
        // was not found.
        std::vector<double> times(3, -1);
        auto take = [&](const std::shared_ptr<Note>& note) { times[std::size_t(note->noteData)] = note->strumTime; };
        for (const auto& note : play->unspawnNotes) take(note);
        // Notes that have already spawned have left unspawnNotes.
        for (const auto& note : play->notes->members)
            if (note) take(note);
        songOffset = PlayState::songOffset;
        return times;
    }
    double songOffset = 0;
};

TEST_F(PlayOffsetMarker, TheSavedAndTheSongsOffsetMoveTheNotes) {
    marker("-5.offset");
    // 20 - 5 shifts by 15: 1000 gives 1015, 0 gives 15, -30 gives -15 and so 0.
    EXPECT_EQ(strumTimes(20, 0), (std::vector<double>{1015, 15, 0})) << "a negative sum becomes 0";
    EXPECT_EQ(songOffset, -5);
    EXPECT_EQ(markerFolder(), std::vector<std::string>{"-5.offset"});
}

TEST_F(PlayOffsetMarker, AZeroMarkerIsReadAndNothingIsWritten) {
    marker("0.offset");
    // A surviving 12 would show as 1012 and 12.
    EXPECT_EQ(strumTimes(0, 12), (std::vector<double>{1000, 0, 0}));
    EXPECT_EQ(songOffset, 0);
    EXPECT_EQ(markerFolder(), std::vector<std::string>{"0.offset"});
}

TEST_F(PlayOffsetMarker, ASongWithoutAMarkerPlaysAtZeroAfterOneThatHadOne) {
    // A surviving -5 would give 1015 and 15.
    EXPECT_EQ(strumTimes(20, -5), (std::vector<double>{1020, 20, 0}));
    EXPECT_EQ(songOffset, 0);
    EXPECT_FALSE(fs::exists("assets/data/tutorial")) << "no marker is written";
}

TEST_F(PlayOffsetMarker, AMarkerWhoseNameIsNoNumberCountsAsNone) {
    marker("abc.offset");
    EXPECT_EQ(strumTimes(0, 9), (std::vector<double>{1000, 0, 0}));
    EXPECT_EQ(songOffset, 0);
    EXPECT_EQ(markerFolder(), std::vector<std::string>{"abc.offset"});
}

}  // namespace
