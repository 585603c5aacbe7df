// The rare pause screen: opens with replay selected, left and right toggle, replay plays the same
// chart again, cancel leaves for the main menu with the song's statics reset.
#include <gtest/gtest.h>

#include "animation/FlxFrame.h"
#include "display/FlxSprite.h"
#include "headless/scenes/OverlayFixture.h"
#include "input/FlxKey.h"
#include "menus/MainMenuState.h"
#include "modchart/ModchartState.h"
#include "scenes/AltPauseState.h"
#include "shell/Main.h"
#include "sound/FlxSoundFrontEnd.h"

namespace {
// Opens the pause screen on top of the shared overlay setup, then drives it by key presses and
// reads the result from the screen, the current state and PlayState's statics. SetUp must run the
// base first, as the harness `h` and the song come from there. The button checks go by frame
// names, since the selection is shown by swapping frames.
struct AltPause : OverlayFixture {
    std::shared_ptr<AltPauseState> screen;
    void SetUp() override {
        OverlayFixture::SetUp();
        // Music is started before the switch, so finding it not playing afterwards shows that the
        // screen silenced it.
        FlxG::sound.playMusic(Paths::music("breakfast"));
        screen = std::make_shared<AltPauseState>();
        FlxG::switchState(screen);
        h->step();
    }
    static std::string shown(const FlxSprite& button) { return button.frame() ? button.frame()->name : ""; }
};
}  // namespace

TEST_F(AltPause, OpensWithReplaySelectedAndLeftOrRightToggles) {
    ASSERT_EQ(h->state(), screen);
    EXPECT_FALSE(FlxG::sound.music->playing());
    EXPECT_TRUE(screen->replaySelect);
    EXPECT_EQ(shown(*screen->replayButton), "yellowreplay0000");
    EXPECT_EQ(shown(*screen->cancelButton), "bluecancel0000");
    EXPECT_EQ(screen->replayButton->x, 1280 * 0.28);
    EXPECT_EQ(screen->cancelButton->y, 720 * 0.7);

    press(FlxKey::LEFT);
    EXPECT_FALSE(screen->replaySelect);
    EXPECT_EQ(shown(*screen->replayButton), "bluereplay0000");
    EXPECT_EQ(shown(*screen->cancelButton), "cancelyellow0000");
    press(FlxKey::LEFT);
    EXPECT_TRUE(screen->replaySelect);
    press({FlxKey::LEFT, FlxKey::RIGHT});  // one toggle for both
    EXPECT_FALSE(screen->replaySelect);
    h->steps(30);
    EXPECT_EQ(shown(*screen->cancelButton), "cancelyellow0000") << "the buttons never play on";

    press(FlxKey::ESCAPE);
    press(FlxKey::BACKSPACE);
    EXPECT_EQ(h->state(), screen) << "back and pause do nothing here";
}

TEST_F(AltPause, ReplayPlaysTheSameChartAgainLeavingTheStaticsAlone) {
    PlayState::loadRep = true;
    // A non-zero start time and a set replay flag make a reset visible; with default values the
    // checks below would pass either way.
    PlayState::startTime = 4000;
    press(FlxKey::ENTER);
    EXPECT_TRUE(h->stateAs<PlayState>());
    EXPECT_TRUE(PlayState::loadRep);
    EXPECT_EQ(PlayState::startTime, 4000);
    EXPECT_EQ(PlayState::SONG["song"], "Tutorial");
}

TEST_F(AltPause, CancelLeavesForTheMainMenuWithoutTheWatchedReplay) {
    PlayState::loadRep = true;
    PlayState::startTime = 4000;
    PlayState::luaModchart = std::make_shared<ModchartState>();  // a host (without a script) to close
    // These saved values all differ from what is expected after leaving, so each check proves a
    // write.
    FlxG::save.data["botplay"] = true;
    FlxG::save.data["downscroll"] = true;
    FlxG::save.data["scrollSpeed"] = 2.5;
    FlxG::save.data["fpsCap"] = 300;
    press(FlxKey::RIGHT);
    // The frame cap is read between the key going down and the step that brings up the main menu.
    // The saved 300 comes out as 290.
    pressDown(FlxKey::ENTER);
    EXPECT_EQ(Main::getFPSCap(), 290);
    h->step();
    EXPECT_TRUE(h->stateAs<MainMenuState>());
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_EQ(PlayState::startTime, 0);
    EXPECT_EQ(PlayState::luaModchart, nullptr);
    EXPECT_EQ(FlxG::save.data["botplay"], false);
    EXPECT_EQ(FlxG::save.data["downscroll"], false);
    EXPECT_EQ(FlxG::save.data["scrollSpeed"], 1);
}
