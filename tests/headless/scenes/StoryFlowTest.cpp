// The story scenes inside the story flow, with the real gameplay and results screens around them:
// a week opener leading into its first song, "Gravity" ending into the transformation and then
// "Singularity", and a week's last song leading through the results screen to its ending. The song
// parts are played in bot play from a few seconds before their end, undrawn; the scenes are drawn
// and pictured.
#include <algorithm>

#include "core/Transition.h"
#include "headless/scenes/SceneFixture.h"
#include "menus/MainMenuState.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "rhythm/Note.h"
#include "scenes/Cutscene1SubState.h"
#include "scenes/Cutscene2SubState.h"
#include "scenes/Cutscene3SubState.h"
#include "scenes/DialogueBox.h"
#include "scenes/EndTrueSubState.h"
#include "scenes/EndWeekSubState.h"
#include "scenes/PauseSubState.h"
#include "scenes/ResultsScreen.h"
#include "support/PlaySession.h"
#include "support/TestPaths.h"
#include "text/FlxText.h"
#include "text/FlxTypeText.h"

namespace {

constexpr double frameS = 1.0 / 60;

std::shared_ptr<Transition> overlayOf(const std::shared_ptr<FlxState>& state) {
    return state ? std::dynamic_pointer_cast<Transition>(state->subState()) : nullptr;
}

std::string picturePath(const std::string& name) { return TestPaths::picture("story-flow", name); }

// A story song screen a few seconds before its end, bot play on, with the title screen's fades.
PlaySession::Setup lastSecondsOf(const std::string& title, int week, std::vector<std::string> playlist) {
    PlaySession::Setup setup;
    setup.title = title;
    setup.storyMode = true;
    setup.storyWeek = week;
    setup.storyPlaylist = std::move(playlist);
    setup.settings = {{"botplay", true}};
    setup.beforeCreate = [] {
        double lastNoteMs = 0;
        for (const auto& section : PlayState::SONG["notes"])
            for (const auto& note : section["sectionNotes"]) lastNoteMs = std::max(lastNoteMs, Dyn::toFloat(note[0]));
        PlayState::startTime = lastNoteMs - 1500;
        FlxTransitionableState::defaultTransIn = std::make_shared<TransitionData>("fade", int(0xFF000000u), 1.0);
        FlxTransitionableState::defaultTransOut = std::make_shared<TransitionData>("fade", int(0xFF000000u), 0.7);
    };
    return setup;
}

// Reads the song's dialogue, then steps it, undrawn, until another screen, an overlay other than the
// entry fade, or the exit fade takes over. Bot play hits late notes too, so frames of 1/20 s do here.
void playToTheEnd(TestHarness& h) {
    constexpr double songFrameS = 1.0 / 20;
    const auto play = h.stateAs<PlayState>();
    ASSERT_TRUE(play);
    play->camGame->visible = play->camHUD->visible = false;
    ASSERT_TRUE(PlaySession::readDialogue(h, *play, 30, songFrameS));
    for (int frame = 0; frame < 60 / songFrameS; ++frame) {
        h.step(songFrameS);
        if (h.state() != play) return;
        const auto fade = overlayOf(play);
        if (play->subState() && (!fade || fade->kind() == Transition::Kind::Out)) return;
    }
    FAIL() << "the song did not end";
}

// Steps undrawn, then draws one frame for a look.
void stepThenDraw(TestHarness& h, int frames) {
    SceneTest::drawing(false);
    h.steps(frames - 1);
    SceneTest::drawing(true);
    h.step(frameS);
}

template <class T>
std::shared_ptr<T> stepUntil(TestHarness& h, double seconds) {
    for (int frame = 0; frame < seconds * 60 && !h.stateAs<T>(); ++frame) h.step(frameS);
    return h.stateAs<T>();
}

void press(TestHarness& h, int key = FlxKey::ENTER) {
    h.keyDown(key);
    h.step(frameS);
    h.keyUp(key);
    h.step(frameS);
}

}  // namespace

TEST(StoryFlow, GravityFadesOutIntoTheTransformationWhichHasNoFadesAndSingularityFadesIn) {
    TestHarness h(PlaySession::options(lastSecondsOf("Gravity", 1, {"Gravity", "Singularity"})));
    playToTheEnd(h);
    const auto gravity = h.stateAs<PlayState>();
    bool gravityFadedOut = false;
    for (int frame = 0; frame < 120 && !h.stateAs<Cutscene3SubState>(); ++frame) {
        if (const auto fade = overlayOf(gravity); fade && fade->kind() == Transition::Kind::Out) gravityFadedOut = true;
        h.step(frameS);
    }
    const auto cutscene = h.stateAs<Cutscene3SubState>();
    ASSERT_TRUE(cutscene);
    EXPECT_TRUE(gravityFadedOut) << "the song screen leaves through its exit fade";
    EXPECT_FALSE(overlayOf(cutscene)) << "no entry fade";
    EXPECT_EQ(Dyn::toString(PlayState::SONG["song"]), "Singularity");

    SceneTest::drawing(false);
    h.steps(169, 6 * frameS);  // 17 s in 0.1 s frames
    SceneTest::drawing(true);
    h.step(6 * frameS);
    ASSERT_EQ(h.state(), cutscene);
    EXPECT_GT(cutscene->camGame->shakeIntensity(), 0);
    ASSERT_TRUE(h.capture(picturePath("transformation-17s.png")));

    SceneTest::drawing(false);
    h.steps(109, 6 * frameS);
    h.steps(5, frameS);
    EXPECT_EQ(h.state(), cutscene) << "until 28 s";
    const auto singularity = stepUntil<PlayState>(h, 3 * frameS);
    ASSERT_TRUE(singularity) << "no exit fade out of the cutscene";
    ASSERT_TRUE(overlayOf(singularity));
    EXPECT_EQ(overlayOf(singularity)->kind(), Transition::Kind::In);
    EXPECT_EQ(singularity->curSong, "Singularity");
    EXPECT_EQ(std::find(FlxG::cameras.list.begin(), FlxG::cameras.list.end(), cutscene->camGame),
              FlxG::cameras.list.end());
    stepThenDraw(h, 90);
    ASSERT_TRUE(h.capture(picturePath("singularity-start.png")));
}

TEST(StoryFlow, TheFirstWeeksLastSongLeadsThroughTheResultsToItsEndingAndTheMainMenu) {
    TestHarness h(PlaySession::options(lastSecondsOf("Event Horizon", 0, {"Event Horizon"})));
    playToTheEnd(h);
    SceneTest::drawing(false);
    h.steps(90);  // the results screen takes input after its first second
    ASSERT_TRUE(std::dynamic_pointer_cast<ResultsScreen>(h.state()->subState()));
    press(h);
    const auto ending = stepUntil<EndWeekSubState>(h, 2);
    ASSERT_TRUE(ending);
    stepThenDraw(h, 70);
    EXPECT_EQ(ending->txt->text(), EndWeekSubState::storyText);
    ASSERT_TRUE(h.capture(picturePath("end-week.png")));
    SceneTest::drawing(false);  // the leave, undrawn
    press(h);
    EXPECT_EQ(Conductor::bpm, 120);
    EXPECT_TRUE(stepUntil<MainMenuState>(h, 2));
}

TEST(StoryFlow, TheSecondWeeksLastSongLeadsToTheTrueEndingWhichTakesTwoPresses) {
    TestHarness h(PlaySession::options(lastSecondsOf("Singularity", 1, {"Singularity"})));
    playToTheEnd(h);
    SceneTest::drawing(false);
    h.steps(90);
    ASSERT_TRUE(std::dynamic_pointer_cast<ResultsScreen>(h.state()->subState()));
    press(h);
    const auto ending = stepUntil<EndTrueSubState>(h, 2);
    ASSERT_TRUE(ending);
    stepThenDraw(h, 70);
    ASSERT_TRUE(h.capture(picturePath("end-true-before.png")));
    press(h);
    EXPECT_EQ(ending->thankyou->alpha, 1);
    stepThenDraw(h, 70);
    ASSERT_TRUE(h.capture(picturePath("end-true-after.png")));
    SceneTest::drawing(false);
    press(h);
    EXPECT_TRUE(stepUntil<MainMenuState>(h, 2));
}

// The real story opening: the intro's cover fades, the box comes up with the opponent's portrait and
// types the first line in the song's colours; ENTER reads through the lines, and the countdown starts
// 1.2 s after the last one without that press also pausing the song. An ENTER in the very frame the
// countdown starts is a new press: it pauses, and the pause menu does not take it as its own accept.
TEST(StoryFlow, TheOpeningBoxReadsWithEnterIntoTheCountdownWithoutPausing) {
    struct Case {
        const char* title;
        const char* firstLine;
        const char* portrait;  // animation of the left portrait on the first line
        uint32_t textColor;
        bool pressAsTheCountdownStarts;
    } cases[] = {
        {"Asteroids", "Well, well. A little ship drifting through MY asteroid field?", "zarnnormal", 0xFFF1B9FFu, false},
        {"Singularity", "So. This is what was hiding under the helmet.", "aczarnnormal", 0xFFF173D6u, true},
    };
    for (const auto& c : cases) {
        PlaySession::Setup setup;
        setup.title = c.title;
        setup.storyMode = true;
        setup.storyPlaylist = {c.title};
        setup.settings = {{"botplay", true}};
        TestHarness h(PlaySession::options(setup));
        h.seed(987654321);  // not a small seed: its first draws would open the rare full-screen pause
        const auto play = h.stateAs<PlayState>();
        ASSERT_TRUE(play);
        const auto box = play->dialogueBox;
        SceneTest::drawing(false);
        for (int frame = 0; frame < 4 * 60 && !box->dialogueStarted; ++frame) h.step(frameS);
        ASSERT_TRUE(box->dialogueStarted) << c.title;
        EXPECT_TRUE(play->inCutscene);
        EXPECT_EQ(box->swagDialogue->finalText(), c.firstLine);
        EXPECT_EQ(uint32_t(box->swagDialogue->color), c.textColor) << c.title;
        h.steps(60);  // a second of typing, then a look
        SceneTest::drawing(true);
        h.step(frameS);
        EXPECT_TRUE(box->portraitLeft->visible) << c.title;
        EXPECT_EQ(box->portraitLeft->animation.name(), c.portrait);
        EXPECT_GT(box->swagDialogue->shownLength(), 0u);
        EXPECT_EQ(box->swagDialogue->text(), std::string(c.firstLine).substr(0, box->swagDialogue->text().size()));
        ASSERT_TRUE(h.capture(picturePath(std::string(c.title) + "-dialogue.png")));
        SceneTest::drawing(false);

        const size_t lines = play->dialogue.size();
        for (size_t line = 0; line < lines; ++line) {
            ASSERT_FALSE(box->isEnding) << c.title << " line " << line;
            h.keyDown(FlxKey::ENTER);
            h.step(frameS);
            h.keyUp(FlxKey::ENTER);
            EXPECT_FALSE(play->subState()) << c.title << " line " << line;
            if (line + 1 < lines) h.steps(5);
        }
        EXPECT_TRUE(box->isEnding);
        // The ending is stepped in frames of 1/64 s, whose sums are exact: 1.2 s is over in the 77th.
        constexpr double endingFrameS = 1.0 / 64;
        constexpr int countdownFrame = 77;
        for (int frame = 1; frame < countdownFrame; ++frame) {
            h.step(endingFrameS);
            EXPECT_FALSE(play->subState()) << c.title << " frame " << frame;
        }
        ASSERT_FALSE(play->startedCountdown) << c.title;
        if (c.pressAsTheCountdownStarts) h.keyDown(FlxKey::ENTER);
        h.step(endingFrameS);
        ASSERT_TRUE(play->startedCountdown) << c.title;
        EXPECT_FALSE(play->inCutscene);
        if (!c.pressAsTheCountdownStarts) {
            h.steps(30);
            EXPECT_FALSE(play->subState()) << "the press that closed the box does not pause";
            EXPECT_FALSE(play->paused);
        } else {
            h.keyUp(FlxKey::ENTER);
            h.steps(30);
            EXPECT_TRUE(std::dynamic_pointer_cast<PauseSubState>(play->subState())) << "the pause menu stays open";
            EXPECT_TRUE(play->paused);
        }
    }
}

namespace {
using WeekOpeners = SceneTest;
}  // namespace

TEST_F(WeekOpeners, TheFirstWeeksCutscenePlaysThroughIntoAsteroids) {
    auto cutscene = open(std::make_shared<Cutscene1SubState>());
    stepTo(7.0);
    picture("week0-cutscene-7s.png");
    stepTo(11.8);
    const auto song = h->stateAs<PlayState>();
    ASSERT_TRUE(song) << "after 11 s and the exit fade";
    EXPECT_EQ(song->curSong, "Asteroids");
    EXPECT_FALSE(FlxG::sound.music && FlxG::sound.music->playing() &&
                 FlxG::sound.music->loaded() == Assets::getSound(Paths::music("freakyMenu")))
        << "the cutscene's leave stopped the music";
    drawing(false);
    EXPECT_TRUE(PlaySession::readDialogue(*h, *song, 30, 1.0 / 20)) << "its intro and dialogue, then the countdown";
    stepFor(1.0 - frameS);
    drawing(true);
    stepFor(frameS);
    picture("asteroids-countdown.png");
}

TEST_F(WeekOpeners, TheSecondWeeksCutsceneSkippedAfterItsFadeLeadsIntoUltraviolet) {
    PlayState::storyWeek = 1;
    setSong("Ultraviolet");
    open(std::make_shared<Cutscene2SubState>());
    stepTo(1.1);
    picture("week1-cutscene-skipped.png");
    press();
    stepFor(0.8);
    const auto song = h->stateAs<PlayState>();
    ASSERT_TRUE(song);
    EXPECT_EQ(song->curSong, "Ultraviolet");
    EXPECT_EQ(Paths::currentLevel, "week1");
}
