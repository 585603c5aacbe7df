// The program from its entry: preloading, the root game object, the caching screen and the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/WindowAttributes.h"
#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "flash/Lib.h"
#include "flash/Stage.h"
#include "menus/TitleState.h"
#include "save/FlxSave.h"
#include "settings/Highscore.h"
#include "shell/ApplicationMain.h"
#include "shell/Caching.h"
#include "shell/Main.h"
#include "shell/MusicBeatState.h"
#include "shell/Paths.h"
#include "support/ProgramBoot.h"
#include "sys/AppStorage.h"
#include "sys/FileSystem.h"
#include "text/FPS.h"
#include "text/FlxText.h"

namespace fs = std::filesystem;

namespace {
// A save slot file in place before the caching screen binds it on the first frame.
void writeSlot(TestHarness& h, const std::string& json) {
    // Folder and file name must stay the path and name that FlxG::save reports once bound, or the
    // game starts with an empty slot. The harness has to exist already, since it supplies the user
    // folder, and must not have been stepped yet.
    fs::create_directories(fs::path(h.userFolder()) / "teodric42");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the caller steps a frame.
    std::ofstream(fs::path(h.userFolder()) / "teodric42" / "tavlon.json") << json;
}
}  // namespace

TEST(ShellStartup, TheApplicationMetaAndTheWindowRecord) {
    TestHarness h(programOptions());
    const std::map<std::string, std::string> meta{
        {"build", "1876"}, {"company", "veskdev"}, {"file", "Vs Zarn"}, {"name", "Quavertide: Vs Zarn"},
        {"packageName", "com.veskdev.veskengine"}, {"version", "0.2.7.1"},
    };
    for (const auto& [field, value] : meta) EXPECT_EQ(h.app().meta[field], value) << field;

    // No configuration and no options: what comes back is the built-in record alone.
    const WindowAttributes window = ApplicationMain::windowAttributes(nullptr, {});
    EXPECT_EQ(window.width, 1280);
    EXPECT_EQ(window.height, 720);
    EXPECT_EQ(window.title, "Quavertide: Vs Zarn");
    EXPECT_EQ(window.resizable, true);
    for (const auto& flag : {window.allowHighDPI, window.alwaysOnTop, window.borderless, window.fullscreen,
                             window.hidden, window.maximized, window.minimized})
        EXPECT_EQ(flag, false);
    EXPECT_EQ(window.context.colorDepth, 32);
    EXPECT_EQ(window.context.depth, true);
    EXPECT_EQ(window.context.stencil, true);
    EXPECT_EQ(window.context.hardware, true);
    EXPECT_EQ(window.context.vsync, false);
    EXPECT_EQ(window.context.antialiasing, 0);
    EXPECT_EQ(window.context.background, 0);
    // The command line's window options and a configured size win over the record.
    ApplicationConfig config;
    config.width = 800;
    // Only the tested value "true" switches an option on; "no" gives false here just as "yes" does
    // in the fullscreen test.
    const WindowAttributes changed = ApplicationMain::windowAttributes(&config, {"--window-vsync=true", "--window-resizable=no"});
    EXPECT_EQ(changed.context.vsync, true);
    EXPECT_EQ(changed.resizable, false);
    EXPECT_EQ(changed.width, 800);
}

TEST(ShellStartup, CachingLoadsEverySongFolderThenRequestsTheTitleOnce) {
    TestHarness h(programOptions());
    // The pointer held here keeps the caching screen alive after the switch to the title, so its
    // counters can still be read below.
    const auto caching = stepUntilState<Caching>(h);
    ASSERT_NE(caching, nullptr);
    const auto songFolders = FileSystem::readDirectory(TestPaths::assetRoot() + "assets/songs");
    ASSERT_FALSE(songFolders.empty());
    // The total counts folders, not tracks: a folder adds one although both its instrumental and
    // its voices are loaded.
    EXPECT_EQ(caching->toBeDone, static_cast<int>(songFolders.size()));
    EXPECT_TRUE(caching->images.empty());  // cacheImages is off by default

    const auto title = stepUntilState<TitleState>(h);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(caching->done.load(), caching->toBeDone);
    EXPECT_TRUE(h.traced("LOADING: " + std::to_string(songFolders.size()) + " OBJECTS."));
    EXPECT_TRUE(h.traced("Finished caching..."));
    // Several workers share the tracks: still one completion, and each folder counted once, after both
    // of its tracks.
    const auto count = [&](const std::string& text) {
        // Compares whole lines, so a song whose name begins with another song's name is not
        // counted for it.
        int n = 0;
        for (const auto& line : h.traces()) n += line.text == text;
        return n;
    };
    EXPECT_EQ(count("Finished caching..."), 1);
    for (const auto& song : songFolders) {
        EXPECT_TRUE(Assets::cache.hasSound(Paths::inst(song))) << song;
        EXPECT_TRUE(Assets::cache.hasSound(Paths::voices(song))) << song;
        EXPECT_EQ(count("cached " + song), 1) << song;
    }
    // Time for a late second request to show up; the pointer comparison would notice even another
    // screen of the same type.
    h.steps(30);
    EXPECT_EQ(h.state(), title) << "a second title request would have replaced the first title screen";
}

TEST(ShellStartup, WithImageCachingEveryCharacterImageIsKeptUnderItsFileName) {
    TestHarness h(programOptions());
    // Between the harness and its first step: earlier there is no user folder, later the slot has
    // been bound without this setting.
    writeSlot(h, R"({"cacheImages":true})");

    const auto caching = stepUntilState<Caching>(h);
    ASSERT_NE(caching, nullptr);
    const std::string folder = TestPaths::assetRoot() + "assets/shared/images/characters";
    std::vector<std::string> pngs;
    for (const auto& name : FileSystem::readDirectory(folder))
        if (name.ends_with(".png")) pngs.push_back(name.substr(0, name.size() - 4));
    ASSERT_FALSE(pngs.empty());
    EXPECT_EQ(caching->images.size(), pngs.size());
    // Images and song folders share one total: 40 images and 7 folders would make 47.
    EXPECT_EQ(caching->toBeDone,
              static_cast<int>(pngs.size() + FileSystem::readDirectory(TestPaths::assetRoot() + "assets/songs").size()));

    ASSERT_NE(stepUntilState<TitleState>(h), nullptr);
    // The map is static and so outlives the screen. Equal sizes, together with each key being
    // found below, mean that it holds nothing else.
    EXPECT_EQ(Caching::bitmapData.size(), pngs.size());
    for (const auto& key : pngs) {
        // Has to stop the test on a missing key, because the [] below would add an empty entry and
        // then dereference it.
        ASSERT_TRUE(Caching::bitmapData.count(key)) << key;
        // Persisting keeps the graphic when the screen changes, and the flag below keeps it when
        // no sprite uses it any longer. Both are needed for a preloaded image to be still there
        // when a song asks for it.
        EXPECT_TRUE(Caching::bitmapData[key]->persist) << key;
        EXPECT_FALSE(Caching::bitmapData[key]->destroyOnNoUse) << key;
    }
}

TEST(ShellStartup, RootGameObjectIsChildZeroWithItsSaveSlotAndHiddenCounter) {
    TestHarness h(programOptions());
    ASSERT_NE(stepUntilState<Caching>(h), nullptr);
    const auto main = Main::current();
    ASSERT_NE(main->game, nullptr);
    ASSERT_NE(main->fpsCounter, nullptr);
    EXPECT_FALSE(main->fpsCounter->visible);  // the saved "fps" is off by default
    // The caching screen comes after the slot is bound, so reaching it is enough to look at the
    // save. Its name and path are the ones writeSlot builds its file from.
    EXPECT_TRUE(FlxG::save.isBound());
    EXPECT_EQ(FlxG::save.name(), "tavlon");
    EXPECT_EQ(FlxG::save.path(), "teodric42");
    EXPECT_EQ(AppStorage::company(), "veskdev");  // the per-user folder follows the application meta
    EXPECT_EQ(AppStorage::file(), "Vs Zarn");
    EXPECT_EQ(Main::getFPSCap(), 120);
    EXPECT_EQ(h.window().title(), "Quavertide: Vs Zarn");
    EXPECT_EQ(h.window().width(), 1280);
    EXPECT_EQ(h.window().height(), 720);
    EXPECT_DOUBLE_EQ(main->zoom, 1);
}

TEST(ShellStartup, WindowOptionsGiveTheWindowItsSizeAndTheGameIsFitted) {
    TestHarness h(programOptions({"--window-width=1600", "--window-height=900"}));
    ASSERT_NE(stepUntilState<Caching>(h), nullptr);
    EXPECT_EQ(h.window().width(), 1600);
    EXPECT_EQ(h.window().height(), 900);
    // 1600 / 1280 and 900 / 720 are both 1.25, so the game fills the window exactly. Its own size
    // stays 1280 by 720 and only the zoom changes.
    EXPECT_DOUBLE_EQ(Main::current()->zoom, 1.25);
    EXPECT_EQ(FlxG::width, 1280);
    EXPECT_EQ(FlxG::height, 720);
}

TEST(ShellStartup, FullscreenOptionDispatchesFullScreenAfterResize) {
    // The second row pins down the reading of the option: "yes" is not "true", so the window stays
    // as it is and no fullscreen event comes.
    for (const auto& [value, expected] : std::vector<std::pair<std::string, bool>>{{"true", true}, {"yes", false}}) {
        TestHarness h(programOptions({"--window-fullscreen=" + value}));
        std::vector<std::string> events;
        // The listeners are added before the first step, so that the events sent during start-up
        // are caught as well.
        const auto stage = Lib::current()->stage();
        stage->addEventListener<DisplayEvent>(DisplayEvent::RESIZE, [&](const DisplayEvent&) { events.push_back("resize"); });
        stage->addEventListener<DisplayEvent>(DisplayEvent::FULLSCREEN, [&](const DisplayEvent&) { events.push_back("fullScreen"); });
        ASSERT_NE(stepUntilState<Caching>(h), nullptr);
        EXPECT_EQ(h.window().fullscreen(), expected) << value;
        ASSERT_FALSE(events.empty()) << value;
        EXPECT_EQ(std::count(events.begin(), events.end(), "fullScreen"), expected ? 1 : 0) << value;
        // The start-up announces the size first; going fullscreen may add a resize of its own before it.
        EXPECT_EQ(events.back(), expected ? "fullScreen" : "resize") << value;
        // The event just before the last one, as in resize, resize, fullScreen: the new size is
        // announced before the mode.
        if (expected) { EXPECT_EQ(events[events.size() - 2], "resize") << value; }
    }
}

TEST(ShellStartup, AMissingManifestKeepsTheGameOnThePreloaderAndNamesTheFile) {
    const std::string root = TestPaths::freshTempDir("no-week3");
    fs::create_directory_symlink(fs::path(TestPaths::assetRoot()) / "assets", fs::path(root) / "assets");
    // A real copy, unlike the linked assets above, because one manifest is deleted next: through a
    // link that would delete it from the shared asset tree. Without options fs::copy takes only
    // the files directly in the folder.
    fs::copy(fs::path(TestPaths::assetRoot()) / "manifest", fs::path(root) / "manifest");
    fs::remove(fs::path(root) / "manifest" / "week3.json");

    TestHarness h(programOptions({}, root));
    // A fixed number of frames, as no screen is expected that stepUntilState could wait for.
    h.steps(20);
    EXPECT_EQ(Lib::current()->numChildren(), 0) << "the root game object must not start";
    EXPECT_EQ(h.state(), nullptr);
    EXPECT_TRUE(h.traced("manifest/week3.json"));
}

TEST(ShellStartup, AnExceptionInAScreenShowsErrorAndEndsWithMinusOne) {
    // Throws from its first update, which stands for any error escaping a screen while the program
    // runs.
    struct Failing : MusicBeatState {
        void update(double) override { throw std::runtime_error("chart section missing"); }
    };
    TestHarness h(programOptions());
    ASSERT_NE(stepUntilState<TitleState>(h), nullptr);
    FlxTransitionableState::skipNextTransOut = true;  // the title leaves without its fade
    FlxG::switchState(std::make_shared<Failing>());
    // switchState only files a request. The steps carry it out, run the failing update and let the
    // program end.
    h.steps(3);
    EXPECT_TRUE(h.ended());
    EXPECT_EQ(h.exitCode(), -1);
    // Asserted because back() on an empty list is undefined.
    ASSERT_FALSE(h.alerts().empty());
    EXPECT_EQ(h.alerts().back().title, "Error");
    // The alert carries the exception's own what() text unchanged.
    EXPECT_EQ(h.alerts().back().message, "chart section missing");
}

TEST(ShellStartup, RainbowCounterWalksTheTableEverySeventhFrame) {
    TestHarness h(programOptions());
    ASSERT_NE(stepUntilState<TitleState>(h), nullptr);
    FlxG::save.data["fpsRain"] = true;
    // The position in the colour table is static and would otherwise go on from where the earlier
    // screens left it.
    MusicBeatState::currentColor = 0;
    // A new screen, so that the frames are counted from its first update and not from those the
    // first title has already run.
    auto screen = std::make_shared<TitleState>();
    FlxTransitionableState::skipNextTransOut = true;  // the title leaves without its fade
    FlxG::switchState(screen);
    const double updateS = 1.0 / 120;  // one update step per frame at the game's update rate
    h.step(updateS);  // carries out the switch; the screen's first update is its first frame
    ASSERT_EQ(h.state(), screen);
    const auto counter = Main::current()->fpsCounter;
    // The step that switched was frame 1, and six more make 7: the first colour is shown and the
    // position moves to 1. Seven further frames reach 14, which shows the second colour and leaves
    // the position at 2.
    h.steps(6, updateS);  // frame 7
    EXPECT_EQ(counter->textColor() & 0xFFFFFF, 0x9400D3);
    h.steps(7, updateS);  // frame 14
    EXPECT_EQ(counter->textColor() & 0xFFFFFF, 0x4B0082);
    EXPECT_EQ(MusicBeatState::currentColor, 2);
}

TEST(ShellStartup, CounterShownFromTheStartWhenSavedAndDrivenByTheRootObject) {
    TestHarness h(programOptions());
    writeSlot(h, R"({"fps":true})");
    ASSERT_NE(stepUntilState<Caching>(h), nullptr);
    const auto main = Main::current();
    const auto counter = main->fpsCounter;
    EXPECT_TRUE(counter->visible);

    h.steps(60);
    EXPECT_GT(main->getFPS(), 0);
    // The rate is cut to a whole number, not rounded: 59.9 reads "FPS: 59".
    EXPECT_EQ(counter->text(), "FPS: " + std::to_string(static_cast<int>(main->getFPS())));

    main->toggleFPS(false);
    EXPECT_FALSE(counter->visible);
    main->changeFPSColor(0xFF0000);  // hidden or shown alike
    EXPECT_EQ(counter->textColor() & 0xFFFFFF, 0xFF0000);

    // The cap and the update rate are separate values: lowering the cap to 60 must leave the 120
    // updates per second alone, or the game logic would run in coarser steps.
    Main::setFPSCap(60);
    EXPECT_EQ(Main::getFPSCap(), 60);
    EXPECT_EQ(FlxG::updateFramerate, 120) << "the game object keeps its own update rate";
}

TEST(ShellStartup, TitleTakesTheStoredResults) {
    TestHarness h(programOptions());
    writeSlot(h, R"({"songScores":{"asteroids-hard":1234},"songCombos":{"asteroids-hard":"GFC"}})");
    ASSERT_NE(stepUntilState<TitleState>(h), nullptr);
    // Difficulty 2 is looked up under the song's name with "-hard" added, so ("asteroids", 2)
    // finds the slot's "asteroids-hard" entry. Scores and combos are stored in separate maps under
    // the same key.
    EXPECT_EQ(Highscore::getScore("asteroids", 2), 1234);
    EXPECT_EQ(Highscore::getCombo("asteroids", 2), "GFC");
}

TEST(ShellStartup, CachingProgressShowsTheShareLoadedAndHoldsItsLastValues) {
    TestHarness h(programOptions());
    ASSERT_NE(stepUntilState<TitleState>(h), nullptr);
    // Screens that are not current: the counts are set by hand, no worker runs.
    auto makeScreen = [](int toBeDone) {
        auto screen = std::make_shared<Caching>();
        // These screens are never switched to, so the text and the logo that update changes are
        // supplied here. Both start at alpha 0, which makes any change by update visible.
        screen->text = std::make_shared<FlxText>(0, 0, 0, "Loading...");
        screen->text->setAlpha(0);
        screen->veskLogo = std::make_shared<FlxSprite>();
        screen->veskLogo->setAlpha(0);
        screen->toBeDone = toBeDone;
        return screen;
    };
    struct Case {
        int done;
        double alpha;
        std::string text;
    };
    const auto three = makeScreen(3);
    // The rows run in order on one screen, so the third checks what the second left behind. The
    // shares are rounded to four places: 2/3 becomes 0.6667, and within the tolerance of 1e-9 an
    // unrounded 0.666666... would fail.
    for (const Case& c : std::vector<Case>{{1, 0.3333, "Loading... (1/3)"},
                                           {2, 0.6667, "Loading... (2/3)"},
                                           {3, 0.6667, "Loading... (2/3)"}}) {  // all done: the last values stay
        three->done = c.done;
        three->update(1.0 / 120);
        EXPECT_NEAR(three->veskLogo->alpha, c.alpha, 1e-9) << c.done;
        EXPECT_NEAR(three->text->alpha, c.alpha, 1e-9) << c.done;
        EXPECT_EQ(three->text->text(), c.text) << c.done;
    }
    // Nothing to load: 0 of 0 has no share to work out, so the starting text and alpha must stay.
    const auto none = makeScreen(0);
    none->update(1.0 / 120);
    EXPECT_EQ(none->veskLogo->alpha, 0);
    EXPECT_EQ(none->text->text(), "Loading...");
}

TEST(ShellStartup, WithNoSongsFolderNothingLoadsAndTheTitleFollowsAtOnce) {
    // The asset tree without assets/songs: a folder that cannot be listed counts as empty.
    const std::string root = TestPaths::freshTempDir("no-songs");
    fs::copy(fs::path(TestPaths::assetRoot()) / "manifest", fs::path(root) / "manifest");
    // A real folder here, not a link to the whole tree as in the manifest test, so that its
    // entries can be linked one by one with the songs left out.
    fs::create_directory(fs::path(root) / "assets");
    for (const auto& entry : fs::directory_iterator(fs::path(TestPaths::assetRoot()) / "assets"))
        if (entry.path().filename() != "songs")
            fs::create_directory_symlink(entry.path(), fs::path(root) / "assets" / entry.path().filename());

    TestHarness h(programOptions({}, root));
    // The caching screen may not outlive its first frame, so it is judged by what it traced.
    ASSERT_NE(stepUntilState<TitleState>(h), nullptr);
    EXPECT_TRUE(h.traced("LOADING: 0 OBJECTS."));
    EXPECT_TRUE(h.traced("Finished caching..."));
    // Not one folder may be reported as cached, while the completion line above still has to
    // appear, since it goes with the move to the title.
    EXPECT_FALSE(h.traced("cached "));
}

// A few workers, a core left to the main thread, never more than there are files to decode.
TEST(ShellStartup, CachingWorkersAreAFewLeavingACoreToTheMainThread) {
    struct Case {
        unsigned cores;
        std::size_t jobs;
        int workers;
    };
    // The rows fit one worker fewer than the cores, at most 4, at most one per job and at least 1:
    // 3 cores give 2, 16 cores give 4, and 16 cores with 3 jobs give 3. A core count of 0, which
    // the standard library reports when it cannot tell, needs care: the number is unsigned, and 0
    // - 1 would wrap to a huge value and end at 4 workers instead of 1.
    for (const Case& c : {Case{0, 14, 1}, Case{1, 14, 1}, Case{2, 14, 1}, Case{3, 14, 2}, Case{5, 14, 4},
                          Case{16, 14, 4}, Case{16, 3, 3}, Case{16, 0, 1}})
        EXPECT_EQ(Caching::workerCount(c.cores, c.jobs), c.workers) << c.cores << " cores, " << c.jobs << " jobs";
}
