// The pause menu over a song: its lines and rows, moving the selection, the offset steps renaming
// the song's offset marker or writing its first (and what a failed rename leaves), and resume,
// restart and exit.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/EngineCounts.h"
#include "headless/scenes/OverlayFixture.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxKey.h"
#include "input/InputSystem.h"
#include "media/GlobalVideo.h"
#include "menus/Alphabet.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "modchart/ModchartState.h"
#include "render/FlxCamera.h"
#include "scenes/PauseSubState.h"
#include "shell/Main.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "support/PlaySession.h"
#include "text/FlxText.h"

namespace fs = std::filesystem;

namespace {
// Runs the pause overlay over a real PlayState and checks what the player would see, what the song
// does, and which files change on disk. SetUp replaces the fixture's plain screen with a song,
// openPause pauses it through the keyboard and stores the overlay, and the tests then press keys
// and read the result through rows(), selected() and marker(). Marker paths are relative, so they
// resolve inside the temporary working folder that the base SetUp enters. Much of the set-up is
// static PlayState data, so a value has to be set before the screen or overlay that reads it is
// built.
struct PauseMenu : OverlayFixture {
    std::shared_ptr<PauseSubState> pause;

    void SetUp() override {
        OverlayFixture::SetUp();
        // Must follow the base SetUp, which creates the harness and resets the statics; startSong
        // then overwrites the SONG set there.
        startSong();
    }
    // A new song screen playing a chart of Tutorial (by default three notes in its first seconds).
    void startSong(std::vector<PlaySession::FixtureNote> notes = {{1000, 0}, {1500, 1}, {2000, 2}},
                   bool withVoices = false) {
        PlayState::SONG = PlaySession::chart({{true, std::move(notes)}}, 120, 1, "Tutorial", withVoices);
        songScreen = std::make_shared<PlayState>();
        FlxG::switchState(songScreen);
        h->step();
    }
    // The cast is unchecked, so it holds only while songScreen is a PlayState. startSong keeps
    // that true; freshSongScreen, inherited from the fixture, would put a plain FlxState there.
    std::shared_ptr<PlayState> song() const { return std::static_pointer_cast<PlayState>(songScreen); }
    // Paused with the pause key (the seeded random number does not pick the rare screen).
    void openPause() {
        h->seed(12345);
        press(FlxKey::ENTER);  // also an accept key: it must not resume at once
        pause = std::dynamic_pointer_cast<PauseSubState>(song()->subState());
        ASSERT_TRUE(pause);
    }
    // Reads the texts of the row objects on screen, skipping empty group slots, whereas selected()
    // reads the menuItems list. Comparing rows() with a menu constant therefore shows that the
    // rows themselves were rebuilt.
    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        for (const auto& row : pause->grpMenuShit->members)
            if (row) texts.push_back(row->text);
        return texts;
    }
    std::string selected() const { return pause->menuItems[std::size_t(pause->curSelected)]; }
    // Whole offsets are written without decimals: marker(3) is "assets/data/tutorial/3.offset".
    // The folder is fixed, so this fits only a song named "Tutorial" that is not a StepMania song.
    static std::string marker(double offset) { return "assets/data/tutorial/" + Dyn::formatFloat(offset) + ".offset"; }
    // Sounds are told apart by length alone. Exact comparison of the doubles works because both
    // lengths come from the same asset; another listed sound of equal length would be counted too.
    static int listedScrollSounds() {
        const double length = Assets::getSound(Paths::sound("scrollMenu"))->length();
        int n = 0;
        for (const auto& sound : FlxG::sound.list.members()) n += sound->length() == length;
        return n;
    }
};
}  // namespace

TEST_F(PauseMenu, OpensWithItsLinesAndTheFirstRowSelected) {
    PlayState::storyDifficulty = 2;
    PlayState::songOffset = -3;
    openPause();
    EXPECT_EQ(listedScrollSounds(), 1);
    EXPECT_EQ(rows(), PauseSubState::fullMenu);
    EXPECT_EQ(pause->curSelected, 0);
    EXPECT_EQ(pause->grpMenuShit->members[0]->alpha, 1);
    EXPECT_EQ(pause->grpMenuShit->members[1]->alpha, 0.6);
    EXPECT_EQ(pause->perSongOffset->text(),
              "Additive Offset (Left, Right): -3 - Description - Adds value to global offset, per song.");
    EXPECT_EQ(pause->perSongOffset->x, 5);
    EXPECT_EQ(pause->perSongOffset->y, 702);
    EXPECT_TRUE(pause->pauseMusic->playing());
    EXPECT_LT(pause->pauseMusic->volume, 0.001);

    h->steps(60);  // the lines' fades have ended
    // Indices 1 and 2 follow the order of the overlay's members, so putting another member ahead
    // of these lines means changing them here.
    auto song = std::dynamic_pointer_cast<FlxText>(pause->members[1]);
    auto difficulty = std::dynamic_pointer_cast<FlxText>(pause->members[2]);
    ASSERT_TRUE(song && difficulty);
    EXPECT_EQ(song->text(), "Tutorial");
    EXPECT_EQ(difficulty->text(), "HARD");
    EXPECT_EQ(song->y, 20);
    EXPECT_EQ(difficulty->y, 52);
    EXPECT_EQ(song->alpha, 1);
    // Both lines are right-aligned: the left edge varies with the text's width, so the sum is what
    // stays fixed.
    EXPECT_EQ(song->x + song->width, 1260);
    EXPECT_EQ(difficulty->x + difficulty->width, 1260);
    EXPECT_NEAR(pause->pauseMusic->volume, 0.01, 0.001);  // 0.01 per second
}

TEST_F(PauseMenu, UpAndDownWrapAndUpWithRightInOneFrameOnlyMoves) {
    // With this marker in place an offset step would succeed and rename it to 1.offset. That it is
    // still there at the end shows that RIGHT was ignored in the frame where UP moved the
    // selection.
    writeFile(marker(0), "");
    openPause();
    press(FlxKey::UP);
    EXPECT_EQ(selected(), "Exit to menu");
    press(FlxKey::DOWN);
    EXPECT_EQ(selected(), "Resume");
    press({FlxKey::UP, FlxKey::RIGHT});
    EXPECT_EQ(selected(), "Exit to menu");
    EXPECT_TRUE(fs::exists(marker(0)));
    EXPECT_EQ(PlayState::songOffset, 0);
}

TEST_F(PauseMenu, ThreeStepsRenameTheMarkerEachTimeAndRebuildTheRowsOnce) {
    writeFile(marker(0), "");
    openPause();
    press(FlxKey::RIGHT);
    EXPECT_TRUE(fs::exists(marker(1)));
    EXPECT_FALSE(fs::exists(marker(0)));
    EXPECT_EQ(rows(), PauseSubState::menuAfterOffset);
    // Copies the row pointers, so the later comparison is by identity: rebuilt rows would differ
    // even with equal texts. Holding the copies also keeps the old rows alive, so no new row can
    // reuse one of their addresses.
    const auto rebuilt = pause->grpMenuShit->members;
    press(FlxKey::RIGHT);
    press(FlxKey::RIGHT);
    EXPECT_TRUE(fs::exists(marker(3)));
    // Looks at the folder's first entry. Directory order is unspecified, but renaming leaves one
    // marker, whereas writing a new file at each step would leave 1.offset and 2.offset beside it.
    EXPECT_EQ(fs::directory_iterator("assets/data/tutorial")->path().filename(), "3.offset");
    EXPECT_EQ(PlayState::songOffset, 3);
    EXPECT_EQ(pause->perSongOffset->text(), PauseSubState::offsetLine(3));
    EXPECT_EQ(pause->grpMenuShit->members, rebuilt) << "rebuilt at the first step only";
    press(FlxKey::LEFT);
    EXPECT_TRUE(fs::exists(marker(2)));
    EXPECT_EQ(PlayState::songOffset, 2);
}

TEST_F(PauseMenu, TheRebuildKeepsTheSelectedIndex) {
    struct Case {
        int index;
        const char* after;
    };
    // Losing "Resume" shifts the rows up by one. Index 1 was "Restart Song" and is now "Exit to
    // menu"; index 2 no longer exists in the shorter list, and the selection ends on its first
    // row, "Restart Song".
    for (const Case& c : {Case{1, "Exit to menu"}, Case{2, "Restart Song"}}) {
        SCOPED_TRACE(c.index);
        // The pass before left the offset at 1, while the marker written below is 0.offset; the
        // step renames the file named after the current offset.
        PlayState::songOffset = 0;
        fs::remove_all("assets/data/tutorial");
        writeFile(marker(0), "");
        openPause();
        for (int i = 0; i < c.index; ++i) press(FlxKey::DOWN);
        press(FlxKey::RIGHT);
        EXPECT_EQ(selected(), c.after);
        EXPECT_EQ(pause->grpMenuShit->members[std::size_t(pause->curSelected)]->alpha, 1);
        // The overlay has to be gone before the next pass, or the ENTER in openPause would choose
        // a row instead of pausing the song.
        songScreen->closeSubState();
        h->step();
    }
}

TEST_F(PauseMenu, ASongWithoutAMarkerGetsItsFirstAtTheFirstStep) {
    fs::remove_all("assets/data/tutorial");
    writeFile("assets/data/tutorial/abc.offset", "");  // no number: the song has no marker
    openPause();
    press(FlxKey::RIGHT);
    EXPECT_TRUE(fs::exists(marker(1)));
    EXPECT_TRUE(fs::exists("assets/data/tutorial/abc.offset"));
    EXPECT_EQ(PlayState::songOffset, 1);
    EXPECT_EQ(pause->perSongOffset->text(), PauseSubState::offsetLine(1));
    EXPECT_EQ(rows(), PauseSubState::menuAfterOffset);
    press(FlxKey::RIGHT);
    EXPECT_TRUE(fs::exists(marker(2)));
    EXPECT_FALSE(fs::exists(marker(1))) << "later steps rename the marker written";
}

TEST_F(PauseMenu, AFailedRenameKeepsTheOffsetAndSaysSo) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<std::string> untouched;  // files that must stay as they were
    };
    // Each case blocks the step from 0 to 1 differently: no folder at all; a numbered marker that
    // is not 0.offset, so the song does not count as having none; a 1.offset already in the way;
    // and a song name whose path climbs out of assets/data to "outside", where a 0.offset is
    // waiting to be renamed.
    const Case cases[] = {
        {"no song folder", [] {}, {}},
        {"another marker stands",
         [] { writeFile("assets/data/tutorial/5.offset", ""); },
         {"assets/data/tutorial/5.offset"}},
        {"target present", [] { writeFile(marker(0), "old"), writeFile(marker(1), "new"); }, {marker(0), marker(1)}},
        {"song name leaving the data folder",
         [] {
             PlayState::SONG["song"] = "../../outside";
             writeFile("outside/0.offset", "");
         },
         {"outside/0.offset"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetStatics();
        // The order matters: deleting the folder clears the last case's files, startSong sets SONG
        // anew, and only then may arrange write its files or change the song's name. Run earlier,
        // its work would be undone.
        fs::remove_all("assets/data");
        startSong();
        c.arrange();
        openPause();
        h->clearTraces();
        press(FlxKey::RIGHT);
        EXPECT_EQ(PlayState::songOffset, 0);
        EXPECT_EQ(pause->perSongOffset->text(), PauseSubState::renameFailedText);
        EXPECT_EQ(rows(), PauseSubState::fullMenu) << "Resume stays: the song is unchanged";
        for (const auto& file : c.untouched) EXPECT_TRUE(fs::exists(file)) << file;
        EXPECT_FALSE(fs::exists("outside/1.offset"));
        // The trace is expected to name the old and the new marker path. marker() builds paths in
        // the tutorial folder, so it cannot describe the case with the other song name.
        if (std::string(c.what) != "song name leaving the data folder") {
            EXPECT_TRUE(h->traced(marker(0)) && h->traced(marker(1)));
        }
    }
    // The next step that works shows the offset again.
    writeFile(marker(0), "");
    // The last case's overlay is still open and showing the failure. Restoring the name is enough
    // because the song is looked up at the step, and the offset is still 0, so 0.offset becomes
    // 1.offset.
    PlayState::SONG["song"] = "Tutorial";
    press(FlxKey::RIGHT);
    EXPECT_EQ(pause->perSongOffset->text(), PauseSubState::offsetLine(1));
}

TEST_F(PauseMenu, AStepManiaSongsMarkerLivesInItsOwnFolder) {
    PlayState::isSM = true;
    PlayState::pathToSm = "assets/sm/some-song";
    writeFile("assets/sm/some-song/12.5.offset", "");
    // The offset has to match the marker's name for the rename to find it: 12.5 - 1 = 11.5, with
    // the fraction kept in the file name.
    PlayState::songOffset = 12.5;
    openPause();
    press(FlxKey::LEFT);
    EXPECT_TRUE(fs::exists("assets/sm/some-song/11.5.offset"));
    EXPECT_EQ(PlayState::songOffset, 11.5);
}

TEST_F(PauseMenu, ABackgroundVideoTakesResumeAwayAndIsPaused) {
    auto video = std::make_shared<WebmHandler>();
    video->played = true;
    GlobalVideo::setWebm(video);
    PlayState::webmHandler = video;
    const auto play = song();
    play->useVideo = true;
    play->videoSprite = std::make_shared<FlxSprite>();
    play->add(play->videoSprite);
    openPause();
    EXPECT_EQ(rows(), PauseSubState::menuAfterOffset);
    EXPECT_TRUE(video->paused);
    // Keeps its own pointer to the sprite, so the search through the members below does not depend
    // on what the restart does to play->videoSprite.
    const auto sprite = play->videoSprite;
    press(FlxKey::ENTER);  // "Restart Song"
    EXPECT_FALSE(GlobalVideo::get()) << "the player is let go";
    EXPECT_TRUE(play->removedVideo);
    EXPECT_EQ(std::count(play->members.begin(), play->members.end(), sprite), 0);
}

TEST_F(PauseMenu, TheSongStandsStillWhilePausedAndResumesWithItsVocalsRealigned) {
    // Replaces the song from SetUp, which has no voices. The only note is at 60 s, far beyond the
    // few seconds played here.
    startSong({{60000, 0}}, true);
    const auto play = song();
    play->camGame->visible = play->camHUD->visible = false;  // nothing to look at: frames cost their updates
    h->steps(50, 0.1);  // countdown over, three seconds into the song
    ASSERT_TRUE(FlxG::sound.music->playing() && play->vocals->playing());
    openPause();
    EXPECT_FALSE(FlxG::sound.music->playing());
    EXPECT_FALSE(play->vocals->playing());
    EXPECT_TRUE(pause->pauseMusic->playing());
    const double pausedAt = FlxG::sound.music->time();
    // 300 ms is far outside the 5 ms allowed after resuming, so that check passes only if the
    // vocals are set back to the music's time.
    play->vocals->setTime(play->vocals->time() + 300);  // the vocals drifted away while paused
    h->steps(60);
    EXPECT_EQ(FlxG::sound.music->time(), pausedAt);

    press(FlxKey::ENTER);  // "Resume"
    ASSERT_TRUE(h->overlays().empty());
    EXPECT_TRUE(FlxG::sound.music->playing() && play->vocals->playing());
    EXPECT_NEAR(play->vocals->time(), FlxG::sound.music->time(), 5);
    EXPECT_NEAR(Conductor::songPosition, FlxG::sound.music->time(), 20);
    EXPECT_NEAR(FlxG::sound.music->time(), pausedAt + 1000.0 / 60, 20) << "the song goes on from where it stood";
}

TEST_F(PauseMenu, ResumeClosesAndRestartBuildsANewSongScreen) {
    openPause();
    press(FlxKey::ENTER);
    EXPECT_TRUE(h->overlays().empty());
    EXPECT_EQ(h->state(), songScreen);
    EXPECT_FALSE(pause->pauseMusic->playing()) << "destroyed with the overlay";

    PlayState::startTime = 3000;
    openPause();
    // In one frame the selection goes from 0 to 1 and the accept then acts on "Restart Song".
    // Handled the other way round, the accept would resume the song.
    press({FlxKey::DOWN, FlxKey::ENTER});  // the step comes first
    const auto next = h->stateAs<PlayState>();
    ASSERT_TRUE(next);
    EXPECT_NE(next, songScreen);
    EXPECT_EQ(PlayState::startTime, 0);
}

TEST_F(PauseMenu, ExitLeavesForTheSongsMenuAndResetsAReplaysSettings) {
    struct Case {
        bool story, replay;
        double cap, capAfter;
    };
    for (const Case& c : {Case{false, true, 300, 290}, Case{true, false, 290, 290}}) {
        SCOPED_TRACE(c.story);
        resetStatics();
        PlayState::isStoryMode = c.story;
        PlayState::loadRep = c.replay;
        FlxG::save.data["botplay"] = true;
        FlxG::save.data["downscroll"] = true;
        FlxG::save.data["scrollSpeed"] = 2.5;
        FlxG::save.data["fpsCap"] = c.cap;
        Main::setFPSCap(c.cap);
        startSong();
        // Set after startSong, so that building the new song screen cannot replace it before the
        // exit has to close it.
        PlayState::luaModchart = std::make_shared<ModchartState>();  // a host (without a script) to close
        openPause();
        press(FlxKey::UP);
        // Stops after the frame in which the exit is chosen, so the cap is read before the switch
        // to the menu is carried out; the step after it completes the switch.
        pressDown(FlxKey::ENTER);
        EXPECT_EQ(Main::getFPSCap(), c.capAfter);
        h->step();
        EXPECT_TRUE(c.story ? bool(h->stateAs<StoryMenuState>()) : bool(h->stateAs<FreeplayState>()));
        EXPECT_FALSE(PlayState::loadRep);
        EXPECT_EQ(PlayState::luaModchart, nullptr);
        EXPECT_EQ(FlxG::save.data["botplay"], !c.replay);
        EXPECT_EQ(FlxG::save.data["downscroll"], !c.replay);
        EXPECT_EQ(FlxG::save.data["scrollSpeed"], c.replay ? 1 : 2.5);
    }
}

TEST_F(PauseMenu, TheDpadCountsOnlyInGamepadMode) {
    // With the directions bound to other buttons, the d-pad reaches the menu only through its own check.
    for (const char* field : {"gpupBind", "gpdownBind", "gpleftBind", "gprightBind"}) FlxG::save.data[field] = "Y";
    PlayerSettings::player1->controls->loadKeyBinds();
    const int pad = InputSystem::connectVirtualGamepad();
    for (const bool gamepadMode : {false, true}) {
        SCOPED_TRACE(gamepadMode);
        KeyBinds::gamepad = gamepadMode;
        openPause();
        // Held for one frame and then released, so the press counts once, moving from row 0 to row
        // 1, and the next pass starts with the button up.
        InputSystem::injectGamepadButton(pad, FlxGamepadInputID::DPAD_DOWN, true);
        h->step();
        InputSystem::injectGamepadButton(pad, FlxGamepadInputID::DPAD_DOWN, false);
        h->step();
        EXPECT_EQ(selected(), gamepadMode ? "Restart Song" : "Resume");
        songScreen->closeSubState();
        h->step();
    }
    InputSystem::disconnectVirtualGamepad(pad);
}

TEST_F(PauseMenu, FiftyPausesAndResumesLeaveTheEnginesCountsLevel) {
    // A song past its countdown whose only note is far off: between the pauses the song itself
    // makes and drops nothing.
    startSong({{60000, 0}});
    song()->camGame->visible = song()->camHUD->visible = false;  // nothing to look at: frames cost their updates
    h->steps(40, 0.1);
    // Resumed before the lines have faded in: what they leave behind must go too.
    auto cycle = [&] {
        openPause();
        h->steps(3);
        // Down and up again return to "Resume", so the ENTER below closes the overlay, and each
        // cycle also exercises the selection's movement.
        press(FlxKey::DOWN);
        press(FlxKey::UP);
        press(FlxKey::ENTER);
        h->steps(2);
    };
    for (int i = 0; i < 6; ++i) cycle();  // as many fades still running as in any later cycle
    // The fixture's pause pointer still holds the last closed overlay here and again at the final
    // count, so that one overlay cancels out of the comparison.
    const EngineCounts before = EngineCounts::now();
    for (int i = 0; i < 50; ++i) cycle();
    EXPECT_EQ(EngineCounts::now(), before) << EngineCounts::now().toString() << " vs " << before.toString();
}
