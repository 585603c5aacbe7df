// Asset libraries: manifest loading, id forms, type matching and the loaders' missing-asset rule.
#include <gtest/gtest.h>

#include "stb_image_write.h"

#include "core/FlxG.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxGraphic.h"

#include "assets/Assets.h"
#include "assets/Polymod.h"
#include "core/Trace.h"
#include "support/TestPaths.h"
#include "sys/File.h"
#include "sys/FileSystem.h"

#include <filesystem>
#include <thread>

namespace {
// Runs the asset lookup against a small tree built for each test: two manifests, a text file and a
// binary file. Manifests decide which ids exist, while the disk supplies the content, and the
// tests pull these two apart. Libraries, cache, root path, trace recording and mod overlay are
// process-wide, so SetUp resets the first three and starts a clear trace before loading, and
// TearDown takes the overlay, libraries and root path back out. Missing assets are checked twice:
// by the empty result and by the recorded trace.
class AssetsLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        // The paths below are appended to root without a separator, so root has to end in one.
        root = TestPaths::freshTempDir("assets");
        Assets::unloadAll();
        Assets::cache.clear();
        Assets::setRootPath(root);
        TraceSink::setCapturing(true);
        TraceSink::clear();
        FileSystem::createDirectory(root + "manifest");
        FileSystem::createDirectory(root + "assets/shared/data");
        // The music and image entries have no file behind them. That lets a test tell being listed
        // from being present on disk.
        File::saveContent(root + "manifest/default.json", R"({"name":"default","assets":[
            {"id":"assets/data/intro.txt","type":"TEXT","path":"assets/data/intro.txt"},
            {"id":"assets/music/menu.ogg","type":"MUSIC","path":"assets/music/menu.ogg"},
            {"id":"assets/images/logo.png","type":"IMAGE","path":"assets/images/logo.png"}]})");
        File::saveContent(root + "manifest/shared.json", R"({"name":"shared","assets":[
            {"id":"assets/shared/sounds/miss.ogg","type":"SOUND","path":"assets/shared/sounds/miss.ogg"},
            {"id":"assets/shared/data/note.bin","type":"BINARY","path":"assets/shared/data/note.bin"}]})");
        // The length is given because the middle byte is zero and would otherwise end the string
        // after one byte.
        File::saveContent(root + "assets/shared/data/note.bin", std::string("\x01\x00\x02", 3));
        FileSystem::createDirectory(root + "assets/data");
        File::saveContent(root + "assets/data/intro.txt", "line one\nline two");
        // Manifests are loaded after they are written. A fatal failure here keeps the test body
        // from running on a half-built tree.
        ASSERT_TRUE(Assets::loadManifest("default"));
        ASSERT_TRUE(Assets::loadManifest("shared"));
    }
    void TearDown() override {
        Polymod::clear();
        TraceSink::setCapturing(false);
        Assets::unloadAll();
        Assets::setRootPath("./");
    }

    std::string root;
};
}  // namespace

// The part before the colon selects the library, and the rest has to match an id there exactly.
// Types must match as well, apart from the SOUND and MUSIC pair; BINARY is no catch-all, so a TEXT
// entry asked for as BINARY is not found.
TEST_F(AssetsLibrary, ExistsMatchesLibraryIdAndType) {
    using T = AssetType;
    struct Case {
        const char* id;
        std::optional<AssetType> type;
        bool exists;
    };
    const Case cases[] = {
        {"assets/data/intro.txt", T::TEXT, true},
        {"assets/data/intro.txt", std::nullopt, true},  // no type matches any
        {"assets/data/intro.txt", T::IMAGE, false},
        {"assets/data/intro.txt", T::BINARY, false},
        {"default:assets/data/intro.txt", T::TEXT, true},
        {"assets/music/menu.ogg", T::SOUND, true},  // SOUND and MUSIC match each other
        {"shared:assets/shared/sounds/miss.ogg", T::MUSIC, true},
        {"shared:assets/shared/sounds/miss.ogg", T::SOUND, true},
        {"assets/shared/sounds/miss.ogg", T::SOUND, false},  // a plain id names the default library only
        {"week1:assets/data/intro.txt", std::nullopt, false},  // library not loaded
        {"assets/data/Intro.txt", T::TEXT, false},  // case-sensitive ids
        {"Shared:assets/shared/sounds/miss.ogg", T::SOUND, false},
        {"assets/data/missing.txt", std::nullopt, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Assets::exists(c.id, c.type), c.exists) << c.id;
}

TEST_F(AssetsLibrary, ExistsConsultsManifestsNotFiles) {
    // Written after the manifests were loaded and listed in none of them.
    File::saveContent(root + "assets/data/unlisted.txt", "x");
    EXPECT_FALSE(Assets::exists("assets/data/unlisted.txt"));
    // A file path is not an id: a mistyped or unlisted id is a trace and the empty result, even when a
    // file of that name exists.
    EXPECT_EQ(Assets::getText(root + "assets/data/unlisted.txt"), std::nullopt);
    EXPECT_TRUE(TraceSink::contains("no TEXT asset with id " + root + "assets/data/unlisted.txt"));
    // A real one-pixel image is written (the last argument is the row length, 4 bytes), so the
    // width of 0 below cannot come from a file that fails to decode.
    const std::uint8_t pixel[4] = {1, 2, 3, 255};
    ASSERT_TRUE(stbi_write_png((root + "unlisted.png").c_str(), 1, 1, 4, pixel, 4));
    // The loader returns a usable graphic of width 0, not null, which is why the result is
    // dereferenced directly.
    EXPECT_EQ(FlxG::bitmap.add(root + "unlisted.png")->width(), 0);
    EXPECT_TRUE(TraceSink::contains("no IMAGE asset with id " + root + "unlisted.png"));
    EXPECT_TRUE(Assets::exists("assets/images/logo.png", AssetType::IMAGE));  // listed, file absent
    EXPECT_EQ(Assets::getPath("shared:assets/shared/data/note.bin"), root + "assets/shared/data/note.bin");
}

TEST_F(AssetsLibrary, LoadersReadListedFilesAndTraceMissingOnes) {
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "line one\nline two");
    EXPECT_EQ(Assets::getBytes("shared:assets/shared/data/note.bin"), (std::vector<std::uint8_t>{1, 0, 2}));
    EXPECT_EQ(Assets::getText("assets/data/none.txt"), std::nullopt) << "missing is not empty";
    EXPECT_TRUE(TraceSink::contains("no TEXT asset with id assets/data/none.txt"));
    // Bytes have no separate missing value: an absent asset and an empty file both give an empty
    // vector, so the trace is what tells them apart. The traced id keeps its library prefix.
    EXPECT_TRUE(Assets::getBytes("shared:none.bin").empty());
    EXPECT_TRUE(TraceSink::contains("no BINARY asset with id shared:none.bin"));
    // The id exists as TEXT, so asking for it as an image counts as missing before any decoding.
    EXPECT_EQ(Assets::getBitmapData("assets/data/intro.txt"), nullptr);  // listed, but not as an IMAGE
    EXPECT_TRUE(TraceSink::contains("no IMAGE asset with id assets/data/intro.txt"));
    EXPECT_EQ(Assets::getSound("assets/none.ogg"), nullptr);
    EXPECT_TRUE(TraceSink::contains("no SOUND asset with id assets/none.ogg"));
}

TEST_F(AssetsLibrary, BadManifestsFailAndNameTheFile) {
    File::saveContent(root + "manifest/week1.json", "{\"assets\":[");
    File::saveContent(root + "manifest/week2.json", "{\"name\":\"week2\"}");
    const char* bad[] = {"week1", "week2", "week3"};  // unparsable, no asset list, missing file
    for (const char* name : bad) {
        // Cleared for each name, so the path found below comes from this load.
        TraceSink::clear();
        EXPECT_FALSE(Assets::loadManifest(name)) << name;
        // A failed load must not leave a library registered under that name.
        EXPECT_FALSE(Assets::hasLibrary(name));
        EXPECT_TRUE(TraceSink::contains(root + "manifest/" + name + ".json")) << name;
    }
}

TEST_F(AssetsLibrary, ManifestEntriesWithoutKnownTypeAreSkipped) {
    // Of the four entries one has an unknown type, one has no type and one is not an object. They
    // are dropped one by one, and the load still succeeds with the remaining entry.
    File::saveContent(root + "manifest/sm.json", R"({"name":"sm","assets":[
        {"id":"a","type":"VIDEO","path":"a"},{"id":"b","path":"b"},{"id":"c","type":"TEXT","path":"c"}, 7]})");
    ASSERT_TRUE(Assets::loadManifest("sm"));
    EXPECT_FALSE(Assets::exists("sm:a"));
    EXPECT_FALSE(Assets::exists("sm:b"));
    EXPECT_TRUE(Assets::exists("sm:c", AssetType::TEXT));
    EXPECT_TRUE(TraceSink::contains("skipped"));
}

TEST_F(AssetsLibrary, RegisteredPathAndDefaults) {
    EXPECT_EQ(Assets::libraryPath("week4"), root + "manifest/week4.json");
    File::saveContent(root + "elsewhere.json", R"({"name":"bonus","assets":[{"id":"x","type":"FONT","path":"x"}]})");
    // Registering must come before loading: otherwise "bonus" would be looked for under
    // manifest/bonus.json, which does not exist here.
    Assets::registerLibraryPath("bonus", root + "elsewhere.json");
    ASSERT_TRUE(Assets::loadManifest("bonus"));
    EXPECT_TRUE(Assets::exists("bonus:x", AssetType::FONT));
    // The default library comes last. Adding or removing a default library means changing the
    // count below too.
    EXPECT_EQ(Assets::defaultLibraries().back(), "default");
    EXPECT_EQ(Assets::defaultLibraries().size(), 11u);
}

TEST_F(AssetsLibrary, LookupsAreSafeOnWorkerThreads) {
    std::vector<std::thread> workers;
    // Atomic because four threads add to it. Each success needs the full text of 17 characters (8
    // + line break + 8), and 4 workers × 200 rounds give the 800 expected at the end.
    std::atomic<int> found{0};
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            // A missing text becomes an empty string through value_or, so a failed lookup lowers
            // the count and does not throw inside a thread.
            for (int i = 0; i < 200; ++i)
                if (Assets::exists("assets/data/intro.txt", AssetType::TEXT) &&
                    Assets::getText("assets/data/intro.txt").value_or("").size() == 17)
                    ++found;
        });
    // Reloading one library while the workers read another makes both sides use the common library
    // state at the same time.
    for (int i = 0; i < 20; ++i) Assets::loadManifest("shared");  // the main thread reloads meanwhile
    // Joining comes before reading the count, and also before the captured locals go out of scope.
    for (auto& w : workers) w.join();
    EXPECT_EQ(found.load(), 800);
}

TEST_F(AssetsLibrary, ModOverlayReplacesListedFilesOnly) {
    const std::string mods = root + "mods";
    FileSystem::createDirectory(mods + "/introMod/data");
    FileSystem::createDirectory(mods + "/later/data");
    File::saveContent(mods + "/introMod/data/intro.txt", "modded");
    File::saveContent(mods + "/introMod/data/extra.txt", "not listed anywhere");
    File::saveContent(mods + "/later/data/intro.txt", "later wins");
    File::saveContent(root + "secret.txt", "outside");
    // The link carries the name of a listed asset but points outside the mod's own folder.
    // Creating it throws where the file system does not allow links.
    std::filesystem::create_symlink(root + "secret.txt", mods + "/introMod/data/note.bin");

    // One usable mod stands beside an absent one and one whose path climbs out of the mods folder.
    // The last two are traced and left out, and the first still takes effect.
    Polymod::init({mods, {"introMod", "missingMod", "../outside"}});
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "modded");
    EXPECT_FALSE(Assets::exists("assets/data/extra.txt"));  // the manifests still decide what exists
    EXPECT_TRUE(TraceSink::contains("missingMod is missing"));
    EXPECT_TRUE(TraceSink::contains("\"../outside\" leaves"));
    EXPECT_EQ(Polymod::replacementFor("assets/data/note.bin"), std::nullopt);  // a link out of the mod is ignored

    // Both mods replace the same file, and the one later in the list wins.
    Polymod::init({mods, {"introMod", "later"}});
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "later wins");
    // An empty list removes the overlay. The same id has now given three texts without a manifest
    // reload, so text read under one overlay must not be served under the next.
    Polymod::init({mods, {}});  // a later init replaces the earlier overlay
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "line one\nline two");
}
