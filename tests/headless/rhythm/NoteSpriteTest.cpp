// The note sprite: times and offsets, skins, quantization colours, sustain trails and the hit window.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "animation/FlxAtlasFrames.h"
#include "assets/Assets.h"
#include "core/FlxG.h"
#include "display/FlxGraphic.h"
#include "json/Json.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "rhythm/Note.h"
#include "rhythm/smTools/SMFile.h"
#include "save/FlxSave.h"
#include "settings/PlayStateChangeables.h"
#include "shell/Paths.h"
#include "support/TestPaths.h"
#include "sys/StringTools.h"

namespace {
// Puts the global state that notes read back to known values before each test: chart, week,
// offsets, tempo, hit window and saved settings. A test changes these globals first and builds its
// Note afterwards, because the expected times, skin, colour and trail size are those the note has
// straight after construction. Tests of per-frame rules then set Conductor::songPosition and call
// update(0), so the outcome depends on the song position and not on elapsed time. TearDown clears
// the save data, the level and the assets; the PlayState and Conductor values simply stay until
// the next SetUp assigns them again.
struct NoteFixture : ::testing::Test {
    void SetUp() override {
        Assets::setRootPath(TestPaths::assetRoot());
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs against a
        // half-loaded asset set; TearDown still runs.
        ASSERT_TRUE(Assets::loadManifest("shared"));
        ASSERT_TRUE(Assets::loadManifest("week6"));
        Paths::setCurrentLevel("week1");  // as the song start sets it: shared is searched
        FlxG::save.data = Value::object();
        // The speed has three decimals on purpose of the trail test: 2.347 and its rounded value
        // 2.35 give different hold heights.
        PlayState::SONG = Json::parse(R"({"song": "Test", "speed": 2.347})");
        PlayState::storyWeek = 1;
        PlayState::songOffset = 0;
        PlayState::isSM = false;
        // At 1 the chart's own speed sets the trail length; SustainTrailShape shows that 1.5 takes
        // the chart speed's place.
        PlayStateChangeables::scrollSpeed = 1;
        // At 120 BPM a beat lasts 60000 / 120 = 500 ms and a step a quarter of that, 125 ms. The
        // times in the colour and trail tests are built on these two numbers.
        Conductor::changeBPM(120);
        Conductor::safeZoneOffset = 166;
        Conductor::timeScale = 1;
    }
    void TearDown() override {
        FlxG::save.data = Value::object();
        Paths::currentLevel.reset();
        Assets::unloadAll();
        Assets::setRootPath("./");
    }
    // Moves the song to the given time and runs one update with no elapsed time. The position
    // stays set and the note keeps its flags (wasGoodHit, tooLate, alpha), so calls on the same
    // note should go forward in time.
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
    // The saved 15 and the song's 5 add up to 20 ms, which is taken off the raw time: -20 - 20 =
    // -40. strumTime, in contrast, stops at 0.
    Note note(-20, 2);
    EXPECT_EQ(note.strumTime, 0);
    EXPECT_EQ(note.rStrumTime, -40);  // not clamped
    EXPECT_EQ(note.x, 50 + Note::swagWidth * 2);
    EXPECT_EQ(note.y, -2000);
    EXPECT_EQ(note.animation.name(), "greenScroll");
    // A note built without a predecessor is its own previous note, so prevNote() can hand out a
    // reference in this case too.
    EXPECT_EQ(&note.prevNote(), &note);

    Note charted(-20, 1, nullptr, false, true);  // the charter keeps the raw time for both
    EXPECT_EQ(charted.rStrumTime, -20);
    auto head = std::make_shared<Note>(0, 1);
    Note piece(10, 1, head, true);
    EXPECT_EQ(&piece.prevNote(), head.get());
}

TEST_F(NoteSprite, AnOffsetThatIsNoFiniteNumberCountsAsZero) {
    struct Case { Value saved; double songOffset; double rStrumTime; };
    // The two offsets are checked separately. A NaN song offset next to a saved 20 still gives
    // 1000 - 20 = 980, and only the unusable half counts as 0. Strings and booleans are not
    // converted: "12" and true both leave 1000.
    const Case cases[] = {
        {"12", 0, 1000},    {Value::object(), 0, 1000}, {std::nan(""), 0, 1000}, {true, 0, 1000},
        {20, std::nan(""), 980}, {Value(), INFINITY, 1000}, {20, 5, 975},
    };
    for (const Case& c : cases) {
        FlxG::save.data["offset"] = c.saved;
        PlayState::songOffset = c.songOffset;
        EXPECT_EQ(Note(1000, 0).rStrumTime, c.rStrumTime) << c.saved << " + " << c.songOffset;
    }
}

TEST_F(NoteSprite, StepManiaOffsetIsSecondsTurnedIntoMs) {
    // After the split, index 2 is the #OFFSET line, which the loop further down replaces; a line
    // added above it would have to move that index.
    std::vector<std::string> lines = StringTools::split(
        "#TITLE:t;\n#MUSIC:a.ogg;\n#OFFSET:-0.5;\n#BPMS:0=120;\n\n//\n#NOTES:\n dance-single:\n", "\n");
    PlayState::sm = std::make_shared<SMFile>(lines);
    PlayState::isSM = true;
    Note note(1000.4, 0);
    // The StepMania offset is added, while the saved offset is subtracted: 1000.4 + (-0.5 * 1000)
    // = 500.4, rounded to 500.
    EXPECT_EQ(note.rStrumTime, 500);  // round(1000.4 - 500)
    // Text, nothing at all and a number too large for a double each leave the time at 1000.4,
    // which is still rounded to 1000.
    for (const char* offset : {"#OFFSET:abc;", "#OFFSET:;", "#OFFSET:1e999;"}) {
        lines[2] = offset;  // no usable offset: 0 s
        PlayState::sm = std::make_shared<SMFile>(lines);
        EXPECT_EQ(Note(1000.4, 0).rStrumTime, 1000) << offset;
    }
    PlayState::isSM = false;
}

TEST_F(NoteSprite, HitWindowAtTenSafeFrames) {
    Note tap(1000, 0);
    tap.mustPress = true;
    // Both ends of the window are open: with 166 ms on each side, 834 and 1166 themselves are
    // outside.
    EXPECT_FALSE(hittableAt(tap, 834));
    EXPECT_TRUE(hittableAt(tap, 834.5));
    EXPECT_TRUE(hittableAt(tap, 1165.5));
    EXPECT_FALSE(hittableAt(tap, 1166));
    // At exactly 166 ms late the note is neither hittable nor too late; tooLate needs the song to
    // be past that point.
    EXPECT_FALSE(tap.tooLate);
    hittableAt(tap, 1166.5);
    EXPECT_TRUE(tap.tooLate);
    EXPECT_LE(tap.alpha, 0.3);

    auto head = std::make_shared<Note>(875, 0);
    Note piece(1000, 0, head, true);
    piece.mustPress = true;
    // A sustain piece has half the early window and one and a half times the late one: 1000 - 83 =
    // 917 and 1000 + 249 = 1249, again with both ends excluded.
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
    // 50 ms late lies between 83 * 0.5 = 41.5 and 83, so both flags hold at once: tooLate does not
    // clear canBeHit.
    EXPECT_TRUE(hittableAt(tap, 1050));
    EXPECT_TRUE(tap.tooLate);
}

TEST_F(NoteSprite, OpponentNotesAreHitWhenTheSongReachesThem) {
    // mustPress is left unset, which makes this an opponent's note. It never becomes hittable
    // here; instead wasGoodHit turns true once the song position reaches 1000, that time included.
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
    // The 17 px frame is drawn six times as wide, 102 px, and 102 / 17 gives a scale of 6.
    EXPECT_EQ(pixel.scale.x, 17 * 6 / 17.0);
    Note pixelTail(0, 0, nullptr, true);
    EXPECT_EQ(pixelTail.frameWidth, 7);

    PlayState::SONG.erase("noteStyle");
    PlayState::storyWeek = 6;
    EXPECT_EQ(Note(0, 0).frameWidth, 17);  // no style in week 6: pixel
    // The week is still 6 here, so both the style and the week call for pixel notes, and the
    // charter's note follows neither.
    PlayState::SONG["noteStyle"] = "pixel";
    Note charter(0, 0, nullptr, false, true);  // the charter ignores the style
    EXPECT_NE(charter.frameWidth, 17);
}

TEST_F(NoteSprite, SkinsAndAntialiasingByNoteStyle) {
    // An unknown style falls back to the normal sheet. The pixel skin stays unsmoothed even with
    // the setting on, while the other skins follow the setting, as the two "spacey" rows show.
    struct Case { Value noteStyle; bool antialiasingSetting; const char* imageKey; bool antialiased; };
    const Case cases[] = {
        {"normal", true, "NOTE_assets.png", true},          {"dark", true, "NOTE_assets_dark.png", true},
        {"spacey", true, "NOTE_assets_spacey.png", true},   {"spacey", false, "NOTE_assets_spacey.png", false},
        {"unknown", true, "NOTE_assets.png", true},         {"pixel", true, "arrows-pixels.png", false},
    };
    for (const Case& c : cases) {
        PlayState::SONG["noteStyle"] = c.noteStyle;
        FlxG::save.data["antialiasing"] = c.antialiasingSetting;
        Note note(0, 1);
        // The checks below dereference the frames and their parent, so a missing sheet has to end
        // the test here.
        ASSERT_TRUE(note.frames() && note.frames()->parent) << c.noteStyle;
        EXPECT_TRUE(StringTools::endsWith(note.frames()->parent->key, c.imageKey))
            << c.noteStyle << ": " << note.frames()->parent->key;
        EXPECT_EQ(note.antialiasing, c.antialiased) << c.noteStyle << " " << c.antialiasingSetting;
        EXPECT_EQ(note.animation.name(), "blueScroll") << c.noteStyle;
    }
}

TEST_F(NoteSprite, FrameRulesForAngleAndDimming) {
    struct Case { double localAngle, modAngle; bool sustainActive, modifiedByLua; double alpha, angle; };
    const Case cases[] = {
        {0, 0, true, false, 1, 0},     {90, 45, true, false, 1, 135},  {-180, 30, true, false, 1, -150},
        {0, 0, false, false, 0.3, 0},  {0, 10, false, true, 1, 10},    // a script's note keeps its alpha
    };
    for (const Case& c : cases) {
        Note note(1000, 0);
        note.localAngle = c.localAngle;
        note.modAngle = c.modAngle;
        note.sustainActive = c.sustainActive;
        note.modifiedByLua = c.modifiedByLua;
        // The note is a full second ahead, outside the hit window, so the dimming for late notes
        // cannot mix with the rule under test. The angle is the sum of its two parts, as in -180 +
        // 30 = -150.
        Conductor::songPosition = 0;
        note.update(0);
        EXPECT_DOUBLE_EQ(note.angle, c.angle);
        EXPECT_DOUBLE_EQ(note.alpha, c.alpha) << c.sustainActive << c.modifiedByLua;
    }
}

TEST_F(NoteSprite, QuantizationColoursAt120Bpm) {
    FlxG::save.data["stepMania"] = true;
    // Colours go by slots of 62.5 ms, half a step: 500 ms is slot 8, on the beat, and red; 750 is
    // slot 12, half a beat on, purple; 625 is slot 10, blue; 562.5 is slot 9, green. A time before
    // zero, slot -1, is expected to be purple.
    const std::pair<double, int> cases[] = {{500, Note::RED_NOTE}, {750, Note::PURP_NOTE}, {625, Note::BLUE_NOTE},
                                            {562.5, Note::GREEN_NOTE}, {-62.5, Note::PURP_NOTE}};
    for (const auto& [time, colour] : cases) {
        // For -62.5 the note is built at 62.5 with an offset of 125, and 62.5 - 125 = -62.5.
        // Passing a negative time directly would also bring in the clamping of strumTime.
        FlxG::save.data["offset"] = time < 0 ? -time * 2 : 0;  // a negative chart time from the offset
        const double strum = time < 0 ? -time : time;
        Note note(strum, 0);
        EXPECT_EQ(note.originColor, colour) << time;
        EXPECT_EQ(note.animation.name(), note.dataColor[static_cast<std::size_t>(colour)] + "Scroll") << time;
    }
    // The last case left an offset of 125 behind, which would turn the 500 ms note below into 375
    // ms, a blue slot.
    FlxG::save.data["offset"] = 0;
    Note red(500, 0);
    EXPECT_EQ(red.localAngle, 180);  // a right-pointing arrow turned to point left
    // By its own time, 500 ms, the segment would be red, so blue can only have come from the note
    // before it.
    Note piece(500, 0, std::make_shared<Note>(375, 1), true);
    EXPECT_EQ(piece.originColor, Note::BLUE_NOTE);  // a segment takes the colour before it (375 ms: slot 6)
}

TEST_F(NoteSprite, SustainTrailShape) {
    // 0.45 px per ms over a 125 ms step at speed 2.35 makes 132.1875 px, and a body is drawn one
    // pixel longer than that: 133.1875.
    const double expectedBody = 0.45 * 125 * 2.35 + 1;  // chart speed 2.347 rounded to 2.35
    EXPECT_DOUBLE_EQ(Note::holdHeight() + 1, expectedBody);
    auto head = std::make_shared<Note>(1000, 1);
    auto first = std::make_shared<Note>(1125, 1, head, true);
    EXPECT_EQ(first->animation.name(), "blueholdend");
    EXPECT_DOUBLE_EQ(first->alpha, 0.6);
    // Each new piece starts as the end cap. Building the next piece with it as predecessor turns
    // it into a body and stretches it, so pieces must be built in chart order, each given the one
    // before.
    auto second = std::make_shared<Note>(1250, 1, first, true);
    EXPECT_EQ(first->animation.name(), "bluehold");
    EXPECT_NEAR(first->height, expectedBody, 1e-9);
    EXPECT_EQ(second->animation.name(), "blueholdend");
    // Centred on the arrow's centre line.
    EXPECT_NEAR(second->x + second->width / 2, head->x + head->width / 2, 1e-9);

    Note alone(0, 2, nullptr, true);  // its own previous note: stretched as a body
    EXPECT_EQ(alone.animation.name(), "greenhold");
    EXPECT_NEAR(alone.height, expectedBody, 1e-9);

    PlayStateChangeables::scrollSpeed = 1.5;
    EXPECT_DOUBLE_EQ(Note::holdHeight(), 0.45 * 125 * 1.5);
    Note charted(0, 2, head, true, true);
    Note plain(0, 2, head, true);
    // Both pieces have the same column and predecessor, so the column's position cancels out and
    // just the charter's 30 px shift remains.
    EXPECT_DOUBLE_EQ(charted.x - plain.x, 30);
}

TEST_F(NoteSprite, DownscrollFlipsSustainsOnly) {
    FlxG::save.data["downscroll"] = true;
    EXPECT_TRUE(Note(0, 0, nullptr, true).flipY);
    EXPECT_FALSE(Note(0, 0).flipY);
}

TEST_F(NoteSprite, ALongChainIsReleasedWithoutDeepRecursion) {
    std::shared_ptr<Note> last;
    // Weak pointers watch the notes without keeping them alive; strong ones would hold up the
    // release that the last line checks.
    std::vector<std::weak_ptr<Note>> watched;  // every 1000th note of the chain
    for (int i = 0; i < 20000; ++i) {
        last = std::make_shared<Note>(i * 10.0, i % 4, last, i % 2 == 1);
        if (i % 1000 == 0) watched.push_back(last);
    }
    EXPECT_FALSE(watched.front().expired()) << "the chain holds its earlier notes";
    // This drops the last outside reference, and each note owns its predecessor. If each
    // destructor simply released the next note, 20000 nested calls could exhaust the stack, so the
    // chain has to be taken apart step by step.
    last.reset();
    for (const auto& note : watched) EXPECT_TRUE(note.expired());
}
