// Story openings on the clock: when each intro hands over to the dialogue box (or, without one, to the
// countdown), what covers the screen meanwhile, the senpai's death in "thorns", the camera moves of
// "event-horizon" and "winter-horrorland", and each story song opening with its intro and box and then
// counting down once the box is read.
#include <gtest/gtest.h>

#include <functional>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "core/FlxG.h"
#include "display/BitmapData.h"
#include "display/FlxObject.h"
#include "display/FlxSprite.h"
#include "headless/play/stage/StageFixture.h"
#include "input/FlxKey.h"
#include "play/PlayState.h"
#include "play/stage/StoryIntro.h"
#include "render/FlxCamera.h"
#include "rhythm/Conductor.h"
#include "scenes/DialogueBox.h"

namespace {

// Frames of 1/60 s. The intros' timers restart from their own callbacks, so each expiry may come up to a
// frame late: seven steps of 0.3 s end within 0.15 s of 2.1 s, twenty of 0.08 s within 0.1 s of 1.6 s.
constexpr double stepS = 1.0 / 60;

// A fixture chart of the title on the week's own stage, with the cast of `castOf`'s layout.
PlaySession::Setup story(const std::string& title, int week, const std::string& castOf = "stage") {
    PlaySession::Setup setup;
    setup.song = StageFixture::chart(castOf, title);
    setup.song.erase("stage");
    setup.storyMode = true;
    setup.storyWeek = week;
    setup.storyPlaylist = {title};
    setup.settings = {{"botplay", true}};
    return setup;
}

// A story screen started undrawn; the clock is the harness's from the screen's creation.
struct StoryScreen {
    explicit StoryScreen(PlaySession::Setup setup)
        : h(PlaySession::options(std::move(setup))), play(h.stateAs<PlayState>()) {
        play->camGame->visible = play->camHUD->visible = false;
    }
    // Seconds since the screen began when the condition holds (checked after each step), or -1 within limitS.
    double until(const std::function<bool()>& holds, double limitS = 15, double frameS = stepS) {
        for (double t = 0; t < limitS; t += frameS) {
            h.step(frameS);
            elapsedS += frameS;
            if (holds()) return elapsedS;
        }
        return -1;
    }
    bool boxShown() const { return inScene(play->dialogueBox); }
    bool inScene(const std::shared_ptr<FlxBasic>& object) const {
        return object && std::find(play->members.begin(), play->members.end(), object) != play->members.end();
    }
    // The solid covers of the intros in the scene, by colour (ARGB).
    int covers(uint32_t color) const {
        int count = 0;
        for (const auto& member : play->members) {
            const auto sprite = std::dynamic_pointer_cast<FlxSprite>(member);
            if (sprite && sprite->scrollFactor.x == 0 && sprite->width >= FlxG::width * 2 && sprite->pixels() &&
                sprite->pixels()->getPixel32(0, 0) == color && sprite->alpha > 0)
                ++count;
        }
        return count;
    }
    std::shared_ptr<FlxSprite> senpai() const {
        for (const auto& member : play->members) {
            const auto sprite = std::dynamic_pointer_cast<FlxSprite>(member);
            if (sprite && sprite->animation.getByName("idle") && sprite->scrollFactor.x == 0 && sprite->scale.x == 6)
                return sprite;
        }
        return nullptr;
    }
    TestHarness h;
    std::shared_ptr<PlayState> play;
    double elapsedS = 0;
};

constexpr uint32_t black = 0xFF000000u, red = 0xFFFF1B31u;

}  // namespace

// With a box, each intro adds it once its cover has faded; "event-horizon" after its camera intro.
TEST(StoryIntro, EachIntroShowsTheBoxOnTime) {
    struct Case {
        const char* title;
        int week;
        double boxAtS, withinS;
        bool blackAtStart;
    } cases[] = {
        {"Senpai", 6, 2.1, 0.15, true},
        {"Roses", 6, 2.1, 0.15, false},
        {"Gravity", 8, 1.6, 0.1, true},
        {"Asteroids", 7, 1.6, 0.1, true},
        {"Event Horizon", 7, 0.1 + 0.8 + 2.7 + 0.08, 0.06, true},
    };
    for (const auto& c : cases) {
        StoryScreen s(story(c.title, c.week));
        s.h.step(stepS);
        EXPECT_EQ(s.covers(black) > 0, c.blackAtStart) << c.title;
        EXPECT_FALSE(s.boxShown());
        EXPECT_NEAR(s.until([&] { return s.boxShown(); }), c.boxAtS, c.withinS) << c.title;
        EXPECT_TRUE(s.play->inCutscene) << c.title;
        EXPECT_FALSE(s.play->startedCountdown) << c.title;
        EXPECT_EQ(s.covers(black), 0) << c.title;
    }
}

// A red screen from the start; the senpai fully there at 4.2 s; the white fade 3.2 s into its sound;
// the box only once the sound has ended and the picture has come back from white.
TEST(StoryIntro, ThornsSenpaiDiesBeforeTheBox) {
    StoryScreen s(story("Thorns", 6));
    s.h.step(stepS);
    EXPECT_EQ(s.covers(red), 1);
    EXPECT_EQ(s.covers(black), 0);
    const double shownS = s.until([&] { return s.senpai() && s.senpai()->alpha >= 1; });
    EXPECT_NEAR(shownS, 4.2, 0.3);
    EXPECT_EQ(s.senpai()->animation.name(), "idle");
    const double whiteS = s.until([&] { return FlxG::camera->fadeAlpha() > 0; });
    EXPECT_NEAR(whiteS - shownS, StoryIntro::whiteFadeAfterS, 0.04);
    EXPECT_FALSE(s.boxShown());
    const double boxS = s.until([&] { return s.boxShown(); });
    EXPECT_NEAR(boxS - shownS, 5.5, 0.1);  // the length of "Senpai_Dies", then 0.01 s back from white
    EXPECT_EQ(s.covers(red), 0);
    EXPECT_FALSE(s.senpai());
    EXPECT_EQ(FlxG::camera->fadeAlpha(), 0);
}

// Without a box the intros start the countdown where they would have shown it, and "thorns" takes its
// red screen away with it.
TEST(StoryIntro, WithoutABoxTheCountdownStarts) {
    struct Case {
        const char* title;
        int week;
        bool school;
        double countdownAtS;
        double withinS;
    } cases[] = {{"Thorns", 6, true, 2.1, 0.15}, {"Senpai", 6, true, 2.1, 0.15}, {"Gravity", 8, false, 1.6, 0.1}};
    for (const auto& c : cases) {
        PlaySession::Setup setup = story(c.title, c.week);
        setup.storyMode = false;  // the screen counts in at once; the intro is started by hand below
        StoryScreen s(setup);
        ASSERT_GT(s.until([&] { return s.play->startedCountdown; }), 0) << c.title;  // once loaded
        s.elapsedS = 0;
        s.play->startedCountdown = false;
        const int redBefore = s.covers(red);
        (c.school ? StoryIntro::schoolIntro : StoryIntro::spaceIntro)(*s.play, nullptr);
        EXPECT_EQ(s.covers(red), redBefore + (std::string(c.title) == "Thorns" ? 1 : 0));
        EXPECT_NEAR(s.until([&] { return s.play->startedCountdown; }), c.countdownAtS, c.withinS) << c.title;
        EXPECT_EQ(s.covers(red), redBefore) << c.title;
        EXPECT_FALSE(s.senpai()) << c.title;
        EXPECT_FALSE(s.boxShown()) << c.title;
    }
}

// The camera looks at the opponent's entrance at zoom 1 with the HUD hidden, then pulls back to 0.7
// while the HUD fades in. (The section camera takes the follow point back at once: the view starts
// where the intro put it and eases from there.)
TEST(StoryIntro, EventHorizonOpensOnTheOpponent) {
    StoryScreen s(story("Event Horizon", 7, "space"));
    s.h.step(stepS);
    EXPECT_FALSE(s.play->camHUD->visible);
    EXPECT_EQ(s.play->camHUD->alpha, 0);
    s.until([&] { return FlxG::camera->zoom() == 1; }, 0.2);
    EXPECT_NEAR(FlxG::camera->scroll.y, 250 - FlxG::camera->height / 2.0, 20);
    EXPECT_NEAR(FlxG::camera->scroll.x, PlayState::dad->getMidpoint().x - FlxG::camera->width / 2.0, 20);
    EXPECT_EQ(PlayState::dad->currentAnimName(), "sickintro");
    s.until([] { return false; }, 0.85);
    EXPECT_TRUE(s.play->camHUD->visible);
    s.until([] { return false; }, 0.7);
    EXPECT_EQ(s.play->camHUD->alpha, 1);
    EXPECT_LT(FlxG::camera->zoom(), 1);
    s.until([&] { return s.boxShown(); }, 5);
    EXPECT_NEAR(FlxG::camera->zoom(), 0.7, 0.01);
}

// The lights come on high above the stage, then the camera settles and the countdown starts.
TEST(StoryIntro, WinterHorrorlandLightsUpThenCountsDown) {
    StoryScreen s(story("Winter Horrorland", 5, "mallEvil"));
    s.h.step(stepS);
    EXPECT_EQ(PlayState::curStage, "mallEvil");
    EXPECT_EQ(s.covers(black), 1);
    EXPECT_FALSE(s.play->camHUD->visible);
    const double litS = s.until([&] { return FlxG::camera->zoom() == 1.5; }, 0.2);
    EXPECT_NEAR(litS, 0.1, 0.02);
    EXPECT_EQ(s.covers(black), 0);
    EXPECT_NEAR(FlxG::camera->scroll.y, -2050 - FlxG::camera->height / 2.0, 40);
    const double countdownS = s.until([&] { return s.play->startedCountdown; }, 5);
    EXPECT_NEAR(countdownS, 0.1 + 0.8 + 2.5, 0.06);
    EXPECT_TRUE(s.play->camHUD->visible);
    EXPECT_NEAR(FlxG::camera->zoom(), s.play->defaultCamZoom, 0.01);
}

// Each story song opens with its intro and the dialogue box; reading the box to its end counts in.
TEST(StoryIntro, EveryStorySongOpensWithItsIntroAndBoxThenCountsDown) {
    struct Case {
        const char* title;
        int week;
    } cases[] = {{"Asteroids", 7}, {"Weightless", 7}, {"Event Horizon", 7},
                 {"Ultraviolet", 8}, {"Gravity", 8},   {"Singularity", 8}};
    for (const auto& c : cases) {
        PlaySession::Setup setup;
        setup.title = c.title;
        setup.storyMode = true;
        setup.storyWeek = c.week;
        setup.storyPlaylist = {c.title};
        setup.settings = {{"botplay", true}};
        StoryScreen s(setup);
        EXPECT_GT(s.until([&] { return s.boxShown(); }, 6, 1.0 / 30), 0) << c.title;
        EXPECT_FALSE(s.play->startedCountdown) << c.title;
        EXPECT_LT(Conductor::songPosition, 0);
        // Space reads on (ENTER would also pause the song the moment its countdown starts).
        for (int press = 0; press < 60 && !s.play->startedCountdown; ++press) {
            s.h.keyDown(FlxKey::SPACE);
            s.h.steps(3);
            s.h.keyUp(FlxKey::SPACE);
            s.h.steps(20);
        }
        EXPECT_TRUE(s.play->startedCountdown) << c.title;
        EXPECT_FALSE(s.play->inCutscene) << c.title;
        const double before = Conductor::songPosition;
        s.h.steps(10);
        EXPECT_GT(Conductor::songPosition, before) << c.title;
    }
}
