// The chart preview: the player's notes of the selected chart (lanes by section, trails, the saved
// offset), four receptors, the warm-up, notes joining one per frame and scrolling at the chart's
// speed, closing with SPACE, and the cameras it leaves behind.
#include <gtest/gtest.h>

#include "display/FlxSprite.h"
#include "headless/scenes/OverlayFixture.h"
#include "input/FlxKey.h"
#include "menus/DiffOverview.h"
#include "menus/FreeplayState.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "rhythm/Note.h"

namespace {
struct ChartPreview : OverlayFixture {
    std::shared_ptr<DiffOverview> preview;

    void SetUp() override {
        OverlayFixture::SetUp();
        FlxG::save.data["offset"] = 10;  // ms, added to every note
        Value chart = Json::parse(R"({"song": "Tutorial", "bpm": 120, "speed": 2.5, "needsVoices": true, "notes": [
            {"mustHitSection": true, "sectionNotes": [[1000, 0, 0], [1000, 5, 0], [1500, 1, 312.5], [-20.4, 3, 0]]},
            {"mustHitSection": false, "sectionNotes": [[2000, 6, 0], [2000, 1, 0]]}]})");
        FreeplayState::songs = {SongMetadata("Tutorial", 0, "gf")};
        FreeplayState::songData.assign(1, {});
        auto& normal = FreeplayState::songData[0][1];
        normal.listed = normal.loaded = true;
        normal.chart = chart;
        FreeplayState::songData[0][0].loaded = true;  // easy: an empty slot
        FreeplayState::curSelected = 0;
        FreeplayState::curDifficulty = 1;
        FreeplayState::openedPreview = false;
    }
    void TearDown() override {
        FreeplayState::songs.clear();
        FreeplayState::songData.clear();
        OverlayFixture::TearDown();
    }
    void openPreview() {
        preview = std::make_shared<DiffOverview>();
        open(preview);
    }
};
}  // namespace

TEST_F(ChartPreview, OnlyThePlayersNotesComeWithTheirTrailsAndTheSavedOffset) {
    openPreview();
    struct Expected {
        double time;
        int lane;
        bool sustain;
    };
    // 120 bpm: a step is 125 ms, so a 312.5 ms hold has two trail pieces, one and two steps on.
    const Expected expected[] = {{0, 3, false},      {1010, 0, false},   {1510, 1, false},
                                 {1635, 1, true},    {1760, 1, true},    {2010, 2, false}};
    ASSERT_EQ(preview->unspawnNotes.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto& note = *preview->unspawnNotes[i];
        EXPECT_EQ(note.strumTime, expected[i].time);
        EXPECT_EQ(note.noteData, expected[i].lane);
        EXPECT_EQ(note.isSustainNote, expected[i].sustain);
        EXPECT_TRUE(note.mustPress);
    }
    EXPECT_EQ(preview->unspawnNotes[0]->baseStrum, -20) << "the time before the offset, rounded";
    EXPECT_EQ(preview->unspawnNotes[1]->baseStrum, 1000);
    EXPECT_EQ(preview->unspawnNotes[2]->sustainLength, 312.5);
}

// The offset is read as every setting is: a saved text is no number, so the notes keep their chart times.
TEST_F(ChartPreview, AnOffsetSavedAsTextCountsAsNone) {
    FlxG::save.data["offset"] = "12";
    openPreview();
    ASSERT_GE(preview->unspawnNotes.size(), 2u);
    EXPECT_EQ(preview->unspawnNotes[1]->strumTime, 1000);
}

TEST_F(ChartPreview, ReceptorsStandRightOfTheMiddleOnAZoomedOutCamera) {
    const CameraList before = FlxG::cameras.list;
    openPreview();
    ASSERT_EQ(DiffOverview::playerStrums->members.size(), 4u);
    for (int lane = 0; lane < 4; ++lane) {
        const auto& receptor = DiffOverview::playerStrums->members[std::size_t(lane)];
        EXPECT_EQ(receptor->x, 690 + 112 * lane) << lane;
        EXPECT_EQ(receptor->y, 55);
        EXPECT_EQ(receptor->animation.name(), "static");
        EXPECT_EQ(receptor->ID, lane);
    }
    EXPECT_TRUE(FreeplayState::openedPreview);
    ASSERT_EQ(FlxG::cameras.list.size(), before.size() + 2);
    EXPECT_EQ(FlxG::cameras.list.back(), preview->camHUD);
    EXPECT_EQ(FlxCamera::defaultCameras, CameraList{preview->camGame});
    EXPECT_EQ(preview->camHUD->zoom(), 0.6);
    EXPECT_EQ(preview->camHUD->height, 720);
    EXPECT_EQ(preview->camHUD->x, 280);
    EXPECT_EQ(preview->blackBox->x, 590);
    EXPECT_EQ(preview->blackBox->y, -35);
}

TEST_F(ChartPreview, AfterTheWarmUpNotesJoinOneAFrameAndScrollAtTheChartsSpeed) {
    openPreview();
    press(FlxKey::SPACE);  // inside the first ten updates: ignored
    h->steps(7);
    EXPECT_FALSE(preview->stopDoingShit);
    EXPECT_EQ(Conductor::songPosition, 0) << "the clock waits out the warm-up";
    EXPECT_TRUE(preview->notes->members.empty());

    // All six are due within 3.5 s; the first, at 0 ms, is hit (and goes) as soon as it joins.
    for (std::size_t joined = 1; joined <= 3; ++joined) {
        h->step();
        EXPECT_EQ(preview->unspawnNotes.size(), 6 - joined);
    }
    EXPECT_EQ(preview->unspawnNotes.front()->strumTime, 1635) << "in time order";
    h->steps(10);
    const double speed = 2.5;  // so a note 1000 ms ahead is 1125 px below its receptor
    for (const auto& note : preview->notes->members) {
        if (!note || !note->alive) continue;
        const auto& receptor = DiffOverview::playerStrums->members[std::size_t(note->noteData)];
        double y = receptor->y - 0.45 * (Conductor::songPosition - note->strumTime) * speed;
        if (note->isSustainNote) y -= note->height / 2;
        EXPECT_DOUBLE_EQ(note->y, y) << note->strumTime;
        EXPECT_EQ(note->x, receptor->x);
    }
    EXPECT_GT(Conductor::songPosition, 0);
}

TEST_F(ChartPreview, SpaceFadesItOutAndClosingGivesTheCamerasBack) {
    const CameraList before = FlxG::cameras.list, defaults = FlxCamera::defaultCameras;
    openPreview();
    h->steps(12);
    press(FlxKey::SPACE);
    EXPECT_TRUE(preview->stopDoingShit);
    EXPECT_FALSE(FreeplayState::openedPreview);
    const double stoppedAt = Conductor::songPosition;
    h->steps(70);
    EXPECT_EQ(Conductor::songPosition, stoppedAt) << "inert once closed";
    EXPECT_EQ(preview->camHUD->alpha, 0);
    EXPECT_EQ(h->overlays().size(), 1u) << "it stays open until the list closes it";

    songScreen->closeSubState();
    h->step();
    EXPECT_EQ(FlxG::cameras.list, before);
    EXPECT_EQ(FlxCamera::defaultCameras, defaults);
}

TEST_F(ChartPreview, WithoutAChartAtTheDifficultyItDoesNotOpen) {
    const CameraList before = FlxG::cameras.list;
    FreeplayState::curDifficulty = 0;
    openPreview();
    h->step();
    EXPECT_TRUE(h->traced("no chart at this difficulty to preview"));
    EXPECT_TRUE(h->overlays().empty());
    EXPECT_EQ(FlxG::cameras.list, before);
    EXPECT_FALSE(FreeplayState::openedPreview);
}
