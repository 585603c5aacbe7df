// Judgement of scripted presses: each press is judged at its own moment; counters, score, accuracy,
// combo and health follow the rating table and the miss costs of each road.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/Boyfriend.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxKey.h"
#include "input/InputSystem.h"
#include "play/PlayState.h"
#include "play/PlayerInput.h"
#include "play/RatingPopup.h"
#include "rhythm/AccuracyCurve.h"
#include "rhythm/Conductor.h"
#include "rhythm/Note.h"
#include "settings/KeyBinds.h"
#include "support/PlayScript.h"

namespace {

using PlaySession::FixtureSection;

// Four player notes a beat apart (120 bpm), then a fifth nobody presses.
Value fiveNotes() {
    return PlaySession::chart({{true, {{2000, 0}, {2500, 1}, {3000, 2}, {3500, 3}, {4000, 0}}}});
}

struct Expected {
    int sicks, goods, bads, shits, misses, score, combo, highestCombo, played;
    double health, accuracy;
};

void expectTotals(const PlayState& play, const Expected& e) {
    EXPECT_EQ(PlayState::sicks, e.sicks);
    EXPECT_EQ(PlayState::goods, e.goods);
    EXPECT_EQ(PlayState::bads, e.bads);
    EXPECT_EQ(PlayState::shits, e.shits);
    EXPECT_EQ(PlayState::misses, e.misses);
    EXPECT_EQ(play.songScore, e.score);
    EXPECT_EQ(play.combo, e.combo);
    EXPECT_EQ(PlayState::highestCombo, e.highestCombo);
    EXPECT_EQ(play.totalPlayed, e.played);
    EXPECT_NEAR(play.health, e.health, 1e-9);
    EXPECT_NEAR(play.accuracy, e.accuracy, 1e-9);
}

// Early 30 (sick), late 60 (good), late 100 (bad), early 150 (shit), one note left to pass, then a
// press at 4500 ms with nothing to hit.
void playTheScript(PlayScript& script) {
    script.startSong();
    script.press(0, 1970);
    script.press(1, 2560);
    script.press(2, 3100);
    script.press(3, 3350);
    script.press(1, 4500);
    script.stepTo(5000);
}

TEST(PlayJudgement, ScriptedPressesWithGhostTappingOff) {
    PlaySession::Setup setup;
    setup.song = fiveNotes();
    setup.settings = {{"ghost", false}, {"accuracyMod", 0}};
    PlayScript script(setup);
    playTheScript(script);
    const auto play = script.play();
    // Totals: 350 + 200 + 0 - 300 - 10 (missed note) - 10 (empty press);
    // health 1 + 0.04 - 0.03 - 0.06 - 0.1 - 0.1; accuracy (1 + 0.75 + 0.5 - 1) / 6.
    expectTotals(*play, {1, 1, 1, 1, 3, 230, 0, 2, 6, 0.75, 1.25 / 6 * 100});
    ASSERT_EQ(play->saveNotes.size(), 6u);
    const double errors[] = {-30, 60, 100, -150};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(play->saveNotes[i].error, errors[i], 1e-6) << "hit " << i;
    EXPECT_EQ(play->saveJudge, (std::vector<std::string>{"sick", "good", "bad", "shit", "miss", "miss"}));
    EXPECT_EQ(play->saveNotes[4].strumTime, 4000);
    EXPECT_NEAR(play->saveNotes[5].strumTime, 4500, 1e-6);  // a press that found no note: its song time
    EXPECT_EQ(play->saveNotes[5].error, 166);                // the safe window of the recorded safe frames
}

TEST(PlayJudgement, GhostTappingLetsAnEmptyPressGo) {
    PlaySession::Setup setup;
    setup.song = fiveNotes();
    setup.settings = {{"ghost", true}, {"accuracyMod", 0}};
    PlayScript script(setup);
    playTheScript(script);
    expectTotals(*script.play(), {1, 1, 1, 1, 2, 240, 0, 2, 5, 0.85, 1.25 / 5 * 100});
}

TEST(PlayJudgement, TheCurveModeWeighsEachHitAndTakesOneForAMiss) {
    PlaySession::Setup setup;
    setup.song = fiveNotes();
    setup.settings = {{"accuracyMod", 1}};
    PlayScript script(setup);
    playTheScript(script);
    const auto play = script.play();
    // Full credit within 5 ms; the weights of 30, 60, 100 and 150 ms come from the curve.
    const double weights = AccuracyCurve::msWeight(30, 1) + AccuracyCurve::msWeight(60, 1) +
                           AccuracyCurve::msWeight(100, 1) + AccuracyCurve::msWeight(150, 1);
    EXPECT_NEAR(play->totalNotesHit, weights - 1, 1e-6);
    EXPECT_NEAR(play->accuracy, std::max(0.0, (weights - 1) / 5 * 100), 1e-6);
}

}  // namespace

namespace {

// The same key events or gamepad buttons, by the clock, at two frame rates: the judgements agree to
// the millisecond, and each is the press's own distance from its note.
TEST(PlayJudgement, PressesAreJudgedAtTheirOwnMomentAtAnyFrameRate) {
    const double countInMs = 5 * 500;  // five beats at 120 bpm
    const std::vector<std::pair<int, double>> presses{{0, 1983.3}, {1, 2512.7}, {2, 3044.1}, {3, 3461.9}};
    const int lanePads[] = {FlxGamepadInputID::DPAD_LEFT, FlxGamepadInputID::DPAD_DOWN, FlxGamepadInputID::DPAD_UP,
                            FlxGamepadInputID::DPAD_RIGHT};
    for (const bool gamepad : {false, true}) {
        SCOPED_TRACE(gamepad ? "gamepad" : "keyboard");
        std::vector<std::vector<double>> errorsByRate;
        for (const double fps : {60.0, 240.0}) {
            PlaySession::Setup setup;
            setup.song = fiveNotes();
            setup.beforeCreate = [gamepad] { KeyBinds::gamepad = gamepad; };
            PlayScript script(setup, 1 / fps);
            const int pad = gamepad ? InputSystem::connectVirtualGamepad() : -1;
            for (const auto& [lane, songMs] : presses) {
                if (gamepad) {
                    script.buttonAtClock(pad, lanePads[lane], true, countInMs + songMs);
                    script.buttonAtClock(pad, lanePads[lane], false, countInMs + songMs + 30);
                } else {
                    script.keyDownAtClock(PlayScript::arrowKey(lane), countInMs + songMs);
                    script.keyUpAtClock(PlayScript::arrowKey(lane), countInMs + songMs + 30);
                }
            }
            KeyBinds::gamepad = false;
            if (gamepad) InputSystem::disconnectVirtualGamepad(pad);
            std::vector<double> errors;
            for (const auto& record : script.play()->saveNotes) errors.push_back(record.error);
            errorsByRate.push_back(errors);
        }
        ASSERT_EQ(errorsByRate[0].size(), presses.size());
        ASSERT_EQ(errorsByRate[1].size(), presses.size());
        for (std::size_t i = 0; i < presses.size(); ++i) {
            EXPECT_NEAR(errorsByRate[0][i], errorsByRate[1][i], 1.0) << "press " << i;
            EXPECT_NEAR(errorsByRate[0][i], presses[i].second - (2000 + 500.0 * i), 1.0) << "press " << i;
        }
    }
}

// One press takes a second tap of its lane less than 2 ms after the first; at 2 ms both stay.
TEST(PlayJudgement, StackedNotesCloserThanTwoMillisecondsGoWithOnePress) {
    for (const double gapMs : {1.5, 2.0}) {
        PlaySession::Setup setup;
        setup.song = PlaySession::chart({{true, {{2000, 0}, {2000 + gapMs, 0}}}});
        setup.settings = {{"ghost", false}};
        PlayScript script(setup);
        script.startSong();
        script.press(0, 2000);
        const auto play = script.play();
        EXPECT_EQ(PlayState::sicks, 1) << gapMs;
        EXPECT_EQ(play->notes->length(), gapMs < 2 ? 0 : 1) << gapMs;
        script.press(0, 2010);
        script.stepTo(2500);
        EXPECT_EQ(PlayState::sicks, gapMs < 2 ? 1 : 2) << gapMs;
        EXPECT_EQ(PlayState::misses, gapMs < 2 ? 1 : 0) << gapMs;  // an empty press with ghost tapping off
    }
}

// In gamepad mode a button pressed with no note in its lane is a miss like a key press, but only the
// key road takes health for it.
TEST(PlayJudgement, AnEmptyGamepadPressIsAMissThatCostsNoHealth) {
    PlaySession::Setup setup;
    setup.song = fiveNotes();
    setup.settings = {{"ghost", false}};
    setup.beforeCreate = [] { KeyBinds::gamepad = true; };
    PlayScript script(setup);
    const int pad = InputSystem::connectVirtualGamepad();
    script.startSong();
    script.stepTo(1000);
    InputSystem::injectGamepadButton(pad, FlxGamepadInputID::DPAD_DOWN, true);
    script.stepTo(1050);
    InputSystem::injectGamepadButton(pad, FlxGamepadInputID::DPAD_DOWN, false);
    script.stepTo(1100);
    KeyBinds::gamepad = false;
    EXPECT_EQ(PlayState::misses, 1);
    EXPECT_EQ(script.play()->saveJudge, std::vector<std::string>{"miss"});
    EXPECT_EQ(script.play()->health, 1);
}

// Before the song starts a press is never a miss, ghost tapping or not.
TEST(PlayJudgement, APressDuringTheCountdownIsNoMiss) {
    PlaySession::Setup setup;
    setup.song = fiveNotes();
    setup.settings = {{"ghost", false}};
    PlayScript script(setup);
    script.press(0, -1000);
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_EQ(script.play()->health, 1);
    EXPECT_TRUE(script.play()->keys == (std::array<bool, 4>{false, false, false, false}));
}

}  // namespace
