// Asset path resolution: library ids, the level -> shared -> preload lookup, song folders.
#include <gtest/gtest.h>

#include <set>

#include "animation/FlxAtlasFrames.h"
#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/BitmapData.h"
#include "display/FlxGraphic.h"
#include "math/FlxRandom.h"
#include "save/FlxSave.h"
#include "shell/Caching.h"
#include "shell/Paths.h"
#include "support/TestPaths.h"

namespace {
// Checks how Paths turns short names into asset ids. The fixture points Assets at the rhythm
// fixture folder, loads the week2 and shared manifests and clears the current level, because a
// lookup without a named library depends on that static state; TearDown puts it back. The plain
// Paths tests run without the fixture: one compares song ids, the other reads captured trace
// messages to see where an atlas picture was looked for.
struct PathsFixture : ::testing::Test {
    void SetUp() override {
        Assets::setRootPath(TestPaths::fixture("rhythm/"));
        // A fatal failure here keeps the test body from running, so no lookup is tried against a
        // missing manifest. TearDown still runs and restores the root.
        ASSERT_TRUE(Assets::loadManifest("week2"));
        ASSERT_TRUE(Assets::loadManifest("shared"));
        Paths::currentLevel.reset();
    }
    void TearDown() override {
        Paths::currentLevel.reset();
        Assets::unloadAll();
        Assets::setRootPath("./");
    }
};
using PathsLookup = PathsFixture;
}  // namespace

TEST_F(PathsLookup, WithoutALevelEverythingIsPreload) {
    EXPECT_EQ(Paths::image("menuBG"), "assets/images/menuBG.png");
    // The week2 manifest lists this image, but it is not consulted while no level is set.
    EXPECT_EQ(Paths::image("levelOnly"), "assets/images/levelOnly.png");
    EXPECT_EQ(Paths::txt("data/introText"), "assets/data/introText.txt");
    // json() puts "data/" in front by itself, while txt() above expects it in the name.
    EXPECT_EQ(Paths::json("tutorial/tutorial"), "assets/data/tutorial/tutorial.json");
}

TEST_F(PathsLookup, LevelThenSharedThenPreload) {
    Paths::setCurrentLevel("Week2");
    // The level name is stored in lower case, so it matches the library id "week2".
    EXPECT_EQ(Paths::currentLevel, "week2");
    EXPECT_EQ(Paths::image("levelOnly"), "week2:assets/week2/images/levelOnly.png");
    // Both week2 and shared have this image; the level is asked first and wins.
    EXPECT_EQ(Paths::image("both"), "week2:assets/week2/images/both.png");
    EXPECT_EQ(Paths::image("sharedOnly"), "shared:assets/shared/images/sharedOnly.png");
    // Preload is the last resort: its id is returned even though neither loaded manifest lists the
    // image.
    EXPECT_EQ(Paths::image("nowhere"), "assets/images/nowhere.png");
    EXPECT_EQ(Paths::image("notAnImage"), "assets/images/notAnImage.png");  // listed, but not as an image
    Paths::setCurrentLevel("week0");  // no such library: straight to shared
    EXPECT_EQ(Paths::image("both"), "shared:assets/shared/images/both.png");
}

TEST_F(PathsLookup, NamedLibrariesAreNotTested) {
    // "preload" and "default" both mean an id without a library prefix.
    EXPECT_EQ(Paths::getPath("images/x.png", AssetType::IMAGE, "preload"), "assets/images/x.png");
    EXPECT_EQ(Paths::getPath("images/x.png", AssetType::IMAGE, "default"), "assets/images/x.png");
    // No week3 manifest is loaded, yet the id is built: naming a library skips the existence test
    // and the fallback to shared.
    EXPECT_EQ(Paths::getPath("images/x.png", AssetType::IMAGE, "week3"), "week3:assets/week3/images/x.png");
    EXPECT_EQ(Paths::image("weeb/pixelUI/arrows-pixels", "week6"), "week6:assets/week6/images/weeb/pixelUI/arrows-pixels.png");
    EXPECT_EQ(Paths::sound("beep", "shared"), "shared:assets/shared/sounds/beep.ogg");
    EXPECT_EQ(Paths::music("freakyMenu"), "assets/music/freakyMenu.ogg");
    EXPECT_EQ(Paths::font("vcr.ttf"), "assets/fonts/vcr.ttf");
    EXPECT_EQ(Paths::lua("song/modchart"), "assets/data/song/modchart.lua");
    EXPECT_EQ(Paths::xml("x"), "assets/data/x.xml");
    EXPECT_EQ(Paths::luaImage("x"), "assets/data/x.png");
    EXPECT_EQ(Paths::file("data/x.txt"), "assets/data/x.txt");
}

TEST_F(PathsLookup, RandomSoundIsLookedUpInRange) {
    Paths::setCurrentLevel("week2");
    // A fixed seed makes the 60 draws the same on each run, so the count of distinct ids below
    // cannot fail by chance.
    FlxG::random.setInitialSeed(7);
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        const std::string id = Paths::soundRandom("beep", 1, 3);
        // Each drawn name goes through the usual lookup: only beep1 is found in week2, while beep2
        // and beep3 fall back to preload.
        EXPECT_TRUE(id == "week2:assets/week2/sounds/beep1.ogg" || id == "assets/sounds/beep2.ogg" ||
                    id == "assets/sounds/beep3.ogg")
            << id;
        seen.insert(id);
    }
    // Both ends of the range and the middle come up, so the lookup is neither stuck nor off by one.
    EXPECT_EQ(seen.size(), 3u);
}

TEST(Paths, SongAudioAndFolders) {
    EXPECT_EQ(Paths::inst("Dad Battle"), "songs:assets/songs/dadbattle/Inst.ogg");
    // "Philly Nice" and "Dad Battle" have special folder names; the plain rule, seen in "Event
    // Horizon", is lower case with hyphens for spaces.
    EXPECT_EQ(Paths::voices("Philly Nice"), "songs:assets/songs/philly/Voices.ogg");
    EXPECT_EQ(Paths::inst("Event Horizon"), "songs:assets/songs/event-horizon/Inst.ogg");
    EXPECT_EQ(Paths::songFolder("Philly-Nice"), "philly");
    // Two spaces become two hyphens, so the result differs from "dad-battle" and is not shortened
    // to "dadbattle".
    EXPECT_EQ(Paths::songFolder("Dad  Battle"), "dad--battle");  // only the exact names are shortened
}

TEST(Paths, CharacterAtlasesReadTheCacheOnlyWhenCachingIsOn) {
    TraceSink::setCapturing(true);
    TraceSink::clear();
    // With the setting off the picture is looked up by its asset id, and the trace shows the
    // attempt. The last argument, true, adds the "characters/" folder.
    FlxG::save.data["cacheImages"] = false;
    Paths::getSparrowAtlas("zarn", "shared", true);
    EXPECT_TRUE(TraceSink::contains("no IMAGE asset with id shared:assets/shared/images/characters/zarn.png"));
    EXPECT_TRUE(TraceSink::contains("shared:assets/shared/images/characters/zarn.xml"));

    TraceSink::clear();
    FlxG::save.data["cacheImages"] = true;
    // The cache key is the bare character name, without folder or library. The 3x2 size makes this
    // entry recognisable in the trace.
    Caching::bitmapData["zarn"] = std::make_shared<FlxGraphic>("cached-zarn", std::make_shared<BitmapData>(3, 2), true);
    Paths::getPackerAtlas("zarn", "shared", true);
    EXPECT_TRUE(TraceSink::contains("finding zarn - BitmapData 3x2"));
    // No message about a missing image means the picture came from the cache. The frame
    // description is still read from the assets, as the next check shows.
    EXPECT_FALSE(TraceSink::contains("no IMAGE asset"));
    EXPECT_TRUE(TraceSink::contains("no TEXT asset with id shared:assets/shared/images/characters/zarn.txt"));

    TraceSink::clear();
    Paths::getSparrowAtlas("notAMenuImage");  // not a character: the plain image, whatever the setting
    EXPECT_TRUE(TraceSink::contains("no IMAGE asset with id assets/images/notAMenuImage.png"));
    // The cache, the save data and the trace sink are shared by the whole process, so they are
    // emptied for the tests that follow.
    Caching::bitmapData.clear();
    FlxG::save.data = Value::object();
    TraceSink::setCapturing(false);
}
