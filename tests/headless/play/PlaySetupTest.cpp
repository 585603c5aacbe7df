// The gameplay screen's set-up: the scene a chart opens with (receptors, heads-up display, notes,
// cameras) in both scroll directions, and what set-up does to the hand-over statics.
#include <gtest/gtest.h>

#include "addons/FlxBar.h"
#include "assets/Assets.h"
#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "characters/HealthIcon.h"
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "menus/FreeplayState.h"
#include "play/PlayState.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "rhythm/Conductor.h"
#include "rhythm/Note.h"
#include "rhythm/smTools/SMFile.h"
#include "rhythm/smTools/SMHeader.h"
#include "scenes/DialogueBox.h"
#include "settings/PlayStateChangeables.h"
#include "support/PlayScript.h"
#include "support/PlaySession.h"
#include "support/TestPaths.h"
#include <fstream>
#include "text/FlxText.h"

namespace {

// The expected y positions for one scroll direction, in pixels. The rows in the suite below fill
// the fields by position, so reordering these doubles would still compile but compare the wrong
// objects.
struct Layout {
    bool downscroll;
    double strumLineY, healthBarY, scoreY, watermarkY, labelY, songPosY, titleY;
};

// Each case builds a whole screen of its own, so nothing laid out for one direction carries over
// to the other.
class PlayLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(PlayLayout, ReceptorsAndHudSitWhereTheDirectionPutsThem) {
    const Layout& expected = GetParam();
    PlaySession::Setup setup;
    // The position bar must be switched on here: with the default settings songPosBG stays null,
    // and the check of its y below would dereference it.
    setup.settings = {{"downscroll", expected.downscroll}, {"songPosition", true}, {"botplay", true}};
    TestHarness harness(PlaySession::options(setup));
    const auto play = harness.stateAs<PlayState>();
    ASSERT_TRUE(play);

    // These positions are read before the harness steps a frame, so they are what set-up itself
    // chose and not the result of a tween.
    EXPECT_EQ(play->strumLine->y, expected.strumLineY);
    EXPECT_EQ(play->healthBarBG->y, expected.healthBarY);
    EXPECT_EQ(play->scoreTxt->y, expected.scoreY);
    EXPECT_EQ(play->veskEngineWatermark->y, expected.watermarkY);
    EXPECT_EQ(play->botPlayState->y, expected.labelY);
    EXPECT_EQ(play->replayTxt->y, expected.labelY);
    EXPECT_EQ(PlayState::songPosBG->y, expected.songPosY);
    // The bar sits 4 px inside its background in both directions, so it is checked against the
    // background and not against a number from the table.
    EXPECT_EQ(play->healthBar->y, play->healthBarBG->y + 4);
    EXPECT_EQ(play->veskEngineWatermark->text(), "Tutorial - Normal | VE 1.6");

    // Outside story mode every receptor fades in from 10 px above its row, lane 3 last (1.1 s to 2.1 s).
    ASSERT_EQ(PlayState::strumLineNotes->length(), 8);
    // The start of the fade has to be read before the steps below. In upscroll, receptor 0 waits
    // at 50 - 10 = 40 px, fully transparent.
    EXPECT_EQ(PlayState::strumLineNotes->members[0]->alpha, 0);
    EXPECT_EQ(PlayState::strumLineNotes->members[0]->y, expected.strumLineY - 10);
    // 130 frames at 60 a second end just past the 2.1 s at which lane 3 finishes. Noticeably fewer
    // would leave the last receptors short of their row and not yet opaque.
    harness.steps(130);  // 2.17 s
    // Lanes are 112 px apart and the second group starts 640 px right of the first: 50 + 112 = 162
    // for lane 1, 50 + 640 = 690 for lane 0 of the second group.
    const double xs[] = {50, 162, 274, 386, 690, 802, 914, 1026};
    for (int i = 0; i < 8; ++i) {
        const auto& receptor = PlayState::strumLineNotes->members[i];
        EXPECT_NEAR(receptor->x, xs[i], 1e-9) << "receptor " << i;
        EXPECT_DOUBLE_EQ(receptor->y, expected.strumLineY) << "receptor " << i;
        EXPECT_DOUBLE_EQ(receptor->alpha, 1) << "receptor " << i;
        // The ID is the lane within a side, not the index in the joint group: receptor 5 has ID 1.
        EXPECT_EQ(receptor->ID, i % 4);
    }
    // The per-side groups hold the same receptor objects as the joint group, the opponent's at 0
    // to 3 and the player's at 4 to 7, so a change made through one group shows in the other.
    EXPECT_EQ(PlayState::playerStrums->members[0], PlayState::strumLineNotes->members[4]);
    EXPECT_EQ(PlayState::cpuStrums->members[3], PlayState::strumLineNotes->members[3]);
}

// The score stands 50 px below the health bar in both rows (648 + 50, 50 + 50), while the label
// lies 100 px from the bar towards the middle of the screen: 648 - 100 = 548, or 50 + 100 = 150.
// The lambda turns the direction into the test's name.
INSTANTIATE_TEST_SUITE_P(BothDirections, PlayLayout,
                         ::testing::Values(Layout{false, 50, 648, 698, 698, 548, 10, 10},
                                           Layout{true, 555, 50, 100, 693, 150, 693, 690}),
                         [](const auto& info) { return info.param.downscroll ? "downscroll" : "upscroll"; });

TEST(PlaySetup, HudObjectsDrawOnTheHudCameraExceptTheBotPlayLabel) {
    PlaySession::Setup setup;
    setup.settings = {{"botplay", true}};
    TestHarness harness(PlaySession::options(setup));
    const auto play = harness.stateAs<PlayState>();
    ASSERT_TRUE(play);
    // An assertion and not an expectation, because the next lines index both entries. The order
    // matters too: the HUD camera comes second, so it is drawn over the game.
    ASSERT_EQ(FlxG::cameras.list.size(), 2u);
    EXPECT_EQ(FlxG::cameras.list[0], play->camGame);
    EXPECT_EQ(FlxG::cameras.list[1], play->camHUD);
    // The top byte of the colour is its alpha. At zero the HUD camera clears to nothing and the
    // game camera's picture stays visible beneath it.
    EXPECT_EQ(play->camHUD->bgColor >> 24 & 0xFF, 0);
    const CameraList hud{play->camHUD};
    for (const auto& object : std::vector<std::shared_ptr<FlxBasic>>{
             PlayState::strumLineNotes, play->notes, play->healthBar, play->healthBarBG, play->iconP1, play->iconP2,
             play->scoreTxt, play->veskEngineWatermark, play->dialogueBox})
        EXPECT_EQ(object->cameras(), hud);
    // An object with no camera list of its own returns an empty optional. The next check shows
    // that the label was nevertheless added to the screen, so the empty value doesn't come from it
    // being left out.
    EXPECT_FALSE(play->botPlayState->cameras().has_value());
    EXPECT_TRUE(play->members.end() != std::find(play->members.begin(), play->members.end(), play->botPlayState));
    EXPECT_FALSE(PlayState::songPosBG);  // the song position bar is off by default
    EXPECT_EQ(PlayState::curStage, "stage");
    EXPECT_DOUBLE_EQ(FlxG::camera->zoom(), 0.9);
}

TEST(PlaySetup, StoryModeKeepsTheWeeksCountersAndFreePlayStartsThemAtZero) {
    for (const bool story : {false, true}) {
        PlaySession::Setup setup;
        setup.storyMode = story;
        setup.storyPlaylist = {"Tutorial"};
        // Runs before the screen is created and leaves counters behind as an earlier song would.
        // The four judgements add up to 4 + 3 + 2 + 1 = 10, the sum expected to survive in story
        // mode.
        setup.beforeCreate = [] {
            PlayState::sicks = 4, PlayState::goods = 3, PlayState::bads = 2, PlayState::shits = 1;
            PlayState::misses = 5, PlayState::highestCombo = 9;
        };
        TestHarness harness(PlaySession::options(setup));
        ASSERT_TRUE(harness.stateAs<PlayState>());
        EXPECT_EQ(PlayState::sicks + PlayState::goods + PlayState::bads + PlayState::shits, story ? 10 : 0);
        // Misses and the highest combo go back to zero in both modes; only the four judgement
        // counts depend on story mode.
        EXPECT_EQ(PlayState::misses, 0);
        EXPECT_EQ(PlayState::highestCombo, 0);
        EXPECT_FALSE(PlayState::inResults);
    }
}

TEST(PlaySetup, TheScreenOpensCountingInWithEveryNoteWaiting) {
    PlaySession::Setup setup;
    TestHarness harness(PlaySession::options(setup));
    const auto play = harness.stateAs<PlayState>();
    ASSERT_TRUE(play);
    EXPECT_EQ(PlayState::instance, play);
    EXPECT_TRUE(play->startingSong);
    EXPECT_TRUE(play->generatedMusic);
    // The count-in waits for the song's loaders; the first frame after they are done starts it, and
    // from then on nothing is decoded on the main thread.
    EXPECT_FALSE(play->startedCountdown);
    EXPECT_FALSE(Assets::playing());
    harness.step(1.0 / 60);
    EXPECT_TRUE(play->startedCountdown);
    EXPECT_TRUE(Assets::playing());
    // The clock stands exactly five beats before the song after the frame that starts the
    // count-in. At 120 bpm a beat is 500 ms, which would make it -2500.
    EXPECT_DOUBLE_EQ(Conductor::songPosition, -5 * Conductor::crochet);
    EXPECT_FALSE(play->unspawnNotes.empty());
    EXPECT_EQ(play->notes->length(), 0);
    // Notes with equal strum times pass this check, so chords are allowed; only a note placed
    // after a later one fails it.
    EXPECT_TRUE(std::is_sorted(play->unspawnNotes.begin(), play->unspawnNotes.end(),
                               [](const auto& a, const auto& b) { return a->strumTime < b->strumTime; }));
    EXPECT_EQ(play->iconP1->animation.name(), "bf");
    EXPECT_EQ(play->iconP2->animation.name(), "gf");
    // The opponent "gf" takes the girlfriend's place; free play moves no camera for it.
    EXPECT_EQ(PlayState::dad->x, PlayState::gf->x);
    EXPECT_FALSE(PlayState::gf->visible);
    ASSERT_TRUE(PlayState::rep);
}

TEST(PlaySetup, AFreshScreenHoldsItsStartValues) {
    // Constructed directly, without a harness to run set-up, so the members show their initial
    // values. That is why the scene pointers below are still null, whereas wiggleShit already
    // exists on construction.
    PlayState play;
    EXPECT_EQ(play.health, 1);
    EXPECT_EQ(play.combo, 0);
    EXPECT_EQ(play.gfSpeed, 1);
    EXPECT_EQ(play.idleBeat, 2);
    EXPECT_TRUE(play.idleToBeat);
    EXPECT_EQ(play.defaultCamZoom, 1.05);
    EXPECT_EQ(play.trainCars, 8);
    EXPECT_EQ(play.lightningOffset, 8);
    EXPECT_TRUE(play.fastCarCanDrive && play.canPause && play.talking && play.fc);
    EXPECT_EQ(play.keys, (std::array<bool, 4>{false, false, false, false}));
    EXPECT_EQ(play.dialogue, (std::vector<std::string>{"dad:blah blah blah", "bf:coolswag"}));
    EXPECT_TRUE(play.curSong.empty() && play.detailsText.empty() && play.iconRPC.empty());
    EXPECT_FALSE(play.scoreTxt || play.camHUD || play.notes || play.strumLine || play.funneEffect);
    EXPECT_TRUE(play.wiggleShit);
}

}  // namespace

namespace {

// The songs of the dialogue table read their file; one whose file is missing keeps the default lines.
TEST(PlaySetup, DialogueComesFromTheSongsFileOrStaysTheDefault) {
    for (const char* title : {"Asteroids", "Senpai"}) {
        PlaySession::Setup setup;
        setup.song = PlaySession::chart({{true, {{4000, 0}}}}, 120, 1, title);
        TestHarness harness(PlaySession::options(setup));
        const auto play = harness.stateAs<PlayState>();
        ASSERT_TRUE(play) << title;
        const bool hasFile = std::string(title) == "Asteroids";
        // Compares two truth values: the dialogue must equal the default lines exactly when the
        // song has no file, so a file that was silently ignored would fail the first case.
        EXPECT_EQ(play->dialogue == std::vector<std::string>({"dad:blah blah blah", "bf:coolswag"}), !hasFile) << title;
        EXPECT_EQ(harness.traced("no dialogue file"), !hasFile) << title;
        EXPECT_EQ(play->dialogueBox->dialogueList, play->dialogue) << title;
    }
}

// Without a frame-rate reading yet the camera eases by the cap: 0.04 * 30 / 120.
TEST(PlaySetup, TheCameraFollowsWithALerpFromTheFrameRateCap) {
    PlaySession::Setup setup;
    TestHarness harness(PlaySession::options(setup));
    ASSERT_TRUE(harness.stateAs<PlayState>());
    ASSERT_TRUE(FlxG::camera->followLerp.has_value());
    // The product is 0.01, so the camera covers about a hundredth of the remaining distance per
    // update.
    EXPECT_DOUBLE_EQ(*FlxG::camera->followLerp, 0.04 * 30 / 120);
}

// The song position bar is rebuilt at the start with the song's length; its title is shown once.
TEST(PlaySetup, TheSongStartShowsOneTitleOverThePositionBar) {
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{4000, 0}}}});
    setup.settings = {{"songPosition", true}};
    PlayScript script(setup);
    script.startSong();
    // One more frame after the start, so that the checks below see the screen once it has updated
    // with the song running.
    script.harness().step();
    const auto play = script.play();
    int titles = 0;
    for (const auto& member : play->members)
        if (const auto text = std::dynamic_pointer_cast<FlxText>(member); text && text->text() == "Tutorial") ++titles;
    // The count takes direct members whose whole text is the title. The watermark, which only
    // begins with it, doesn't match, and a title left over from set-up would make this 2.
    EXPECT_EQ(titles, 1);
    EXPECT_FALSE(play->songName);
    // The bar's range ends one second before the song does, since both values are in milliseconds.
    EXPECT_NEAR(PlayState::songPosBar->max(), play->songLength - 1000, 1e-9);
}

// Bot play holds a sustain's pose for its length in seconds.
TEST(PlaySetup, BotPlayHoldsTheSingingPoseForTheSustainsSeconds) {
    PlaySession::Setup setup;
    // One player note at 2000 ms held for 2000 ms.
    setup.song = PlaySession::chart({{true, {{2000, 0, 2000}}}});
    setup.settings = {{"botplay", true}};
    PlayScript script(setup);
    script.startSong();
    const auto play = script.play();
    while (play->saveNotes.empty() && Conductor::songPosition < 3000) script.harness().step();
    // The loop above ends when bot play has recorded the hit, or at 3000 ms, a second past the
    // note, so a note that is never hit fails here and doesn't hang the test.
    ASSERT_FALSE(play->saveNotes.empty());
    // The chart's 2000 ms must arrive as 2.0, since the timer counts seconds. The upper bound
    // leaves room for two frames of 1/60 s.
    EXPECT_GE(PlayState::boyfriend->holdTimer, 2.0);
    EXPECT_LE(PlayState::boyfriend->holdTimer, 2.0 + 2 / 60.0);
}

struct StepManiaMusic {
    const char* name;
    const char* file;      // written into the song's folder; empty: none
    const char* contents;
};

class PlayStepManiaMusic : public ::testing::TestWithParam<StepManiaMusic> {};

// Free play of a StepMania chart plays the chart's own music: when it is missing or undecodable the
// player is told which file, and the free-play list follows.
TEST_P(PlayStepManiaMusic, AMissingOrBrokenTrackIsReportedAndTheListFollows) {
    const StepManiaMusic& music = GetParam();
    const std::string folder = TestPaths::freshTempDir("sm-song");
    // An empty name writes nothing and leaves the folder empty. The stream is a temporary, so the
    // file is flushed and closed at the end of this statement, before the screen looks for it.
    if (*music.file) std::ofstream(folder + "/" + music.file) << music.contents;
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{4000, 0}}}});
    // Captures by reference, which holds because the folder and the setup live in this test until
    // after the harness has created the screen.
    setup.beforeCreate = [&] {
        PlayState::isSM = true;
        PlayState::pathToSm = folder;
        PlayState::sm = std::make_shared<SMFile>(std::vector<std::string>{});
        // The header is replaced by one with a single music tag, which joined to the folder gives
        // the path the alert must name.
        PlayState::sm->header = std::make_shared<SMHeader>(std::vector<std::string>{"#MUSIC:song.ogg;"});
    };
    TestHarness harness(PlaySession::options(setup));
    harness.steps(3);
    ASSERT_FALSE(harness.alerts().empty()) << music.name;  // the bare test file reports itself first
    // The last alert is examined, not the first, because the chart file's own report comes before
    // the one about the track.
    EXPECT_NE(harness.alerts().back().message.find(folder + "/song.ogg"), std::string::npos)
        << harness.alerts().back().message;
    EXPECT_TRUE(harness.stateAs<FreeplayState>()) << music.name;
    // These statics outlive the screen; left set, they would send the next test's song down the
    // StepMania path.
    PlayState::isSM = false;
    PlayState::sm = nullptr;
}

// Both rows expect the same outcome by different routes: no file at all, and a file that exists
// but holds plain text. The names become part of the test names, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Tracks, PlayStepManiaMusic,
                         ::testing::Values(StepManiaMusic{"missing", "", ""},
                                           StepManiaMusic{"undecodable", "song.ogg", "not a sound at all"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
