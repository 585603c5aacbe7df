// The story cutscenes opened directly: their timelines at their times on the manual clock, the skip
// under and after the fades, the single hand-over to the gameplay screen, and the transformation
// cutscene entered the way the gameplay screen opens it (no fades around it, its camera gone after).
#include <algorithm>
#include <functional>
#include <vector>

#include "animation/FlxAnimation.h"
#include "core/Transition.h"
#include "display/BitmapData.h"
#include "display/FlxSprite.h"
#include "headless/scenes/SceneFixture.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "scenes/Cutscene1SubState.h"
#include "scenes/Cutscene2SubState.h"
#include "scenes/Cutscene3SubState.h"
#include "shell/LoadingState.h"
#include "text/FlxText.h"

namespace {

// Names the shared library outright, so the path does not depend on the current level, which
// changes when a cutscene hands over.
std::string sound(const std::string& key) { return Paths::sound(key, "shared"); }

// A row of a timeline: what has happened by `atS`: true one update after; for an event (not a state
// that also held before), false one update before.
struct Row {
    double atS;
    const char* what;
    std::function<bool()> happened;
    // Set to false for a row whose condition may already hold one update earlier, such as a shake
    // that is under way or an alpha that has already arrived.
    bool event = true;
};

// Runs the cutscenes on a manual clock. A test opens a screen, moves sceneTime on with stepTo() or
// stepFor(), and asks the screen, the sounds and the current state what has happened. A fade lies
// over the screen as a substate, and a screen that is leaving stays the current state until its
// exit fade ends; leaving() and overlay() tell these phases apart.
struct CutsceneTest : SceneTest {
    // Rows must be in rising time order, because one clock runs through them all. For a row at 2.2
    // s the condition is read at 2.2 s minus one frame and again at 2.2 s plus one frame, which
    // pins the event to within a frame on either side.
    void checkTimeline(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            stepTo(row.atS - frameS);
            if (row.event) { EXPECT_FALSE(row.happened()) << row.what << " before " << row.atS << " s"; }
            stepTo(row.atS + frameS);
            EXPECT_TRUE(row.happened()) << row.what << " at " << row.atS << " s";
        }
    }
    // The sprite the week cutscenes animate (their first member).
    static std::shared_ptr<FlxSprite> sceneOf(FlxState& screen) {
        return std::dynamic_pointer_cast<FlxSprite>(screen.members.front());
    }
    // Looks at whichever screen is current, so it speaks for the cutscene just until the switch;
    // after that, ask for the new state instead.
    bool leaving() const {
        auto screen = std::dynamic_pointer_cast<FlxTransitionableState>(h->state());
        return screen && screen->exiting();
    }
    std::shared_ptr<Transition> overlay() const {
        return std::dynamic_pointer_cast<Transition>(h->state()->subState());
    }
};

}  // namespace

TEST_F(CutsceneTest, WeekOneTimelineRisesTheSpriteAndPlaysItsSoundsOnTime) {
    auto screen = open(std::make_shared<Cutscene1SubState>());
    // The checks read values and not pixels, so the eleven seconds can run undrawn.
    drawing(false);
    auto scene = sceneOf(*screen);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->y, 1500) << "waits below the screen";
    EXPECT_NEAR(scene->x, (FlxG::width - scene->width) / 2, 1);
    // The scaled width is cut to whole pixels, so the same truncation is needed here for an exact
    // comparison.
    EXPECT_EQ(scene->width, static_cast<int>(scene->frameWidth * 1.1));
    EXPECT_EQ(scene->animation.name(), "anim1");
    EXPECT_NEAR(screen->skipHint->alpha, 0.7, 1e-9);
    EXPECT_EQ(screen->skipHint->text(), "Press enter to skip");

    checkTimeline({
        {0.3, "ZarnVoiceline1 (under the entry fade)", [] { return playing(sound("ZarnVoiceline1")); }},
        {1.5, "the hint fades", [&] { return screen->skipHint->alpha < 0.7; }},
        {2.2, "Whoosh", [] { return playing(sound("Whoosh")); }},
        {2.5, "the hint is gone", [&] { return screen->skipHint->alpha == 0; }},
        {3.3, "the sprite rises", [&] { return scene->y < 1500; }},
        {6.3, "its top edge reaches y 0", [&] { return scene->y == 0; }},
        {6.5, "anim2 and ZarnFace", [&] { return scene->animation.name() == "anim2" && playing(sound("ZarnFace")); }},
        {8.5, "anim3", [&] { return scene->animation.name() == "anim3"; }},
        {10.4, "the sprite is gone", [&] { return scene->alpha == 0; }},
        {11.0, "it leaves", [&] { return leaving(); }},
    });
    stepFor(0.8);
    EXPECT_TRUE(h->stateAs<PlayState>()) << "after the 0.7 s exit fade";
    EXPECT_EQ(Paths::currentLevel, "week0");
}

TEST_F(CutsceneTest, WeekTwoTimelineBroodsBeepsAndCutsAway) {
    // The level left behind at the end follows this number: 1 gives "week1", where the week one
    // test ends on "week0".
    PlayState::storyWeek = 1;
    auto screen = open(std::make_shared<Cutscene2SubState>());
    drawing(false);
    auto scene = sceneOf(*screen);
    EXPECT_TRUE(playing(sound("Ambience")));
    EXPECT_NEAR(scene->y, (FlxG::height - scene->height) / 2, 1) << "centred on both axes";
    EXPECT_TRUE(scene->animation.curAnim()->looped);
    // Taken before the first step, to compare with the frame at 0.9 s. The animation loops, so a
    // check for a finished animation could not tell a held one from a running one.
    const int firstFrame = scene->animation.frameIndex();
    stepTo(0.9);
    EXPECT_EQ(scene->animation.frameIndex(), firstFrame) << "it does not animate under the entry fade";

    checkTimeline({
        {1.5, "the hint fades", [&] { return screen->skipHint->alpha < 0.7; }},
        {2.5, "the hint is gone", [&] { return screen->skipHint->alpha == 0; }},
        {3.2, "anim2", [&] { return scene->animation.name() == "anim2"; }},
        {5.1, "BfBeep", [] { return playing(sound("BfBeep")); }},
        {5.8, "anim3 and ZarnSurprised",
         [&] { return scene->animation.name() == "anim3" && playing(sound("ZarnSurprised")); }},
        {7.4, "the sprite is gone and Cutaway plays", [&] { return scene->alpha == 0 && playing(sound("Cutaway")); }},
        {11.0, "it leaves", [&] { return leaving(); }},
    });
    stepFor(0.8);
    EXPECT_TRUE(h->stateAs<PlayState>());
    EXPECT_EQ(Paths::currentLevel, "week1");
}

TEST_F(CutsceneTest, AcceptUnderTheEntryFadeIsIgnoredAndTheFirstPressAfterItLeavesWithTheMusicStopped) {
    FlxG::sound.playMusic(Paths::music("FinalAmbience", "shared"));
    auto screen = open(std::make_shared<Cutscene1SubState>());
    ASSERT_TRUE(overlay());
    // Half a second in, the entry fade is still open, so this press must be lost and not saved up
    // for later.
    stepTo(0.5);
    press();
    EXPECT_FALSE(leaving());
    stepTo(1.2);
    ASSERT_FALSE(overlay()) << "the entry fade is over";
    press();
    EXPECT_TRUE(leaving());
    EXPECT_FALSE(FlxG::sound.music->playing());
    // The exit fade lasts 0.7 s: after 0.6 s the cutscene is still the current state, and after
    // 0.75 s the switch has happened.
    stepFor(0.6);
    EXPECT_EQ(h->state(), screen);
    stepFor(0.15);
    EXPECT_TRUE(h->stateAs<PlayState>());
}

TEST_F(CutsceneTest, ASkipAtSixSecondsStillPlaysTheSoundDueAtSixAndAHalfDuringTheExitFade) {
    auto screen = open(std::make_shared<Cutscene1SubState>());
    auto scene = sceneOf(*screen);
    // Leaving does not cancel the timeline. The exit fade runs from 6.0 to about 6.7 s, so the row
    // due at 6.5 s still falls inside it.
    stepTo(6.0);
    press();
    ASSERT_TRUE(leaving());
    stepTo(6.5 + frameS);
    EXPECT_EQ(h->state(), screen);
    EXPECT_TRUE(playing(sound("ZarnFace")));
    EXPECT_EQ(scene->animation.name(), "anim2");
}

TEST_F(CutsceneTest, RepeatedPressesAndOneJustBeforeTheElevenSecondRowGiveOneGameplayScreen) {
    auto screen = open(std::make_shared<Cutscene2SubState>());
    // The fade that starts here is still running when the 11.0 s row comes due, so the two extra
    // presses and that row all ask to leave a screen that is already leaving.
    stepTo(10.9);
    press();
    press();
    press();
    stepTo(11.7);  // the first press's 0.7 s exit fade
    auto song = h->stateAs<PlayState>();
    ASSERT_TRUE(song);
    // Another switch would put a different PlayState object in place, so comparing pointers after
    // a further second also catches a late one.
    stepFor(1.0);
    EXPECT_EQ(h->state(), song) << "no second switch replaced it";
}

TEST_F(CutsceneTest, AcceptHeldDownFromTheScreenBeforeDoesNotSkip) {
    h->keyDown(FlxKey::ENTER);
    // This step registers the key as already held before the screen opens. The skip needs a new
    // press, which is why the key is released before press() further down.
    h->step(frameS);
    open(std::make_shared<Cutscene1SubState>());
    stepTo(2.0);
    EXPECT_FALSE(leaving());
    h->keyUp(FlxKey::ENTER);
    stepFor(frameS);
    press();
    EXPECT_TRUE(leaving());
}

TEST_F(CutsceneTest, TransformationTimelineWashesShakesAndWhitensOnItsOwnCamera) {
    auto screen = open(std::make_shared<Cutscene3SubState>());
    drawing(false);
    ASSERT_TRUE(screen->camGame);
    // Sprites without cameras of their own draw on the default list, so the whole cutscene lands
    // on camGame; being last in the camera list, it is drawn over the others.
    EXPECT_EQ(FlxCamera::defaultCameras, CameraList{screen->camGame});
    EXPECT_EQ(FlxG::cameras.list.back(), screen->camGame);
    EXPECT_TRUE(playing(sound("Buildup")));
    EXPECT_EQ(screen->transformation->animation.name(), "init");
    EXPECT_EQ(screen->particles->animation.name(), "succ");
    for (const auto& hidden : {screen->tint, screen->darkShape, screen->particles, screen->white})
        EXPECT_EQ(hidden->alpha, 0);
    EXPECT_EQ(screen->tint->width, 3 * FlxG::width);
    EXPECT_EQ(uint32_t(screen->tint->pixels()->getPixel32(0, 0)), 0xFFED2BCDu);

    const auto& cam = screen->camGame;
    // The intensity must match exactly, but the time left may be off by 0.05 s, as the clock moves
    // in whole updates. The first shake is looked at just after it began, so about 0.3 s less two
    // frames should remain. At 9.2 s the different intensity, 0.004 instead of 0.002, separates
    // the new shake from the one ending there.
    const auto shaking = [cam](double intensity, double seconds) {
        return [cam, intensity, seconds] {
            return cam->shakeIntensity() == intensity && std::abs(cam->shakeTimeLeft() - seconds) < 0.05;
        };
    };
    // Accepts a tint at or just below its starting value: for 0.4, above 0.38 and up to 0.4. This
    // proves both the jump and that the fade has only begun. The animation name is part of the
    // condition, so a Static sound still playing from an earlier glitch cannot make the row true
    // too soon.
    const auto glitch = [&](const char* animation, double tint) {
        return [&screen, animation, tint] {
            return screen->transformation->animation.name() == animation && playing(sound("Static")) &&
                   screen->tint->alpha <= tint && screen->tint->alpha > tint - 0.02;
        };
    };
    const auto& tint = screen->tint;
    const auto& dark = screen->darkShape;
    const auto& white = screen->white;
    checkTimeline({
        {1.2, "glitch1: static, tint 0.4 fading", glitch("glitch1", 0.4)},
        {1.2 + 2 * frameS, "short shake", shaking(0.003, 0.3 - 2 * frameS), false},
        {4.0, "glitch2: tint 0.5", glitch("glitch2", 0.5)},
        {7.2, "glitch3: tint 0.6", glitch("glitch3", 0.6)},
        {7.2 + 2 * frameS, "2 s shake", shaking(0.002, 2.0 - 2 * frameS), false},
        {9.2, "a 1 s shake", shaking(0.004, 1.0)},
        {10.2, "dead, ZarnSnaps, full magenta",
         [&] { return screen->transformation->animation.name() == "dead" && playing(sound("ZarnSnaps")) && tint->alpha == 1; }},
        {11.2, "tint fading, dark shape rising", [&] { return tint->alpha < 1 && dark->alpha > 0; }},
        {12.6, "dark shape up", [&] { return tint->alpha == 0 && dark->alpha == 1; }, false},
        {14.0, "gone", [&] { return screen->transformation->animation.name() == "gone"; }},
        {16.0, "scream with particles, white flash",
         [&] {
             // The scream swaps all of this in one update. The flash is already fading when the
             // row is read, hence above 0.9 and not exactly 1.
             return screen->transformation->animation.name() == "scream" && playing(sound("ZarnScream")) &&
                    screen->particles->alpha == 1 && tint->alpha == 1 && dark->alpha == 0 && white->alpha > 0.9;
         }},
        {16.8, "the flash is over", [&] { return white->alpha == 0; }, false},
        {18.0, "white rises", [&] { return white->alpha > 0; }},
        {24.0, "white everywhere, the shake ends", [&] { return white->alpha == 1 && cam->shakeTimeLeft() == 0; },
         false},
        {28.0, "it leaves", [&] { return leaving(); }},
    });
    EXPECT_TRUE(screen->transformation->animation.curAnim()->looped);
}

TEST_F(CutsceneTest, FromTheGameplayScreenTheTransformationHasNoFadesAndSingularityFadesInOnItsOwnCameras) {
    struct Case {
        std::optional<double> skipAtS;  // none: the 28 s row leaves
    };
    // The first case skips almost at once and the second lets the timeline run out, so both ways
    // of leaving are held to the same checks on the screen that follows.
    for (const Case c : {Case{2 * frameS}, Case{std::nullopt}}) {
        // The song screen that ends "Gravity" asks for the cutscene, then (for any next song) for the
        // gameplay screen with both skip flags set; its exit fade makes the first request win.
        auto gravity = open(std::make_shared<MusicBeatState>());
        stepTo(1.2);
        auto cutscene = std::make_shared<Cutscene3SubState>();
        FlxG::switchState(cutscene);
        FlxTransitionableState::skipNextTransIn = FlxTransitionableState::skipNextTransOut = true;
        setSong("Singularity");
        LoadingState::loadAndSwitchState(std::make_shared<PlayState>());
        // Waits out the first screen's exit fade. The limit of 120 updates turns a switch that
        // never comes into a failed assertion instead of an endless loop.
        for (int i = 0; i < 120 && h->state() != cutscene; ++i) h->step(frameS);
        ASSERT_EQ(h->state(), cutscene);
        // The cutscene did not come through open(), so the timeline clock is set by hand: the loop
        // stopped after the update in which the cutscene took over.
        sceneTime = frameS;
        EXPECT_FALSE(overlay()) << "no entry fade";
        // Entering used up the first flag; the second has to last until the cutscene leaves, where
        // it removes the exit fade and is cleared as well.
        EXPECT_FALSE(FlxTransitionableState::skipNextTransIn);

        if (c.skipAtS) {
            stepTo(*c.skipAtS);
            press();
        } else {
            drawing(false);
            stepTo(28.0 - frameS);
            EXPECT_EQ(h->state(), cutscene);
            stepTo(28.0 + 2 * frameS);
        }
        auto singularity = h->stateAs<PlayState>();
        ASSERT_TRUE(singularity) << "no exit fade: the switch follows at once";
        EXPECT_FALSE(FlxTransitionableState::skipNextTransOut);
        ASSERT_TRUE(overlay()) << "the gameplay screen fades in";
        EXPECT_EQ(overlay()->kind(), Transition::Kind::In);
        EXPECT_EQ(Dyn::toString(PlayState::SONG["song"]), "Singularity");
        // The test still holds the cutscene here, so its camera can be compared by identity
        // although the screen itself has gone.
        const auto listed = [&](const CameraList& cameras) {
            return std::find(cameras.begin(), cameras.end(), cutscene->camGame) != cameras.end();
        };
        EXPECT_FALSE(listed(FlxG::cameras.list)) << "camGame went with the cutscene";
        EXPECT_FALSE(listed(FlxCamera::defaultCameras));
        EXPECT_EQ(FlxCamera::defaultCameras.front(), FlxG::camera) << "the gameplay screen's own cameras";
        drawing(false);  // the song screen runs on through its fade-in, undrawn
        // Lets the gameplay screen's fade-in finish before the next case opens a new screen.
        stepFor(1.2);
    }
}

TEST_F(CutsceneTest, PicturesOfTheThreeCutscenesAtTheirBusiestMoments) {
    open(std::make_shared<Cutscene1SubState>());
    stepTo(7.0);
    picture("cutscene1-7s.png");
    open(std::make_shared<Cutscene2SubState>());
    stepTo(6.2);
    picture("cutscene2-6s.png");
    open(std::make_shared<Cutscene3SubState>());
    drawing(false);
    // Steps undrawn to one frame before the picture, then turns drawing on so that the last update
    // is rendered for it.
    stepTo(17.0 - frameS);
    drawing(true);
    stepTo(17.0);
    picture("cutscene3-17s.png");
}
