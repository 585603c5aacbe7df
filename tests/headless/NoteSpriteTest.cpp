// The note sprite: times and offsets, skins, quantization colours, sustain trails and the hit window.
#include <gtest/gtest.h>

#include <memory>

#include "Conductor.h"
#include "Note.h"
#include "Paths.h"
#include "animation/FlxAtlasFrames.h"
#include "PlayState.h"
#include "PlayStateChangeables.h"
#include "assets/Assets.h"
#include "core/FlxG.h"
#include "json/Json.h"
#include "save/FlxSave.h"
#include "smTools/SMFile.h"
#include "support/TestPaths.h"
#include "sys/StringTools.h"

namespace {
// Builds single notes and short chains against the real assets and checks what the constructor and
// update make of them. A note takes its surroundings from globals: the save, the song on
// PlayState, the scroll speed, and the Conductor's clock and hit window. The fixture therefore
// sets these before each test, and a test changes what it needs before constructing the note.
// Timing checks move the song position, run one update and then read the note's flags.
struct NoteFixture : ::testing::Test {
    void SetUp() override {
        Assets::setRootPath(TestPaths::assetRoot());
        ASSERT_TRUE(Assets::loadManifest("shared"));
        ASSERT_TRUE(Assets::loadManifest("week6"));
        Paths::setCurrentLevel("week1");  // as the song start sets it: shared is searched
        FlxG::save.data = Value::object();
        PlayState::SONG = Json::parse(R"({"song": "Test", "speed": 2.347})");
        PlayState::storyWeek = 1;
        PlayState::songOffset = 0;
        PlayState::isSM = false;
        PlayStateChangeables::scrollSpeed = 1;
        Conductor::changeBPM(120);
        // Ten frames at 60 a second last 166.7 ms, cut to 166 here; the edges in the hit window
        // test are counted from this value.
        Conductor::safeZoneOffset = 166;
        Conductor::timeScale = 1;
    }
    void TearDown() override {
        FlxG::save.data = Value::object();
        Paths::currentLevel.reset();
        Assets::unloadAll();
        Assets::setRootPath("./");
    }
    // Moves the global song clock, then runs an update of zero length to refresh the note's flags.
    // Callers also rely on the other flags this sets, such as tooLate and wasGoodHit.
    static bool hittableAt(Note& note, double songPosition) {
        Conductor::songPosition = songPosition;
        note.update(0);
        return note.canBeHit;
    }
};
using NoteSprite = NoteFixture;
}  // namespace

TEST_F(NoteSprite, TimesOffsetsAndPlacement) {
    FlxG::save.data["offset"] = 15;
    PlayState::songOffset = 5;
    // Both offsets are taken off the raw time: -20 - (15 + 5) = -40.
    Note note(-20, 2);
    EXPECT_EQ(note.strumTime, 0);
    EXPECT_EQ(note.rStrumTime, -40);  // not clamped
    EXPECT_EQ(note.x, 50 + Note::swagWidth * 2);
    EXPECT_EQ(note.y, -2000);
    EXPECT_EQ(note.animation.name(), "greenScroll");
    EXPECT_EQ(&note.previous(), &note);

    Note charted(-20, 1, nullptr, false, true);  // the charter keeps the raw time for both
    EXPECT_EQ(charted.rStrumTime, -20);
}

TEST_F(NoteSprite, StepManiaOffsetIsSecondsTurnedIntoMs) {
    std::vector<std::string> lines = StringTools::split(
        "#TITLE:t;\n#MUSIC:a.ogg;\n#OFFSET:-0.5;\n#BPMS:0=120;\n\n//\n#NOTES:\n dance-single:\n", "\n");
    PlayState::sm = std::make_shared<SMFile>(lines);
    PlayState::isSM = true;
    Note note(1000.4, 0);
    EXPECT_EQ(note.rStrumTime, 500);  // round(1000.4 - 500)
    PlayState::isSM = false;
}

TEST_F(NoteSprite, HitWindowAtTenSafeFrames) {
    Note tap(1000, 0);
    tap.mustPress = true;
    // Both edges are exclusive: exactly 166 ms early or late is outside the window, 165.5 ms late
    // is inside.
    EXPECT_FALSE(hittableAt(tap, 834));
    EXPECT_TRUE(hittableAt(tap, 834.5));
    EXPECT_TRUE(hittableAt(tap, 1165.5));
    EXPECT_FALSE(hittableAt(tap, 1166));
    EXPECT_FALSE(tap.tooLate);
    // Called only to refresh the flags: at 1166 the note was not yet too late, and half a
    // millisecond more makes it so.
    hittableAt(tap, 1166.5);
    EXPECT_TRUE(tap.tooLate);
    EXPECT_LE(tap.alpha, 0.3);

    auto head = std::make_shared<Note>(875, 0);
    Note piece(1000, 0, head, true);
    piece.mustPress = true;
    // A sustain piece gets half the window early and one and a half times the window late: 1000 -
    // 83 = 917 and 1000 + 249 = 1249, both excluded.
    EXPECT_FALSE(hittableAt(piece, 917));
    EXPECT_TRUE(hittableAt(piece, 917.5));
    EXPECT_TRUE(hittableAt(piece, 1248.5));
    EXPECT_FALSE(hittableAt(piece, 1249));
}

TEST_F(NoteSprite, LateEdgeFollowsTheTimeScale) {
    // 5 safe frames: hittable until 83 ms late, but too late after 41.5 ms.
    Conductor::safeZoneOffset = 83;
    Conductor::timeScale = 0.5;
    Note tap(1000, 1);
    tap.mustPress = true;
    // 50 ms late lies between the two edges, 41.5 and 83, so the note is hittable and too late at
    // once.
    EXPECT_TRUE(hittableAt(tap, 1050));
    EXPECT_TRUE(tap.tooLate);
}

TEST_F(NoteSprite, OpponentNotesAreHitWhenTheSongReachesThem) {
    // mustPress is left unset, which makes this an opponent note: it marks itself hit at exactly
    // 1000 ms, while canBeHit stays false.
    Note note(1000, 3);
    EXPECT_FALSE(hittableAt(note, 999.9));
    EXPECT_FALSE(note.wasGoodHit);
    EXPECT_FALSE(hittableAt(note, 1000));
    EXPECT_TRUE(note.wasGoodHit);
}

TEST_F(NoteSprite, SkinsFollowTheNoteStyleAndWeek) {
    Note atlas(0, 0);
    EXPECT_GT(atlas.frames() ? atlas.frames()->numFrames() : 0u, 0u);

    PlayState::SONG["noteStyle"] = "pixel";
    Note pixel(0, 0);
    EXPECT_EQ(pixel.frameWidth, 17);
    EXPECT_EQ(pixel.scale.x, 17 * 6 / 17.0);
    Note pixelTail(0, 0, nullptr, true);
    EXPECT_EQ(pixelTail.frameWidth, 7);

    PlayState::SONG.erase("noteStyle");
    PlayState::storyWeek = 6;
    EXPECT_EQ(Note(0, 0).frameWidth, 17);  // no style in week 6: pixel
    PlayState::SONG["noteStyle"] = "pixel";
    Note charter(0, 0, nullptr, false, true);  // the charter ignores the style
    EXPECT_NE(charter.frameWidth, 17);
}

TEST_F(NoteSprite, QuantizationColoursAt120Bpm) {
    FlxG::save.data["stepMania"] = true;
    // A beat lasts 500 ms, so 500 is on the beat, 750 half a beat off, 625 a quarter and 562.5 an
    // eighth. The time of -62.5 is also an eighth off, but it is expected in purple, not green.
    const std::pair<double, int> cases[] = {{500, Note::RED_NOTE}, {750, Note::PURP_NOTE}, {625, Note::BLUE_NOTE},
                                            {562.5, Note::GREEN_NOTE}, {-62.5, Note::PURP_NOTE}};
    for (const auto& [time, colour] : cases) {
        FlxG::save.data["offset"] = time < 0 ? -time * 2 : 0;  // a negative chart time from the offset
        // The note is built with the positive time, and the offset of twice that carries it below
        // zero: 62.5 - 125 = -62.5.
        const double strum = time < 0 ? -time : time;
        Note note(strum, 0);
        EXPECT_EQ(note.originColor, colour) << time;
        EXPECT_EQ(note.animation.name(), note.dataColor[static_cast<std::size_t>(colour)] + "Scroll") << time;
    }
    FlxG::save.data["offset"] = 0;
    Note red(500, 0);
    EXPECT_EQ(red.localAngle, 180);  // a right-pointing arrow turned to point left
    // By its own time, 500 ms, this piece would be red like the note above.
    Note piece(500, 0, std::make_shared<Note>(375, 1), true);
    EXPECT_EQ(piece.originColor, Note::BLUE_NOTE);  // a segment takes the colour before it (375 ms: slot 6)
}

TEST_F(NoteSprite, SustainTrailShape) {
    // This gives 56.25 * 2.35 + 1 = 133.1875 px; 125 ms is one step, a quarter of a beat, at 120
    // BPM.
    const double expectedBody = 0.45 * 125 * 2.35 + 1;  // chart speed 2.347 rounded to 2.35
    EXPECT_DOUBLE_EQ(Note::holdHeight() + 1, expectedBody);
    auto head = std::make_shared<Note>(1000, 1);
    auto first = std::make_shared<Note>(1125, 1, head, true);
    EXPECT_EQ(first->animation.name(), "blueholdend");
    EXPECT_DOUBLE_EQ(first->alpha, 0.6);
    // Constructing the second piece changes the first, which turns from the trail's end into a
    // body and is stretched; that is why first is checked again.
    auto second = std::make_shared<Note>(1250, 1, first, true);
    EXPECT_EQ(first->animation.name(), "bluehold");
    EXPECT_NEAR(first->height, expectedBody, 1e-9);
    EXPECT_EQ(second->animation.name(), "blueholdend");
    // Centred on the arrow's centre line.
    EXPECT_NEAR(second->x + second->width / 2, head->x + head->width / 2, 1e-9);

    Note alone(0, 2, nullptr, true);  // its own previous note: stretched as a body
    EXPECT_EQ(alone.animation.name(), "greenhold");
    EXPECT_NEAR(alone.height, expectedBody, 1e-9);

    // A scroll speed other than 1 takes the place of the chart's own speed: 56.25 * 1.5 = 84.375.
    PlayStateChangeables::scrollSpeed = 1.5;
    EXPECT_DOUBLE_EQ(Note::holdHeight(), 0.45 * 125 * 1.5);
    Note charted(0, 2, head, true, true);
    Note plain(0, 2, head, true);
    EXPECT_DOUBLE_EQ(charted.x - plain.x, 30);
}

TEST_F(NoteSprite, DownscrollFlipsSustainsOnly) {
    FlxG::save.data["downscroll"] = true;
    EXPECT_TRUE(Note(0, 0, nullptr, true).flipY);
    EXPECT_FALSE(Note(0, 0).flipY);
}

TEST_F(NoteSprite, ALongChainIsReleasedWithoutDeepRecursion) {
    // Only the newest note is held here, and the reset lets go of the whole chain. If each release
    // ran inside the one before, it would nest 20000 deep and could exhaust the stack, so a
    // failure shows as a crash, not as a failed expectation.
    std::shared_ptr<Note> last;
    for (int i = 0; i < 20000; ++i) last = std::make_shared<Note>(i * 10.0, i % 4, last, i % 2 == 1);
    last.reset();
    SUCCEED();
}
