// Notes from chart to receptor: generation (sides, sustain segments, offsets, optimized charts),
// scrolling in both directions, the opponent's side, and held, broken and missed sustains.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "display/FlxSprite.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "rhythm/Note.h"
#include "settings/PlayStateChangeables.h"
#include "support/PlayScript.h"

namespace {

// The notes as set-up left them, before the first frame spawns any.
std::vector<std::shared_ptr<Note>> generated(PlaySession::Setup setup) {
    TestHarness harness(PlaySession::options(std::move(setup)));
    const auto play = harness.stateAs<PlayState>();
    return play ? std::vector<std::shared_ptr<Note>>(play->unspawnNotes.begin(), play->unspawnNotes.end())
                : std::vector<std::shared_ptr<Note>>{};
}

TEST(PlayNotes, ChartLanesGoToTheSectionsSideOrTheOther) {
    for (const bool mustHit : {true, false}) {
        PlaySession::Setup setup;
        setup.song = PlaySession::chart({{mustHit, {{1000, 1}, {1100, 5}}}});
        const auto notes = generated(setup);
        ASSERT_EQ(notes.size(), 2u);
        EXPECT_EQ(notes[0]->noteData, 1);
        EXPECT_EQ(notes[1]->noteData, 1);  // lane 5 plays as lane 1 of the other side
        EXPECT_EQ(notes[0]->mustPress, mustHit);
        EXPECT_EQ(notes[1]->mustPress, !mustHit);
        EXPECT_EQ(notes[0]->x, mustHit ? 50 + 112 + 640 : 50 + 112);
    }
}

TEST(PlayNotes, ASustainBecomesOneSegmentPerWholeStep) {
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{1000, 2, 400}}}}, 100);  // a step is 150 ms
    const auto notes = generated(setup);
    ASSERT_EQ(notes.size(), 3u);
    const auto& head = notes[0];
    EXPECT_TRUE(head->isParent);
    EXPECT_EQ(head->sustainLength, 400);
    ASSERT_EQ(head->children.size(), 2u);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_TRUE(notes[i]->isSustainNote);
        EXPECT_DOUBLE_EQ(notes[i]->strumTime, 1000 + 150.0 * i);
        EXPECT_EQ(notes[i]->spotInLine, i - 1);
        EXPECT_EQ(notes[i]->parent.lock(), head);
        EXPECT_EQ(&notes[i]->prevNote(), notes[i - 1].get());
        EXPECT_TRUE(notes[i]->mustPress);
        EXPECT_EQ(head->children[i - 1].lock(), notes[i]);
    }
}

// Notes due on screen join the live notes one per frame, earliest first, however many are due.
TEST(PlayNotes, DueNotesSpawnOnePerFrame) {
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{100, 0}, {100, 1}, {200, 2}}}});
    PlayScript script(setup);
    const auto play = script.play();
    ASSERT_TRUE(play);
    auto& harness = script.harness();
    while (play->notes->length() == 0 && Conductor::songPosition < 0) harness.step();
    for (std::size_t live = 1; live <= 3; ++live) {
        EXPECT_EQ(play->notes->length(), int(live));
        EXPECT_EQ(play->unspawnNotes.size(), 3 - live);
        harness.step();
    }
    EXPECT_EQ(play->notes->length(), 3);
}

// The song's own offset comes from its marker file (PlayOffsetMarker); without one it is 0.
TEST(PlayNotes, StrumTimesCarryTheSavedOffsetAndNeverGoBelowZero) {
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{1000, 0}, {0, 1}, {-100, 2}}}});
    setup.settings = {{"offset", 20}};
    const auto notes = generated(setup);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0]->strumTime, 0);  // -100 + 20
    EXPECT_EQ(notes[1]->strumTime, 20);
    EXPECT_EQ(notes[2]->strumTime, 1020);
}

TEST(PlayNotes, AnOptimizedChartHoldsOnlyThePlayersNotes) {
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{1000, 0}, {1100, 4, 300}, {1200, 1}}}});
    setup.settings = {{"optimize", true}};
    PlayScript script(setup);
    const std::vector<std::shared_ptr<Note>> notes(script.play()->unspawnNotes.begin(),
                                                   script.play()->unspawnNotes.end());
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_TRUE(notes[0]->mustPress && notes[1]->mustPress);
    EXPECT_EQ(&notes[1]->prevNote(), notes[0].get());
    EXPECT_EQ(PlayState::strumLineNotes->length(), 4);
    EXPECT_NEAR(PlayState::playerStrums->members[0]->x, 415, 1e-9);
}

// A note travels 0.45 px per ms times the rounded speed and sits on its receptor at its time.
TEST(PlayNotes, NotesScrollTowardTheirReceptorInBothDirections) {
    for (const bool downscroll : {false, true}) {
        PlaySession::Setup setup;
        setup.song = PlaySession::chart({{true, {{3000, 2}}}}, 120, 2.346);
        setup.settings = {{"downscroll", downscroll}};
        PlayScript script(setup);
        script.startSong();
        script.stepTo(2500);
        const auto play = script.play();
        ASSERT_EQ(play->notes->length(), 1);
        const auto& note = play->notes->members[0];
        const double receptorY = PlayState::playerStrums->members[2]->y;
        const double travel = 0.45 * (Conductor::songPosition - 3000) * 2.35;
        EXPECT_NEAR(note->y, downscroll ? receptorY + travel : receptorY - travel, 1e-6) << downscroll;
        EXPECT_EQ(note->x, PlayState::playerStrums->members[2]->x);
    }
}

TEST(PlayNotes, TheOpponentSingsItsNoteWhenTheSongReachesIt) {
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{false, {{2000, 1}}}});
    PlayScript script(setup);
    script.startSong();
    script.stepTo(1990);
    const auto play = script.play();
    ASSERT_EQ(play->notes->length(), 1);
    script.stepTo(2040);
    EXPECT_EQ(play->notes->length(), 0);
    EXPECT_EQ(PlayState::dad->currentAnimName(), "singDOWN");
    EXPECT_FALSE(play->camZooming);  // "Tutorial" never zooms on the beat
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_EQ(play->health, 1);
}

struct Hold {
    const char* name;
    double releaseMs;  // < 0: the head is never pressed
    double health;
    int misses;
    int segmentsHit;
};

class PlayHold : public ::testing::TestWithParam<Hold> {};

// A head at 2000 ms with four segments (2125 .. 2500): held through, let go after two, or missed.
TEST_P(PlayHold, SustainsCostWhatTheirBreakCosts) {
    const Hold& hold = GetParam();
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{2000, 0, 500}}}});
    setup.settings = {{"ghost", true}};
    PlayScript script(setup);
    script.startSong();
    if (hold.releaseMs >= 0) script.press(0, 2000, hold.releaseMs - 2000);
    script.stepTo(3000);
    const auto play = script.play();
    EXPECT_NEAR(play->health, hold.health, 1e-9);
    EXPECT_EQ(PlayState::misses, hold.misses);
    int segmentsHit = 0;
    for (const auto& record : play->saveNotes) segmentsHit += record.sustain == -1;
    EXPECT_EQ(segmentsHit, hold.segmentsHit);
    EXPECT_EQ(play->notes->length(), 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, PlayHold,
                         ::testing::Values(Hold{"heldThrough", 2700, 1.04, 0, 4},
                                           Hold{"releasedAfterTwo", 2230, 1.04 - 0.2, 1, 2},
                                           Hold{"headMissed", -1, 1 - 0.1 - 0.2, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The segment after a hit head is clipped at the receptor line even once its head is gone.
TEST(PlayNotes, AHitHeadsTrailClipsAtTheLine) {
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{2000, 0, 125}}}});
    PlayScript script(setup);
    script.startSong();
    script.press(0, 2000, 10);
    const auto play = script.play();
    ASSERT_EQ(play->notes->length(), 1);
    const auto segment = play->notes->members[0];
    ASSERT_TRUE(segment->isSustainNote);
    EXPECT_TRUE(segment->prevNote().wasGoodHit);
    script.stepTo(2125);
    EXPECT_TRUE(segment->clipRect.has_value());
}

}  // namespace
