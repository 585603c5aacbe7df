// The song offset marker: the offset its name gives, and which folder and file the song reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Trace.h"
#include "play/PlayState.h"
#include "play/SongOffsetFile.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Covers the marker file whose name carries a song's offset in milliseconds: first the conversion
// between name and number, then reading and renaming markers on disk. SongOffsetFile takes the
// folder from PlayState's static fields and from paths relative to the working directory. The
// fixture therefore moves into a fresh temporary folder and sets those fields before each test.
TEST(SongOffsetMarker, TheNameBeforeOffIsTheOffset) {
    // An empty optional means the name gives no offset. Only the final ".offset" is cut off, so
    // "12.5.offset" keeps its decimal point and gives 12.5. Exponents are read, while a leading
    // plus or space, trailing letters, nan and inf are refused.
    const struct {
        const char* name;
        std::optional<double> offsetMs;
    } cases[] = {{"-5.offset", -5},      {"0.offset", 0},      {"12.5.offset", 12.5}, {"-12.5.offset", -12.5},
                 {"1e3.offset", 1000},   {"abc.offset", {}},   {".offset", {}},       {"5x.offset", {}},
                 {"nan.offset", {}},     {"inf.offset", {}},   {"+5.offset", {}},     {" 5.offset", {}}};
    for (const auto& c : cases) EXPECT_EQ(SongOffsetFile::offsetOf(c.name), c.offsetMs) << c.name;
    EXPECT_EQ(SongOffsetFile::offsetOf(SongOffsetFile::markerName(-3.25)), -3.25);
}

struct MarkerFolder : ::testing::Test {
    // Initialised when the fixture is constructed, before SetUp changes the working directory, so
    // TearDown can return to where the run started.
    fs::path previous = fs::current_path();
    void SetUp() override {
        fs::current_path(TestPaths::freshTempDir("marker"));
        PlayState::SONG = {{"song", "Dad Battle"}};
        PlayState::isSM = false;
        PlayState::isStoryMode = false;
        TraceSink::setCapturing(true);
        TraceSink::clear();
    }
    void TearDown() override {
        TraceSink::setCapturing(false);
        fs::current_path(previous);
    }
    static void touch(const std::string& path) {
        // The parent folders come first because an ofstream creates only the file. The stream is a
        // temporary, closed at the end of its statement, so the file is complete when touch
        // returns.
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path).put('\n');
    }
};

TEST_F(MarkerFolder, TheFirstMarkerByNameThatIsANumberWins) {
    touch("assets/data/dadbattle/dadbattle-hard.json");
    fs::create_directories("assets/data/dadbattle/1.offset");  // a folder is no marker
    touch("assets/data/dadbattle/-x.offset");  // listed first
    touch("assets/data/dadbattle/7.offset");
    touch("assets/data/dadbattle/9.offset");
    // In name order the folder "1.offset" comes before 7, so counting it would give 1. The marker
    // "-x" sorts ahead of both and is passed over with a trace, and 7 then wins over 9.
    EXPECT_EQ(SongOffsetFile::read(), 7);
    EXPECT_TRUE(TraceSink::contains("Not an offset file: its name is no number: assets/data/dadbattle/-x.offset"));
    EXPECT_TRUE(TraceSink::contains("Found offset file: assets/data/dadbattle/7.offset"));
}

TEST_F(MarkerFolder, AnOffsetBeyondAnHourIsNoMarker) {
    // An hour is 3,600,000 ms and the limit itself is allowed. The negative name sorts first, so
    // read must reject it and go on to the next marker.
    touch("assets/data/dadbattle/-3600001.offset");
    touch("assets/data/dadbattle/3600000.offset");
    EXPECT_EQ(SongOffsetFile::read(), 3600000);
    EXPECT_TRUE(TraceSink::contains("its offset is more than an hour: assets/data/dadbattle/-3600001.offset"));
    // The valid marker has to go, or read would still find it. What remains is out of range,
    // including 1e308, which is a finite number but far too large.
    fs::remove("assets/data/dadbattle/3600000.offset");
    touch("assets/data/dadbattle/1e308.offset");
    EXPECT_EQ(SongOffsetFile::read(), std::nullopt);
}

// The marker renamed is the one the offset was read from, however its name writes the number.
TEST_F(MarkerFolder, ARenameTakesTheMarkerThatWasRead) {
    touch("assets/data/dadbattle/5e2.offset");
    ASSERT_EQ(SongOffsetFile::read(), 500);
    // The marker is found by its value: "5e2.offset" reads as 500, though no file called
    // "500.offset" exists. The new name is written in plain form.
    const auto renamed = SongOffsetFile::rename(500, 510);
    EXPECT_TRUE(renamed.ok);
    EXPECT_EQ(renamed.from, "assets/data/dadbattle/5e2.offset");
    EXPECT_TRUE(fs::exists("assets/data/dadbattle/510.offset"));
    EXPECT_FALSE(fs::exists("assets/data/dadbattle/5e2.offset"));
    EXPECT_EQ(SongOffsetFile::read(), 510);
    // Another offset than the one read: refused, and nothing is written beside it.
    EXPECT_FALSE(SongOffsetFile::rename(20, 30).ok);
    // Exactly one entry is left, 510.offset, so the refused rename created no 30.offset.
    EXPECT_EQ(std::distance(fs::directory_iterator("assets/data/dadbattle"), fs::directory_iterator()), 1);
}

TEST_F(MarkerFolder, NoMarkerReadsNothingAndWritesNothing) {
    touch("assets/data/dadbattle/dadbattle.json");
    EXPECT_EQ(SongOffsetFile::read(), std::nullopt);
    EXPECT_EQ(std::distance(fs::directory_iterator("assets/data/dadbattle"), fs::directory_iterator()), 1);
    EXPECT_EQ(SongOffsetFile::read(), std::nullopt) << "a folder that is not there";
    // A marker really exists where "../data/x" would lead from assets/data, so an empty result
    // shows that the key was refused and not that the file was absent.
    touch("assets/data/x/5.offset");
    PlayState::SONG = {{"song", "../data/x"}};
    EXPECT_EQ(SongOffsetFile::folder(), std::nullopt) << "a key that is not a plain folder name";
    EXPECT_EQ(SongOffsetFile::read(), std::nullopt);
}

// Both folders hold a marker with a different offset, so the number read tells which folder was
// used: -2 for the StepMania folder, 4 for the data folder once story mode is on.
TEST_F(MarkerFolder, AStepManiaSongOutsideStoryModeUsesItsOwnFolder) {
    touch("assets/sm/my song/-2.offset");
    touch("assets/data/dadbattle/4.offset");
    PlayState::isSM = true;
    PlayState::pathToSm = "assets/sm/my song";
    EXPECT_EQ(SongOffsetFile::read(), -2);
    PlayState::isStoryMode = true;
    EXPECT_EQ(SongOffsetFile::read(), 4) << "in story mode the song's data folder";
    PlayState::isSM = false;
    PlayState::isStoryMode = false;
}

}  // namespace
