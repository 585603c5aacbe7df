// Save slot: binding, round trips, atomic writes and recovery from bad files.
#include <gtest/gtest.h>

#include "core/Trace.h"
#include "json/Json.h"
#include "save/FlxSave.h"
#include "save/SaveWriter.h"
#include "support/TestPaths.h"
#include "sys/AppStorage.h"
#include "sys/Date.h"
#include "sys/File.h"
#include "sys/FileSystem.h"

#include <cmath>

namespace {
// Points storage at a fresh folder for each test and captures the trace. The storage override, the
// clock and the capture flag are global, so TearDown resets them even after a failed assertion. It
// runs once the test body has returned, when the local FlxSave objects are already gone.
class SaveSlot : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestPaths::freshTempDir("save");
        AppStorage::setOverride(folder);
        TraceSink::setCapturing(true);
        TraceSink::clear();
    }
    void TearDown() override {
        TraceSink::setCapturing(false);
        AppStorage::setOverride("");
        Date::setNowOverride(std::nullopt);
    }

    // The parts are joined without a separator, so folder has to end in one.
    std::string slotFile() const { return folder + "maker/slot.json"; }
    // Creates the folder first, because tests call this before any FlxSave has been bound there.
    void writeSlotFile(const std::string& text) const {
        FileSystem::createDirectory(folder + "maker");
        File::saveContent(slotFile(), text);
    }

    std::string folder;
};
}  // namespace

TEST_F(SaveSlot, UnboundSlotKeepsDataInMemoryAndWritesNothing) {
    FlxSave save;
    save.set("volume", 0.5);
    // With no file to write to, flush reports false even though the value stays readable.
    EXPECT_FALSE(save.flush(true));
    EXPECT_EQ(save.get("volume"), Value(0.5));
    EXPECT_TRUE(save.get("never").is_null());
    EXPECT_FALSE(save.data.contains("never"));  // reading does not create the field
    EXPECT_TRUE(FileSystem::readDirectory(folder).empty());
}

TEST_F(SaveSlot, RoundTripKeepsOrderAndCompactForm) {
    {
        // The inner block destroys this slot before the second one binds, so what the second sees
        // has to come from disk. Putting zeta before alpha shows that keys keep insertion order
        // and are not sorted.
        FlxSave save;
        ASSERT_TRUE(save.bind("slot", "maker"));
        EXPECT_TRUE(save.data.empty());  // missing file: empty data
        save.set("zeta", 1);
        save.set("alpha", 0.25);
        save.set("keys", Json::parse(R"(["A","S"])"));
        save.set("scores", Json::parse(R"({"song-hard":1200})"));
        EXPECT_TRUE(save.flush(true));
    }
    EXPECT_EQ(File::getContent(slotFile()), R"({"zeta":1,"alpha":0.25,"keys":["A","S"],"scores":{"song-hard":1200}})");
    FlxSave again;
    again.bind("slot", "maker");
    EXPECT_EQ(Json::stringify(again.data), R"({"zeta":1,"alpha":0.25,"keys":["A","S"],"scores":{"song-hard":1200}})");
}

TEST_F(SaveSlot, FlushWritesOnlyWhenDataChanged) {
    FlxSave save;
    save.bind("slot", "maker");
    save.set("a", 1);
    ASSERT_TRUE(save.flush(true));
    File::saveContent(slotFile(), "{\"marker\":true}");  // a rewrite would replace this
    // True means that nothing is left to save, not that a write took place. Once a value changes,
    // the next flush replaces the whole file and the marker is gone.
    EXPECT_TRUE(save.flush(true));
    EXPECT_EQ(File::getContent(slotFile()), "{\"marker\":true}");
    save.set("a", 2);
    EXPECT_TRUE(save.flush(true));
    EXPECT_EQ(File::getContent(slotFile()), "{\"a\":2}");
}

TEST_F(SaveSlot, RebindingTheSameSlotKeepsMemory) {
    FlxSave save;
    save.bind("slot", "maker");
    save.set("unsaved", true);
    // No file exists yet, so a reload at this point would lose the unsaved value.
    save.bind("slot", "maker");
    EXPECT_EQ(save.get("unsaved"), Value(true));
}

TEST_F(SaveSlot, BindingAnotherSlotFlushesTheFirst) {
    FlxSave save;
    save.bind("slot", "maker");
    save.set("first", 1);
    // There is no explicit flush: bind itself saves the old slot, and the file can be read as soon
    // as it returns.
    save.bind("other", "maker");
    EXPECT_TRUE(save.data.empty());
    EXPECT_EQ(File::getContent(slotFile()), "{\"first\":1}");
}

TEST_F(SaveSlot, LeftoverTempFilesFromInterruptedWritesAreIgnoredAndRemovedAtBind) {
    writeSlotFile("{\"kept\":7}");
    // What kills between writing a temporary file and the rename leave behind (no such process runs).
    const std::vector<std::string> leftovers{".tmp-2147483646-0", ".tmp-2147483646-17", ".tmp-x"};
    // The content is cut off on purpose. If bind took one of these for the slot, it would lose the
    // kept value or report a bad file, and the trace check below would catch that.
    for (const auto& suffix : leftovers) File::saveContent(slotFile() + suffix, "{\"half");
    File::saveContent(folder + "maker/other.json.tmp-2147483646-0", "{}");  // another slot's: left alone
    FlxSave save;
    save.bind("slot", "maker");
    EXPECT_EQ(save.get("kept"), Value(7));
    EXPECT_FALSE(TraceSink::contains("slot.json"));
    for (const auto& suffix : leftovers) EXPECT_FALSE(FileSystem::exists(slotFile() + suffix)) << suffix;
    EXPECT_TRUE(FileSystem::exists(folder + "maker/other.json.tmp-2147483646-0"));
    save.set("kept", 8);
    EXPECT_TRUE(save.flush(true));
    EXPECT_EQ(Json::parse(File::getContent(slotFile())), Json::parse("{\"kept\":8}"));
}

TEST_F(SaveSlot, QueuedWritesLandInOrderAndTheLastOneWins) {
    FlxSave save;
    save.bind("slot", "maker");
    for (int generation = 1; generation <= 200; ++generation) {
        save.set("generation", generation);
        EXPECT_TRUE(save.flush());  // queued: the main thread does not wait for the disk
    }
    // Needed before reading the file, which could otherwise still hold an earlier generation.
    SaveWriter::waitAll();
    EXPECT_EQ(File::getContent(slotFile()), "{\"generation\":200}");
    save.set("generation", 201);
    save.flush();
    save.close();  // unbinding waits for the write already queued
    EXPECT_EQ(File::getContent(slotFile()), "{\"generation\":201}");
}

TEST_F(SaveSlot, BindingTheSameNameAfterTheUserFolderMovedLoadsTheNewFile) {
    writeSlotFile("{\"where\":\"first\"}");
    FlxSave save;
    save.bind("slot", "maker");
    const std::string second = TestPaths::freshTempDir("save-moved");
    AppStorage::setOverride(second);
    FileSystem::createDirectory(second + "maker");
    File::saveContent(second + "maker/slot.json", "{\"where\":\"second\"}");
    // Name and folder arguments are unchanged but the resolved path is not, so this must load,
    // unlike a rebind to the same file.
    save.bind("slot", "maker");
    EXPECT_EQ(save.get("where"), Value("second"));
    EXPECT_EQ(save.filePath(), second + "maker/slot.json");
}

TEST_F(SaveSlot, ASlotFileAboveTheSizeCapIsKeptAsideLikeACorruptOne) {
    FileSystem::createDirectory(folder + "maker");
    // Valid JSON, 10 characters longer than the cap because of the wrapping, so size is the only
    // reason to refuse it.
    std::string huge = "{\"pad\":\"" + std::string(FlxSave::maxFileBytes, 'x') + "\"}";
    File::saveContent(slotFile(), huge);
    Date::setNowOverride(7);
    FlxSave save;
    save.bind("slot", "maker");
    EXPECT_TRUE(save.data.empty());
    EXPECT_TRUE(TraceSink::contains("is larger than 16 MiB"));
    EXPECT_EQ(File::getContent(slotFile() + ".bad-7").size(), huge.size()) << "kept aside whole";
    EXPECT_FALSE(FileSystem::exists(slotFile()));
}

TEST_F(SaveSlot, CorruptSlotStartsEmptyAndKeepsABackup) {
    struct Case {
        const char* content;
    };
    // The array is valid JSON but not an object, and 1e999 does not fit in a double. Both are
    // treated like text that cannot be parsed.
    const Case cases[] = {{"{\"volume\":0.5,"}, {"[1,2]"}, {"\xFF\xFE"}, {""}, {"{\"volume\":1e999}"}};
    double now = 1700000000000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        Date::setNowOverride(now);
        writeSlotFile(c.content);
        TraceSink::clear();
        FlxSave save;
        save.bind("slot", "maker");
        EXPECT_TRUE(save.data.is_object());
        EXPECT_TRUE(save.data.empty());
        // The cast gives plain digits; std::to_string on a double would add a decimal part. The
        // clock moves on by 1000 in each round, so every case gets a backup name of its own.
        const std::string backup = slotFile() + ".bad-" + std::to_string(static_cast<long long>(now));
        EXPECT_EQ(File::getContent(backup), c.content);
        EXPECT_TRUE(TraceSink::contains(backup));
        save.set("fresh", 1);
        EXPECT_TRUE(save.flush(true));
        EXPECT_EQ(File::getContent(backup), c.content);  // the flush never touches the backup
        now += 1000;
    }
}

// With the clock held at 5 both backups want the same name. The second takes the suffix -1, so the
// first broken file is not overwritten.
TEST_F(SaveSlot, BackupNamesNeverCollide) {
    Date::setNowOverride(5.0);
    for (int i = 0; i < 2; ++i) {
        writeSlotFile("broken " + std::to_string(i));
        FlxSave save;
        save.bind("slot", "maker");
    }
    EXPECT_EQ(File::getContent(slotFile() + ".bad-5"), "broken 0");
    EXPECT_EQ(File::getContent(slotFile() + ".bad-5-1"), "broken 1");
}

TEST_F(SaveSlot, FlushAllBoundWritesEveryBoundSlot) {
    FlxSave a, b, unbound;
    a.bind("slot", "maker");
    b.bind("other", "maker");
    a.set("x", 1);
    b.set("y", 2);
    unbound.set("z", 3);
    // The call is static and still reaches both bound slots. The unbound one is skipped and does
    // not turn the result false.
    EXPECT_TRUE(FlxSave::flushAllBound());
    EXPECT_EQ(File::getContent(slotFile()), "{\"x\":1}");
    EXPECT_EQ(File::getContent(folder + "maker/other.json"), "{\"y\":2}");
}

TEST_F(SaveSlot, BindListenersHearEachLoad) {
    // Static because the listener outlives this test: it can still run when later tests bind, and
    // it must not refer to a dead local. The flag prevents a second registration if the test
    // repeats, and comparing with before ignores calls already counted.
    static int heard = 0;
    static bool added = false;
    if (!added) {  // listeners stay for the run
        FlxSave::addBindListener([](FlxSave& slot) {
            if (slot.name() == "listened") ++heard;
        });
        added = true;
    }
    const int before = heard;
    FlxSave save;
    save.bind("listened", "maker");
    save.bind("listened", "maker");  // no reload, no call
    EXPECT_EQ(heard, before + 1);
}

TEST_F(SaveSlot, UnwritableValuesNeverBreakTheFile) {
    FlxSave save;
    save.bind("slot", "maker");
    save.set("ok", 1);
    ASSERT_TRUE(save.flush(true));
    save.set("offset", std::nan(""));  // written as null, the file stays valid JSON
    EXPECT_TRUE(save.flush(true));
    EXPECT_EQ(File::getContent(slotFile()), "{\"ok\":1,\"offset\":null}");
    // data can be replaced directly, so flush has to check its type before it touches the file.
    save.data = Value(5);  // not an object: refused, the last good file stays
    EXPECT_FALSE(save.flush(true));
    EXPECT_EQ(File::getContent(slotFile()), "{\"ok\":1,\"offset\":null}");
}

TEST_F(SaveSlot, TextThatIsNotUtf8NeverCostsTheSlot) {
    {
        FlxSave save;
        save.bind("slot", "maker");
        save.set("downscroll", true);
        // The byte E9 on its own is not valid UTF-8. Saving replaces it with U+FFFD, the bytes EF
        // BF BD, so the score survives but has to be looked up under the changed key.
        save.set("caf\xE9-hard", 1200);  // a score keyed by a Latin-1 song title
        ASSERT_TRUE(save.flush(true));
    }
    FlxSave again;
    again.bind("slot", "maker");
    EXPECT_EQ(again.get("downscroll"), true);
    EXPECT_EQ(again.get("caf\xEF\xBF\xBD-hard"), 1200);
    EXPECT_FALSE(TraceSink::contains("bad-"));  // nothing was moved aside
}
