// Number parsing, rounding, text helpers, regular expressions, paths, files and dates.
#include <gtest/gtest.h>

#include "support/TestPaths.h"
#include "sys/Date.h"
#include "sys/DateTools.h"
#include "sys/EReg.h"
#include "sys/File.h"
#include "sys/FileReference.h"
#include "sys/FileSystem.h"
#include "sys/HxMath.h"
#include "sys/IOError.h"
#include "sys/LockedDeque.h"
#include "sys/Path.h"
#include "sys/Std.h"
#include "sys/StringTools.h"
#include "sys/Sys.h"
#include "sys/Thread.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <thread>

// Checks the engine's service helpers by their results, mostly pure functions run against tables
// or literal values, with the input printed by many checks when they fail. The file tests start
// from a fresh temporary folder. The date and file-reference tests work on process-wide state:
// they put the clock override and the chooser back, while the TZ and QVT_HEADLESS variables stay
// set afterwards.
TEST(SysStd, ParseInt) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Leading blanks and one sign are accepted, and reading stops at the first character that is
    // no digit. Without a digit there is no value, but "0x" still gives 0. The value 2147483648 is
    // 2^31 and wraps to the lowest int, written as -2147483647 - 1 because 2147483648 itself does
    // not fit an int.
    const Case cases[] = {
        {"42", 42},          {"  -17", -17},        {"+8", 8},        {"3x", 3},          {"0x1F", 31},
        {"0XfF", 255},       {"-0x10", -16},        {"0x", 0},        {"0xg", 0},         {"12.9", 12},
        {"\t\n 5", 5},       {"", std::nullopt},    {"x3", std::nullopt}, {"-", std::nullopt}, {" + 1", std::nullopt},
        {"4294967297", 1},  // wraps modulo 2^32
        {"2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Std::parseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(SysStd, ParseFloat) {
    struct Case {
        const char* text;
        double value;  // NaN means "no number"
    };
    const double nan = std::nan("");
    // The longest valid start of the text counts, so an exponent without digits is dropped and
    // "1e+" reads as 1. Hexadecimal is not understood ("0x10" stops after the 0) and "inf" is no
    // number, yet a value too large for a double becomes infinity and one too small becomes 0.
    const Case cases[] = {
        {"1.5", 1.5},   {"  -2.25abc", -2.25}, {"+3", 3},      {".5", 0.5},     {"5.", 5},       {"1e3", 1000},
        {"1e", 1},      {"1e+", 1},            {"2E-2x", 0.02}, {"abc", nan},    {"", nan},       {".", nan},
        {"-", nan},     {"inf", nan},          {"0x10", 0},     {"1e400", HUGE_VAL}, {"-1e400", -HUGE_VAL}, {"1e-400", 0},
    };
    for (const auto& c : cases) {
        const double got = Std::parseFloat(c.text);
        // NaN compares unequal to itself, so the rows without a number need their own check.
        if (std::isnan(c.value)) EXPECT_TRUE(std::isnan(got)) << '"' << c.text << '"';
        else EXPECT_DOUBLE_EQ(got, c.value) << '"' << c.text << '"';
    }
}

TEST(SysStd, StringAndInt) {
    EXPECT_EQ(Std::string(3), "3");
    EXPECT_EQ(Std::string(0.5), "0.5");
    // A whole double prints without a decimal point, just like an int.
    EXPECT_EQ(Std::string(2.0), "2");
    EXPECT_EQ(Std::string(true), "true");
    EXPECT_EQ(Std::string(Value()), "null");
    EXPECT_EQ(Std::string(std::optional<int>()), "null");
    // Cuts toward zero; rounding down would give -4.
    EXPECT_EQ(Std::int_(-3.9), -3);
    EXPECT_EQ(Std::int_(std::nan("")), 0);
}

TEST(SysHxMath, RoundingReturnsWrappedInts) {
    struct Case {
        double x;
        int floor, ceil, round;
    };
    // Halves round up, not away from zero: 2.5 gives 3, but -2.5 gives -2 and -0.5 gives 0. NaN
    // and infinity have no int value and give 0.
    const Case cases[] = {
        {2.5, 2, 3, 3},   {-2.5, -3, -2, -2}, {-0.5, -1, 0, 0}, {0.49999, 0, 1, 0},
        {4294967296.0 + 5, 5, 5, 5},  // wraps modulo 2^32
        {std::nan(""), 0, 0, 0},      {HUGE_VAL, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(HxMath::floor(c.x), c.floor);
        EXPECT_EQ(HxMath::ceil(c.x), c.ceil);
        EXPECT_EQ(HxMath::round(c.x), c.round);
    }
    // NaN wins over a number here, whereas std::min(1.0, NaN) would return 1.
    EXPECT_TRUE(std::isnan(HxMath::min(1, HxMath::NaN)));
    EXPECT_EQ(HxMath::max(1, 2), 2);
}

TEST(SysStringTools, TrimReplaceSplitCase) {
    EXPECT_EQ(StringTools::trim(" \t\r\n\v\fabc \x0b"), "abc");
    EXPECT_EQ(StringTools::ltrim("  a "), "a ");
    EXPECT_EQ(StringTools::rtrim("  a "), "  a");
    EXPECT_EQ(StringTools::trim("\xC2\xA0x"), "\xC2\xA0x");  // only codes 9-13 and 32 are blanks
    EXPECT_EQ(StringTools::replace("a-b-c", "-", "+"), "a+b+c");
    // Matches are taken from the left and do not overlap: the first two letters become "b" and the
    // third stays.
    EXPECT_EQ(StringTools::replace("aaa", "aa", "b"), "ba");
    // An empty search text puts the replacement between characters, not before the first or after
    // the last.
    EXPECT_EQ(StringTools::replace("ab", "", "."), "a.b");
    EXPECT_EQ(StringTools::split("a,,b,", ","), (std::vector<std::string>{"a", "", "b", ""}));
    // Empty text gives one empty piece, not an empty list.
    EXPECT_EQ(StringTools::split("", ","), (std::vector<std::string>{""}));
    // An empty separator cuts between UTF-8 characters, so the two bytes of the last one stay
    // together.
    EXPECT_EQ(StringTools::split("h\xC3\xA9", ""), (std::vector<std::string>{"h", "\xC3\xA9"}));
    // Only ASCII letters change case; the bytes of a longer UTF-8 character pass through
    // untouched.
    EXPECT_EQ(StringTools::toUpperCase("Zarn-\xC3\xA9"), "ZARN-\xC3\xA9");
    EXPECT_EQ(StringTools::toLowerCase("HARD"), "hard");
    EXPECT_TRUE(StringTools::startsWith("week1", "week"));
    EXPECT_FALSE(StringTools::endsWith("a", "ba"));
    EXPECT_TRUE(StringTools::contains("abc", ""));
}

TEST(SysStringTools, PositionsAndPieces) {
    EXPECT_EQ(StringTools::indexOf("abcabc", "c", 3), 5);
    EXPECT_EQ(StringTools::indexOf("abc", "z"), -1);
    EXPECT_EQ(StringTools::lastIndexOf("abcabc", "b"), 4);
    EXPECT_EQ(StringTools::substr("hello", 1, 3), "ell");
    // A negative start counts from the end, and a start past the end gives empty text instead of
    // an error.
    EXPECT_EQ(StringTools::substr("hello", -3), "llo");
    EXPECT_EQ(StringTools::substr("hello", 9), "");
    // Here the second number is a position, not a length as in substr, and a reversed pair is
    // swapped: (4, 1) reads as (1, 4), which is "ell".
    EXPECT_EQ(StringTools::substring("hello", 4, 1), "ell");
    EXPECT_EQ(StringTools::charCodeAt("A", 0), 65);
    EXPECT_EQ(StringTools::charCodeAt("A", 1), std::nullopt);
    EXPECT_EQ(StringTools::lpad("7", "0", 3), "007");
    EXPECT_EQ(StringTools::hex(255, 4), "00FF");
    // A negative number is written as its 32-bit two's complement pattern.
    EXPECT_EQ(StringTools::hex(-1), "FFFFFFFF");
}

TEST(SysEReg, MatchGroupsFlagsAndReplace) {
    EReg version("^(\\d+)\\.(\\d+)", "");
    ASSERT_TRUE(version.match("0.2.7.1"));
    EXPECT_EQ(version.matched(0), "0.2");
    EXPECT_EQ(version.matched(2), "2");
    EXPECT_EQ(version.matchedRight(), ".7.1");
    // Asking for a group the pattern does not have gives empty text and does not throw.
    EXPECT_EQ(version.matched(9), "");
    EXPECT_FALSE(EReg("zarn", "").match("ZARN"));
    EXPECT_TRUE(EReg("zarn", "i").match("ZARN"));
    EXPECT_TRUE(EReg("^\xC3\xA9.$", "").match("\xC3\xA9\xC3\xA9"));  // UTF-8: '.' is one character
    // The literal is split because a hex escape takes every hex digit that follows, so the "a"
    // would otherwise become part of it.
    EXPECT_FALSE(EReg("a", "").match("\xFF" "a"));                     // invalid UTF-8 never matches
    EXPECT_EQ(EReg("(\\w)-", "g").replace("a-b-c", "$1+"), "a+b+c");
    // Without the "g" flag only the first match is replaced.
    EXPECT_EQ(EReg("-", "").replace("a-b-c", "+"), "a+b-c");
    EXPECT_EQ(EReg("\\s*,\\s*", "g").split("a , b,c"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_THROW(EReg("(", ""), std::invalid_argument);
}

TEST(SysPath, WithinRejectsEscapes) {
    // Paths that name the base folder itself ("" and "a/..") are refused along with those that
    // climb out of it. "a\..\b" is refused although, read with backslashes as separators, it would
    // end up inside.
    const char* rejected[] = {"", "../x", "a/../../x", "..", "a/..", "/etc/passwd", "\\share\\x", "C:/x", "c:x",
                              "a\\..\\b", "songs/x:y"};
    for (const char* r : rejected) EXPECT_EQ(Path::within("assets/", r), std::nullopt) << r;
    // The length is passed because a plain literal would end at the zero byte. System calls stop
    // there too, so they would open "assets/a" instead of the name that was checked.
    EXPECT_EQ(Path::within("assets/", std::string("a\0b", 3)), std::nullopt);
    EXPECT_EQ(Path::within("assets", "songs/x.ogg"), "assets/songs/x.ogg");
    EXPECT_EQ(Path::within("assets/", "..x/...y"), "assets/..x/...y");  // dots inside names are fine
}

TEST(SysPath, ASingleComponentNamesAnEntryDirectlyInsideAFolder) {
    for (const char* name : {"tutorial", "event-horizon", "..x", "a.b"}) EXPECT_TRUE(Path::isSingleComponent(name)) << name;
    // "." and ".." hold no separator, but they name the folder itself and its parent, not an entry
    // inside it.
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b", "/abs", "c:x"})
        EXPECT_FALSE(Path::isSingleComponent(name)) << name;
    EXPECT_FALSE(Path::isSingleComponent(std::string("a\0b", 3)));
}

TEST(SysPath, Pieces) {
    EXPECT_EQ(Path::extension("a/b.c/d.json"), "json");
    // A dot in a folder name does not start an extension.
    EXPECT_EQ(Path::extension("a/b.c/d"), "");
    EXPECT_EQ(Path::withoutExtension("a/b.c/d.json"), "a/b.c/d");
    EXPECT_EQ(Path::withoutDirectory("a/b/c.txt"), "c.txt");
    EXPECT_EQ(Path::directory("a/b/c.txt"), "a/b");
    EXPECT_EQ(Path::join("a/", "/b"), "a/b");
    EXPECT_EQ(Sys::getCwd().back(), '/');
}

TEST(SysFiles, ReadDirectoryIsSortedByBytes) {
    const std::string dir = TestPaths::freshTempDir("readdir");
    // Appending a name directly relies on the folder path ending in a slash. The pair "b" and "B"
    // needs a file system that tells upper from lower case.
    for (const char* name : {"b", "B", "a", "_x", "\xC3\xA9", "10", "9"}) File::saveContent(dir + name, "");
    FileSystem::createDirectory(dir + "sub");
    // Names compare byte by byte, not as numbers or by language: "10" comes before "9" because '1'
    // is below '9', capitals come before '_' and small letters, and the 0xC3 byte comes last.
    EXPECT_EQ(FileSystem::readDirectory(dir),
              (std::vector<std::string>{"10", "9", "B", "_x", "a", "b", "sub", "\xC3\xA9"}));
    // A missing folder reads as empty, unlike a missing file, which throws.
    EXPECT_TRUE(FileSystem::readDirectory(dir + "missing").empty());
}

TEST(SysFiles, ContentBytesAndErrors) {
    const std::string dir = TestPaths::freshTempDir("files");
    EXPECT_THROW(File::getContent(dir + "missing.txt"), IOError);
    EXPECT_THROW(File::getBytes(dir), IOError);  // a folder is not readable as a file
    File::saveContent(dir + "empty.txt", "");
    EXPECT_TRUE(FileSystem::exists(dir + "empty.txt"));
    EXPECT_EQ(File::getContent(dir + "empty.txt"), "");
    // The explicit length of 4 keeps the zero byte and what follows it, so the check covers
    // content that is not text.
    const std::string binary("a\0b\xFF", 4);
    File::saveContent(dir + "bin", binary);
    EXPECT_EQ(File::getBytes(dir + "bin"), (std::vector<std::uint8_t>{'a', 0, 'b', 0xFF}));
    File::saveContent(dir + "bin", "new");  // replaces, leaving no temporary file
    EXPECT_EQ(FileSystem::readDirectory(dir), (std::vector<std::string>{"bin", "empty.txt"}));
    // Saving does not create missing parent folders; createDirectory does, for all three levels at
    // once.
    EXPECT_THROW(File::saveContent(dir + "no/such/folder.txt", "x"), IOError);
    EXPECT_TRUE(FileSystem::createDirectory(dir + "x/y/z"));
    EXPECT_TRUE(FileSystem::isDirectory(dir + "x/y/z"));
    // Depends on "x" having been created just above.
    EXPECT_TRUE(FileSystem::rename(dir + "bin", dir + "x/moved"));
    EXPECT_EQ(File::getContent(dir + "x/moved"), "new");
    EXPECT_TRUE(FileSystem::deleteFile(dir + "x/moved"));
    EXPECT_FALSE(FileSystem::exists(dir + "x/moved"));
}

TEST(SysDate, OverrideFormatAndWeekday) {
    // The fields of a date are read in local time, so the zone is fixed first, and tzset makes the
    // C library take up the new value. In a zone west of UTC, time 0 would still fall on a
    // Wednesday.
    setenv("TZ", "UTC", 1);
    tzset();
    // 3723000 ms are 1 h + 2 min + 3 s (3600 + 120 + 3 seconds).
    Date::setNowOverride(1704067200000.0 + 3723000.0);  // 2024-01-01 (a Monday) 01:02:03 UTC
    const Date now = Date::now();
    EXPECT_EQ(now.getTime(), 1704070923000.0);
    EXPECT_EQ(DateTools::format(now, "%Y-%m-%d %H:%M:%S"), "2024-01-01 01:02:03");
    // Weekdays count from Sunday as 0.
    EXPECT_EQ(now.getDay(), 1);
    EXPECT_EQ(Date(0).getDay(), 4);  // 1970-01-01 was a Thursday
    Date::setNowOverride(std::nullopt);
    EXPECT_GT(Date::nowMs(), 1704067200000.0);
}

TEST(SysLockedDeque, HandsItemsBetweenThreads) {
    LockedDeque<int> queue;
    // With false, pop returns at once with nothing when the queue is empty. With true it waits for
    // an item, which is why the loop below may dereference the result directly.
    EXPECT_EQ(queue.pop(false), std::nullopt);
    std::thread producer([&] {
        for (int i = 0; i < 100; ++i) queue.add(i);
    });
    int sum = 0;
    for (int i = 0; i < 100; ++i) sum += *queue.pop(true);
    producer.join();
    // The sum of 0 to 99 is 99 * 100 / 2.
    EXPECT_EQ(sum, 4950);
    queue.add(1);
    // push puts its item at the front while add appends, so 0 leaves before the older 1. A wait of
    // zero seconds still takes an item that is already there.
    queue.push(0);
    EXPECT_EQ(queue.pop(false), 0);
    EXPECT_EQ(queue.popFor(0.0), 1);
}

TEST(SysThread, DroppingTheHandleWaitsForTheWork) {
    std::atomic<int> done{0};
    {
        // The inner block ends the handle's life while the worker most likely still sleeps, so the
        // check below would read 0 if dropping it did not wait. The flag lives outside the block
        // and so outlasts the worker.
        auto worker = Thread::create([&] {
            Sys::sleep(0.01);
            done = 1;
        });
    }
    EXPECT_EQ(done.load(), 1);
}

TEST(SysFileReference, EventsFollowTheChoice) {
    const std::string dir = TestPaths::freshTempDir("fileref");
    struct Case {
        FileReference::Choice choice;
        const char* event;
    };
    using K = FileReference::Choice::Kind;
    // The last row is a valid choice whose folder does not exist, so the write fails and is
    // reported like an unavailable dialog.
    const Case cases[] = {
        {{K::Chosen, dir + "chart.json"}, "complete"},
        {{K::Cancelled, ""}, "cancel"},
        {{K::Unavailable, ""}, "ioError"},
        {{K::Chosen, dir + "missing/folder/x.json"}, "ioError"},
    };
    for (const auto& c : cases) {
        std::string offered;
        // The chooser stands in for the dialog and refers to variables of this loop pass, so each
        // pass installs its own and the last one is cleared after the loop.
        FileReference::setChooser([&](const std::string& name) {
            offered = name;
            return c.choice;
        });
        FileReference ref;
        std::vector<std::string> heard;
        // All three outcomes are listened for, so the comparison with a one-element list also
        // catches a second or wrong event.
        for (const std::string& type : {DisplayEvent::COMPLETE, DisplayEvent::CANCEL, DisplayEvent::IO_ERROR})
            ref.addEventListener(type, std::function<void(const DisplayEvent&)>([&](const DisplayEvent& e) { heard.push_back(e.type); }));
        ref.save("{\"song\":1}", "../My Song: hard?.json");
        EXPECT_EQ(heard, std::vector<std::string>{c.event}) << c.event;
        EXPECT_EQ(offered, "My_Song__hard_.json");  // no separators, no leading dots
    }
    FileReference::setChooser({});
    EXPECT_EQ(File::getContent(dir + "chart.json"), "{\"song\":1}");
    // Each byte outside the portable set becomes one underscore, so a two-byte character gives
    // two.
    EXPECT_EQ(FileReference::portableFileName("\xC3\xA9"), "__");
    // Leading dots are dropped, which leaves nothing here, and the fallback name steps in.
    EXPECT_EQ(FileReference::portableFileName("..."), "file");
}

TEST(SysFileReference, HeadlessRunsNeverOpenADialog) {
    setenv("QVT_HEADLESS", "1", 1);
    EXPECT_EQ(FileReference::systemChooser("x.json").kind, FileReference::Choice::Kind::Unavailable);
}
