// Replay files: what a play writes, the file name rule, exact numbers, faults on disk, reading back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/FlxG.h"
#include "core/Trace.h"
#include "json/Json.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "rhythm/Replay.h"
#include "save/FlxSave.h"
#include "support/TestPaths.h"
#include "sys/Date.h"
#include "sys/File.h"
#include "sys/FileSystem.h"

namespace fs = std::filesystem;

namespace {
// The frozen clock in milliseconds. It ends up in the file name, so its digits must agree with
// kExpectedName and with the later name ending in 124.
constexpr double kSavedAt = 1700000000123;

// Runs each test in a fresh working directory with a fixed clock, song and difficulty, and
// captures trace output for the failure tests. TearDown must undo the directory and the clock,
// because both are process-wide and would leak into other tests.
struct ReplayFixture : ::testing::Test {
    // Initialised when the fixture is constructed, before SetUp changes directory, so it holds the
    // place to return to.
    fs::path previous = fs::current_path();
    void SetUp() override {
        // Replay paths are relative ("assets/replays/"), so changing directory is what keeps the
        // files out of the real asset folder.
        fs::current_path(TestPaths::freshTempDir("replay"));
        Date::setNowOverride(kSavedAt);
        FlxG::save.data = Value::object();
        PlayState::SONG = Json::parse(R"({"song": "My Song", "speed": 2.1})");
        PlayState::isSM = false;
        PlayState::storyDifficulty = 2;
        Conductor::safeFrames = 10;
        TraceSink::setCapturing(true);
        TraceSink::clear();
    }
    void TearDown() override {
        TraceSink::setCapturing(false);
        // An empty optional removes the override, so Date follows the real clock again.
        Date::setNowOverride(std::nullopt);
        fs::current_path(previous);
    }
    static std::string fileText(const std::string& name) { return File::getContent("assets/replays/" + name); }
};
using ReplayFiles = ReplayFixture;

const std::string kExpectedName = "replay-My Song-time1700000000123.veskReplay";
}  // namespace

TEST_F(ReplayFiles, SaveWritesTheRecordAndReadsItBack) {
    FlxG::save.data["scrollSpeed"] = 2.5;
    FlxG::save.data["downscroll"] = true;
    Analysis analysis;
    // One entry has a nearest note and the other has none, which covers both forms of the optional
    // when it is written as JSON.
    analysis.anaArray.emplace_back(1012.5, std::vector<double>{1000, 2, 0}, true, "sick", 2);
    analysis.anaArray.emplace_back(1900, std::nullopt, false, "miss", 0);
    Replay rep("na");
    // The last note's offset is computed from the 10 safe frames and must reach the disk as 166.
    rep.SaveReplay({ReplayNote(1000, 0, 2, 12.5), ReplayNote(1150, -1, 2, 3),
                    ReplayNote(2000, 0, 1, Conductor::safeZoneFor(Conductor::safeFrames))},
                   {"sick", "sick", "miss"}, analysis);

    EXPECT_EQ(rep.path, kExpectedName);
    // The file is parsed again instead of looking at rep.replay, so the check covers what was
    // really written.
    const Value onDisk = Json::parse(fileText(kExpectedName));
    EXPECT_EQ(onDisk["songNotes"], Json::parse("[[1000, 0, 2, 12.5], [1150, -1, 2, 3], [2000, 0, 1, 166]]"));
    EXPECT_EQ(onDisk["songJudgements"], Json::parse(R"(["sick", "sick", "miss"])"));
    EXPECT_EQ(onDisk["noteSpeed"], 2.5);
    EXPECT_EQ(onDisk["songName"], "My Song");
    EXPECT_EQ(onDisk["songDiff"], 2);
    EXPECT_EQ(onDisk["sf"], 10);
    EXPECT_EQ(onDisk["isDownscroll"], true);
    EXPECT_EQ(onDisk["replayGameVer"], "1.2");
    // The missing nearest note is stored as null, which compares equal to an empty Value.
    EXPECT_EQ(onDisk["ana"]["anaArray"][1]["nearestNote"], Value());
    EXPECT_TRUE(rep.replay["timestamp"].is_string());
    EXPECT_EQ(rep.replay["ana"], analysis.toValue());
    // Readable layout with an empty indent: one member per line, no indentation.
    EXPECT_EQ(fileText(kExpectedName).rfind("{\n\"timestamp\": \"", 0), 0u);
}

TEST_F(ReplayFiles, NoteSpeedFallsBackToTheChartAndStrumTimesReadBackExactly) {
    // A saved scroll speed of 1 means no choice of its own, so the chart's 2.1 is recorded. The
    // 2.5 of the test above was used as it stood.
    FlxG::save.data["scrollSpeed"] = 1;
    const double awkward = 0.1 + 0.2;  // needs 17 significant digits
    Replay rep("na");
    // The first two notes share one time and differ only in lane, so a search by time alone would
    // return entry 0 for both.
    rep.SaveReplay({ReplayNote(awkward, 0, 0, 1), ReplayNote(awkward, 0, 3, 2), ReplayNote(1234.5678901234567, 0, 1, 0)},
                   {"sick", "good", "sick"}, Analysis());
    EXPECT_EQ(rep.replay["noteSpeed"], 2.1);
    // Playback finds each chord note's own entry, by time and lane.
    EXPECT_EQ(rep.findNote(awkward, 3), 1u);
    EXPECT_EQ(rep.findNote(awkward, 0), 0u);
    EXPECT_EQ(rep.findNote(1234.5678901234567, 1), 2u);
    EXPECT_FALSE(rep.findNote(awkward + 0.011, 0));  // chart times match within 0.01 ms
    // The time matches here, but no entry has lane 2.
    EXPECT_FALSE(rep.findNote(awkward, 2));
}

TEST_F(ReplayFiles, SongNamesBecomeSafeFileNames) {
    // Each ".." becomes one "_" and so does each "/" or ":". The two leading "../" therefore give
    // four underscores.
    EXPECT_EQ(Replay::safeFileName("../../etc/pass:wd"), "____etc_pass_wd");
    for (const char* name : {"../../outside", "a/b\\c", "con:<>|?*\"", "dots...here", "tab\there"}) {
        const std::string safe = Replay::safeFileName(name);
        EXPECT_EQ(safe.find_first_of("/\\:<>|?*\"\t"), std::string::npos) << name;
        EXPECT_EQ(safe.find(".."), std::string::npos) << name;
    }
    EXPECT_EQ(Replay::safeFileName("My Song"), "My Song");  // spaces and capitals stay
    // A long title is cut so the file name stays within file-system limits, never inside a character.
    std::string longTitle;
    for (int i = 0; i < 100; ++i) longTitle += "\xC3\xA9";  // "é" x 100: 200 bytes
    const std::string cut = Replay::safeFileName(longTitle);
    EXPECT_LE(cut.size(), 160u);
    // Every character here takes two bytes, so an odd length would mean that one was split.
    EXPECT_EQ(cut.size() % 2, 0u);
    EXPECT_EQ(cut, longTitle.substr(0, cut.size()));
    PlayState::SONG["song"] = "../../escape";
    Replay rep("na");
    rep.SaveReplay({}, {}, Analysis());
    // Exactly one entry shows that the record landed in the replay folder itself, not in a folder
    // made from the slashes in the title.
    ASSERT_EQ(FileSystem::readDirectory("assets/replays").size(), 1u);
    EXPECT_EQ(rep.path.find('/'), std::string::npos);
    EXPECT_FALSE(FileSystem::exists("../escape-time1700000000123.veskReplay"));
    PlayState::SONG["song"] = std::string(400, 'x');  // a whole name past 255 bytes could not be written
    Replay longName("na");
    longName.SaveReplay({}, {}, Analysis());
    // The path starts as "na" and changes when a file name is chosen; the next line checks that
    // the file is there.
    EXPECT_NE(longName.path, "na");
    EXPECT_TRUE(FileSystem::exists("assets/replays/" + longName.path));
}

TEST_F(ReplayFiles, AWriteErrorIsTracedAndKeepsTheRecord) {
    // A plain file named "assets" makes it impossible to create the replay folder, so the write
    // has to fail.
    File::saveContent("assets", "a file where the folder belongs");
    Replay rep("na");
    EXPECT_NO_THROW(rep.SaveReplay({ReplayNote(1000, 0, 2, 12.5)}, {"sick"}, Analysis()));
    EXPECT_TRUE(TraceSink::contains("could not save the replay"));
    // The record is filled in even though the write fails, so the play is still available in
    // memory.
    EXPECT_EQ(rep.replay["songName"], "My Song");
    EXPECT_EQ(rep.replay["songNotes"].size(), 1u);
}

TEST_F(ReplayFiles, AnExistingFileThatIsNotAReplayIsNeverOverwritten) {
    FileSystem::createDirectory("assets/replays");
    // The name that this save would pick is already taken by something that is not a replay, so
    // the name moves on by one millisecond, from 123 to 124.
    File::saveContent("assets/replays/" + kExpectedName, "precious notes");
    Replay rep("na");
    rep.SaveReplay({}, {}, Analysis());
    EXPECT_EQ(fileText(kExpectedName), "precious notes");
    EXPECT_EQ(rep.path, "replay-My Song-time1700000000124.veskReplay");
    // An earlier replay under the same name is replaced, as a new save of that millisecond.
    Replay again("na");
    // The name ending in 123 is still blocked and 124 now holds a replay, which may be replaced;
    // the name does not move on to 125. The one note proves the replacement, since the earlier
    // save had none.
    again.SaveReplay({ReplayNote(5, 0, 0, 0)}, {"sick"}, Analysis());
    EXPECT_EQ(again.path, "replay-My Song-time1700000000124.veskReplay");
    EXPECT_EQ(Json::parse(fileText(again.path))["songNotes"].size(), 1u);
}

TEST_F(ReplayFiles, BadFilesKeepTheDefaults) {
    FileSystem::createDirectory("assets/replays");
    // The cut comes after a song name, so "Half" would show up below if anything from a broken
    // file were kept.
    File::saveContent("assets/replays/truncated.veskReplay", "{\n\"songName\": \"Half");
    // Valid JSON, but a replay has to be an object.
    File::saveContent("assets/replays/array.veskReplay", "[1, 2, 3]");
    for (const char* name : {"missing.veskReplay", "truncated.veskReplay", "array.veskReplay", "../outside.veskReplay"}) {
        // Cleared for each name, or the message from an earlier one would satisfy the check.
        TraceSink::clear();
        const auto rep = Replay::LoadReplay(name);
        EXPECT_EQ(rep->replay["songName"], "No Song Found") << name;
        EXPECT_EQ(rep->replay["songDiff"], 1) << name;
        EXPECT_TRUE(TraceSink::contains("failed!\n")) << name;
    }
}

TEST_F(ReplayFiles, OlderAndOddFilesStillLoad) {
    FileSystem::createDirectory("assets/replays");
    // The note has three members and no offset, two other entries are not arrays, and "sf" is
    // text. None of this may reject the file or disturb the search for the good note.
    File::saveContent("assets/replays/old.veskReplay",
                      R"({"replayGameVer": "1.1", "songName": "Gravity", "songDiff": 0, "songNotes": [[500, 0, 1], "x", null],
                          "sf": "ten", "extra": 1e308})");
    const auto rep = Replay::LoadReplay("old.veskReplay");
    EXPECT_EQ(rep->replay["replayGameVer"], "1.1");
    EXPECT_EQ(rep->replay["songName"], "Gravity");
    EXPECT_EQ(rep->findNote(500, 1), 0u);
    EXPECT_FALSE(rep->findNote(0, 0));  // the entries that are not arrays match nothing
    EXPECT_FALSE(rep->replay.contains("timestamp"));  // missing members read as null afterwards
}

TEST_F(ReplayFiles, AFileWithAByteOrderMarkLoads) {
    FileSystem::createDirectory("assets/replays");
    File::copy(TestPaths::fixture("rhythm/bom.veskReplay"), "assets/replays/bom.veskReplay");
    const auto rep = Replay::LoadReplay("bom.veskReplay");
    // An empty readError is how a successful load is recognised.
    EXPECT_EQ(rep->readError, "");
    EXPECT_EQ(rep->replay["songDiff"], 2);
    EXPECT_EQ(rep->findNote(500, 1), 0u);
    // The summary reader has to cope with the mark as well as the full loader.
    EXPECT_EQ(Replay::LoadSummary("bom.veskReplay")->replay["songName"], "Tutorial");
}

TEST_F(ReplayFiles, NewReplayDefaults) {
    // Set before the construction, because a new replay copies the safe frames of that moment into
    // "sf".
    Conductor::safeFrames = 7;
    const Replay rep("x");
    EXPECT_EQ(rep.replay["songName"], "No Song Found");
    EXPECT_EQ(rep.replay["noteSpeed"], 1.5);
    EXPECT_EQ(rep.replay["sf"], 7);
    EXPECT_EQ(rep.replay["ana"], Json::parse(R"({"anaArray": []})"));
    EXPECT_EQ(rep.replay["chartPath"], "");
}
