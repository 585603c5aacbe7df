// The stages' moving props and beat effects: the train's run and its pace, the car's drive and parking,
// the lightning's pauses, the window lights, and all of them stilled without distractions.
#include <gtest/gtest.h>

#include <set>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "headless/play/stage/StageFixture.h"
#include "play/PlayState.h"
#include "play/stage/StageEffects.h"
#include "save/FlxSave.h"
#include "shell/Main.h"

using StageFixture::HeldScreen;

namespace {

int visibleLights(const PlayState& play) {
    int shown = 0;
    play.phillyCityLights->forEach([&](const auto& light) { shown += light->visible ? 1 : 0; });
    return shown;
}

}  // namespace

// From the sound's 4.7 s the train moves 400 px a step: past -2000 it is put back at -1150 once per car
// (8 cars), and past -4000 after the last the run ends with the train waiting off the right edge.
TEST(StageEffects, ATrainRunPassesEightCarsThenResets) {
    HeldScreen s(StageFixture::setup("philly"));
    auto& play = *s.play;
    auto& effects = play.stageEffects();
    effects.trainStart();
    EXPECT_TRUE(play.trainMoving);
    EXPECT_TRUE(play.trainSound->playing());
    effects.updateTrainPos();
    EXPECT_FALSE(play.startedMoving);
    EXPECT_EQ(play.phillyTrain->x, 2000);

    play.trainSound->setTime(StageEffects::trainMovesAtMs);
    int steps = 0, carsPassed = 0;
    double lastX = play.phillyTrain->x;
    while (play.trainMoving && steps < 100) {
        effects.updateTrainPos();
        ++steps;
        if (play.phillyTrain->x == -1150 && lastX < -1150 + 400) ++carsPassed;
        lastX = play.phillyTrain->x;
        if (steps == 1) { EXPECT_EQ(PlayState::gf->currentAnimName(), "hairBlow"); }
    }
    EXPECT_EQ(carsPassed, 8);
    EXPECT_EQ(steps, 11 + 7 * 3 + 8);
    EXPECT_EQ(play.phillyTrain->x, FlxG::width + 200);
    EXPECT_EQ(play.trainCars, 8);
    EXPECT_FALSE(play.trainFinishing || play.startedMoving);
    EXPECT_EQ(PlayState::gf->currentAnimName(), "hairFall");

    // A run started while the sound still plays from the last one moves at once, without a restart.
    EXPECT_TRUE(play.trainSound->playing());
    const double heard = play.trainSound->time();
    effects.trainStart();
    EXPECT_GE(play.trainSound->time(), heard);
    effects.updateTrainPos();
    EXPECT_EQ(play.phillyTrain->x, FlxG::width + 200 - 400);
}

TEST(StageEffects, TheTrainMovesAtMost24TimesASecond) {
    HeldScreen s(StageFixture::setup("philly"));
    auto& play = *s.play;
    for (double frameS : {1.0 / 240, 1.0 / 60}) {
        play.stageEffects().trainReset();
        play.stageEffects().trainStart();
        play.trainSound->setTime(StageEffects::trainMovesAtMs);
        int moves = 0;
        double x = play.phillyTrain->x;
        for (double t = 0; t < 1; t += frameS) {
            play.stageEffects().updateTrain(frameS);
            if (play.phillyTrain->x != x) ++moves;
            x = play.phillyTrain->x;
        }
        EXPECT_LE(moves, 24) << frameS;
        EXPECT_GE(moves, 18) << frameS;
    }
}

// Lights change on every fourth beat, one at a time; the cooldown counts beats without a train.
TEST(StageEffects, TheWindowLightsAndTheTrainWaitForTheirBeats) {
    HeldScreen s(StageFixture::setup("philly"));
    auto& play = *s.play;
    s.h.seed(3);
    EXPECT_EQ(visibleLights(play), 0);
    s.beat(4, "Test");
    EXPECT_EQ(visibleLights(play), 1);
    EXPECT_TRUE(play.phillyCityLights->members[play.curLight]->visible);
    EXPECT_EQ(play.trainCooldown, 1);
    std::set<int> lit;
    int started = 0;
    for (int beat = 5; beat < 400 && !started; ++beat) {
        s.beat(beat, "Test");
        if (beat % 4 == 0) lit.insert(play.curLight);
        EXPECT_EQ(visibleLights(play), 1);
        if (play.trainMoving) started = beat;
    }
    EXPECT_GT(lit.size(), 1u);
    ASSERT_GT(started, 0);
    EXPECT_EQ(started % 8, 4);
    EXPECT_GE(started, 9);  // more than 8 beats counted first
    EXPECT_GE(play.trainCooldown, -4);
    EXPECT_LE(play.trainCooldown, 0);
}

TEST(StageEffects, WithoutDistractionsNothingOfThePhillyStageMoves) {
    HeldScreen s(StageFixture::setup("philly", "Stage Walk", false));
    auto& play = *s.play;
    for (int beat = 1; beat <= 64; ++beat) s.beat(beat, "Test");
    EXPECT_EQ(visibleLights(play), 0);
    EXPECT_EQ(play.trainCooldown, 0);
    play.stageEffects().trainStart();
    EXPECT_FALSE(play.trainMoving);
    play.trainMoving = true;  // as a script might set it
    play.trainSound->play(true, StageEffects::trainMovesAtMs);
    play.stageEffects().updateTrainPos();
    play.stageEffects().trainReset();
    EXPECT_EQ(play.phillyTrain->x, 2000);
    EXPECT_TRUE(play.trainMoving);
}

// The car crosses 3 x 170..220 px per frame of this moment; it parks 2 s later, and only a parked car
// drives again.
TEST(StageEffects, TheCarDrivesAtItsFrameSpeedAndParksTwoSecondsLater) {
    HeldScreen s(StageFixture::setup("limo"));
    auto& play = *s.play;
    ASSERT_TRUE(play.fastCarCanDrive);
    EXPECT_EQ(play.fastCar->x, -12600);
    EXPECT_GE(play.fastCar->y, 140);
    EXPECT_LE(play.fastCar->y, 250);

    FlxG::elapsed = 1.0 / 60;
    play.stageEffects().fastCarDrive();
    const double speed = play.fastCar->velocity.x;
    EXPECT_GE(speed, 170 * 60 * 3);
    EXPECT_LE(speed, 220 * 60 * 3);
    EXPECT_EQ(std::fmod(speed, 180), 0);
    EXPECT_FALSE(play.fastCarCanDrive);
    EXPECT_EQ(StageFixture::playing("carPass0", "week4") + StageFixture::playing("carPass1", "week4"), 1);

    for (int beat = 1; beat < 60; ++beat) s.beat(beat, "Test");  // no drive while it is out
    EXPECT_EQ(play.fastCar->velocity.x, speed);
    s.h.steps(110);
    EXPECT_FALSE(play.fastCarCanDrive);
    s.h.steps(15);
    EXPECT_TRUE(play.fastCarCanDrive);
    EXPECT_EQ(play.fastCar->x, -12600);
    EXPECT_EQ(play.fastCar->velocity.x, 0);

    // A frame that took no time counts as a frame of the frame-rate cap.
    FlxG::elapsed = 0;
    play.stageEffects().fastCarDrive();
    const double cap = Main::getFPSCap();
    EXPECT_GE(play.fastCar->velocity.x, 170 * cap * 3);
    EXPECT_LE(play.fastCar->velocity.x, 220 * cap * 3);

    FlxG::save.set("distractions", false);
    play.stageEffects().resetFastCar();
    EXPECT_NE(play.fastCar->velocity.x, 0);
}

// A strike: thunder, the lightning picture, both frightened; the next comes only after 9 to 25 beats.
TEST(StageEffects, LightningStrikesWithPausesAndOnlyWithDistractions) {
    for (bool distractions : {true, false}) {
        HeldScreen s(StageFixture::setup("halloween", "Stage Walk", distractions));
        auto& play = *s.play;
        s.h.seed(7);
        std::vector<int> strikes;
        for (int beat = 1; beat <= 300; ++beat) {
            const int before = play.lightningStrikeBeat;
            s.beat(beat, "Test");
            if (play.lightningStrikeBeat == before) continue;
            strikes.push_back(beat);
            if (strikes.size() == 1) {
                EXPECT_EQ(play.halloweenBG->animation.name(), "lightning");
                EXPECT_EQ(PlayState::boyfriend->currentAnimName(), "scared");
                EXPECT_EQ(PlayState::gf->currentAnimName(), "scared");
                EXPECT_EQ(StageFixture::playing("thunder_1", "week2") + StageFixture::playing("thunder_2", "week2"), 1);
            }
            EXPECT_GE(play.lightningOffset, 8);
            EXPECT_LE(play.lightningOffset, 24);
        }
        if (!distractions) {
            EXPECT_TRUE(strikes.empty());
            continue;
        }
        ASSERT_GE(strikes.size(), 3u);
        EXPECT_GE(strikes[0], 9);
        for (size_t i = 1; i < strikes.size(); ++i) EXPECT_GE(strikes[i] - strikes[i - 1], 9);
    }
}
