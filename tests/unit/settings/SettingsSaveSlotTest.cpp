// The game's save slot on disk: an old slot is repaired and written back, a corrupt slot is kept aside while the
// game starts with defaults, start-up writes nothing, and a kill during a write never leaves a broken slot.
#include "unit/settings/SettingsFixture.h"

#include "json/Json.h"
#include "sys/File.h"
#include "sys/FileSystem.h"

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
// Runs the save slot against real files in a fresh per-user folder. Binding reads the slot file,
// initSave repairs the data in memory and only flush brings it to disk, so tests about the written
// result flush first and then read the file itself. A slot that cannot be read is moved aside as a
// backup. The last test has a child process write without pause and kills it, to show that the
// file holds one whole generation at any moment.
class SettingsSaveSlot : public SettingsFixture {
protected:
    // Places a fixture as the game's slot file under a fresh per-user folder, then starts the game's way.
    std::string startWithSlotFile(const std::string& fixture) {
        // Set before anything else, because slotFolder() and slotFile() are built from it.
        folder = TestPaths::freshTempDir("settings-slot");
        AppStorage::setOverride(folder);
        std::filesystem::create_directories(slotFolder());
        // The file has to be in place before bindSave, which is the call that loads it.
        std::filesystem::copy_file(TestPaths::fixture(fixture), slotFile());
        VeskEngineData::bindSave();
        PlayerSettings::init();
        VeskEngineData::initSave();
        return folder;
    }
    std::string slotFolder() const { return folder + VeskEngineData::SLOT_PATH; }
    std::string slotFile() const { return slotFolder() + "/" + VeskEngineData::SLOT_NAME + ".json"; }
    std::vector<std::string> slotFolderEntries() const { return FileSystem::readDirectory(slotFolder()); }

    // Empty until startWithSlotFile runs. Tests that use bindFreshSlot take the path from
    // FlxG::save.filePath() instead.
    std::string folder;
};

// 64 KiB of a single letter chosen by the generation, for example 27 % 26 = 1 gives 'b'. The size
// leaves plenty of room for a write to be cut short, and a reader can rebuild the expected text
// from the number alone.
const std::string blobOf(int generation) { return std::string(64 * 1024, static_cast<char>('a' + generation % 26)); }
}  // namespace

TEST_F(SettingsSaveSlot, OldSlotIsRepairedAndWrittenBackWithoutTheSessionId) {
    startWithSlotFile("settings/old-slot.json");
    // Until this flush the repairs exist only in memory, and the file still holds the old slot.
    EXPECT_TRUE(FlxG::save.flush(true));
    const Value onDisk = Json::parse(File::getContent(slotFile()));
    EXPECT_EQ(onDisk["downscroll"], true);
    EXPECT_EQ(onDisk["fpsCap"], 290);
    EXPECT_EQ(onDisk["ghost"], true) << "a text where a Bool belongs gets the default";
    EXPECT_EQ(onDisk["leftBind"], "A") << "a lane on the numeric keypad is replaced";
    EXPECT_EQ(onDisk["killBind"], "NUMPADZERO");
    EXPECT_EQ(onDisk["songScores"]["tutorial"], 1200);
    EXPECT_FALSE(onDisk.contains("sessionId"));
}

TEST_F(SettingsSaveSlot, ASlotWithAByteOrderMarkLoadsAndIsWrittenWithout) {
    startWithSlotFile("settings/bom-slot.json");
    EXPECT_FALSE(TraceSink::contains("kept it as")) << "a byte order mark is no damage";
    EXPECT_EQ(FlxG::save.get("downscroll"), true);
    EXPECT_EQ(FlxG::save.get("fpsCap"), 144);
    ASSERT_TRUE(FlxG::save.flush(true));
    // rfind with position 0 tests the start of the text: a byte order mark written back would
    // stand before the brace.
    EXPECT_EQ(File::getContent(slotFile()).rfind("{", 0), 0u);
}

TEST_F(SettingsSaveSlot, CorruptSlotStartsWithDefaultsAndKeepsABackup) {
    startWithSlotFile("settings/corrupt-slot.json");
    EXPECT_TRUE(TraceSink::contains("kept it as"));
    EXPECT_EQ(FlxG::save.get("downscroll"), false);
    EXPECT_EQ(FlxG::save.get("fpsCap"), 120);

    // Flushed before the backup is looked for, so the test also shows that writing the new slot
    // leaves the backup untouched.
    ASSERT_TRUE(FlxG::save.flush(true));
    const std::string original = File::getContent(TestPaths::fixture("settings/corrupt-slot.json"));
    int backups = 0;
    for (const std::string& name : slotFolderEntries()) {
        // A prefix test that passes over the slot file itself, whose name ends before ".bad-".
        if (name.rfind(std::string(VeskEngineData::SLOT_NAME) + ".json.bad-", 0) != 0) continue;
        ++backups;
        EXPECT_EQ(File::getContent(slotFolder() + "/" + name), original);
    }
    EXPECT_EQ(backups, 1);
    EXPECT_EQ(Json::parse(File::getContent(slotFile()))["downscroll"], false);
}

TEST_F(SettingsSaveSlot, StartUpAloneWritesNothing) {
    bindFreshSlot();
    PlayerSettings::init();
    VeskEngineData::initSave();
    // The defaults are in memory at this point, but without a flush no slot file may appear.
    EXPECT_FALSE(std::filesystem::exists(FlxG::save.filePath()));
}

TEST_F(SettingsSaveSlot, KillDuringWritesLeavesTheOldOrTheNewSlot) {
    bindFreshSlot();
    FlxG::save.set("generation", 0);
    FlxG::save.set("blob", blobOf(0));
    // Generation 0 is on disk before the first child starts, so there is a whole slot to fall back
    // on from the beginning.
    ASSERT_TRUE(FlxG::save.flush(true));
    const std::string file = FlxG::save.filePath();

    int newestSeen = 0;
    for (int round = 0; round < 6; ++round) {
        int progress[2];
        // The child sends one byte through this pipe after each flush, which tells the parent how
        // many writes have been finished.
        ASSERT_EQ(pipe(progress), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(progress[0]);
            // Each round has its own range, 1 to 9999 and then 10001 to 19999, so a later round's
            // generation is larger than any earlier one.
            for (int generation = 1 + 10000 * round; generation < 10000 * (round + 1); ++generation) {
                FlxG::save.set("generation", generation);
                FlxG::save.set("blob", blobOf(generation));
                FlxG::save.flush(true);  // written, not only queued, before it says so
                const char done = 1;
                if (write(progress[1], &done, 1) != 1) _exit(1);
            }
            // _exit ends the child at once, without running the test program's exit handlers or
            // the remaining tests a second time.
            _exit(0);
        }
        // With the parent's copy of the write end closed, read returns 0 if the child dies early,
        // and the assertion fails instead of waiting for ever.
        close(progress[1]);
        // Let the child finish a few writes, then kill it somewhere inside the next ones.
        char done = 0;
        // Waits for round + 1 finished writes, one in round 0 and six in round 5. The pause after
        // it grows from 0 to 3500 microseconds, so the kill lands at different points of a write.
        for (int writes = 0; writes <= round; ++writes) ASSERT_EQ(read(progress[0], &done, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(700 * round));
        kill(child, SIGKILL);
        // Collects the child and makes sure it is gone before the file is read.
        waitpid(child, nullptr, 0);
        close(progress[0]);

        Value onDisk;
        ASSERT_NO_THROW(onDisk = Json::parse(File::getContent(file))) << "round " << round;
        ASSERT_TRUE(onDisk.is_object());
        const int generation = Dyn::toInt(onDisk["generation"]);
        // Number and blob must belong together: a mixture of two writes would pair a generation
        // with another one's letter.
        EXPECT_EQ(onDisk["blob"], blobOf(generation)) << "round " << round << ", generation " << generation;
        EXPECT_GT(generation, newestSeen) << "the child's completed writes reached the slot";
        newestSeen = generation;
    }

    // Whatever temporary file the kill left behind, the slot binds again with a whole generation.
    FlxG::save.close();
    // Binding again reads the file as a restarted game would. The per-user folder is still the
    // same, so this is the slot the last child was writing.
    VeskEngineData::bindSave();
    EXPECT_EQ(FlxG::save.get("blob"), blobOf(Dyn::toInt(FlxG::save.get("generation"))));
    EXPECT_FALSE(TraceSink::contains("kept it as"));
}
