// Note construction (times, skin, quantization, sustain trail) and the per-frame hit window.
#include "rhythm/Note.h"

#include <cmath>

#include "math/FlxMath.h"
#include "play/ChartNotes.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "rhythm/Record.h"
#include "rhythm/smTools/SMFile.h"
#include "settings/PlayStateChangeables.h"
#include "settings/VeskEngineData.h"
#include "shell/HelperFunctions.h"
#include "shell/Paths.h"

// Builds a note sprite completely in its constructor, then refreshes its hit flags every frame.
// Construction sets the times, loads the skin, places the note in its lane, and then either
// quantizes the arrow's colour or shapes a sustain segment. A segment also reshapes the one before
// it and copies its colour, so a chain has to be built from head to tail. Skin, tempo and scroll
// speed are read from shared play state during construction, so these must be set first.
Note::Note(double strumTime_, int noteData_, std::shared_ptr<Note> previous, bool sustainNote, bool inCharter)
    : FlxSprite(0, 0), prevNote_(std::move(previous)) {
    isSustainNote = sustainNote;
    x += 50;
    y -= 2000;  // far above the screen until the owner places it

    strumTime = rStrumTime = strumTime_;
    if (!inCharter) {
        // Taken from strumTime before it is raised to 0 below: a time of -30 with an offset of -50
        // still gives chart time 20, so the colour follows the chart.
        rStrumTime = strumTime - ChartNotes::offsetMs();
        if (PlayState::isSM && PlayState::sm && PlayState::sm->header)
            rStrumTime = HelperFunctions::roundHalfUp(rStrumTime + PlayState::sm->header->offsetSeconds() * 1000);
    }
    if (strumTime < 0) strumTime = 0;
    noteData = noteData_;

    loadSkin(inCharter);
    x += swagWidth * noteData;
    animation.play(colorName(noteData) + "Scroll");
    originColor = noteData & 3;

    if (VeskEngineData::get<bool>("stepMania") && !isSustainNote) quantize();
    if (VeskEngineData::get<bool>("downscroll") && isSustainNote) flipY = true;
    if (isSustainNote) shapeSustain(inCharter);
}

// Stops at the first note that something else still holds. With a use count of 1, next is the sole
// owner, and taking its prevNote_ out first leaves its destructor nothing to recurse into.
Note::~Note() {
    // A chart's notes form one long prevNote chain: release it step by step instead of one nested
    // destructor per note.
    std::shared_ptr<Note> next = std::move(prevNote_);
    while (next && next.use_count() == 1) next = std::move(next->prevNote_);
}

void Note::loadSkin(bool inCharter) {
    if (inCharter) return loadAtlasSkin("NOTE_assets");
    const Value& style = Record::get(PlayState::SONG, "noteStyle");
    // A chart without a style falls back on the story week: 6 gets the pixel skin, others the
    // normal one.
    const std::string noteStyle = style.is_null() ? (PlayState::storyWeek == 6 ? "pixel" : "normal") : Dyn::toString(style);
    if (noteStyle == "dark") loadAtlasSkin("NOTE_assets_dark");
    else if (noteStyle == "pixel") loadPixelSkin();
    else if (noteStyle == "spacey") loadAtlasSkin("NOTE_assets_spacey");
    else loadAtlasSkin("NOTE_assets");
}

void Note::loadAtlasSkin(const std::string& atlasKey) {
    setFrames(Paths::getSparrowAtlas(atlasKey));
    for (const std::string& c : dataColor) {
        animation.addByPrefix(c + "Scroll", c + " alone");
        animation.addByPrefix(c + "hold", c + " hold");
        animation.addByPrefix(c + "holdend", c + " tail");
    }
    setGraphicSize(std::trunc(width * 0.7));
    updateHitbox();
    if (VeskEngineData::get<bool>("antialiasing")) antialiasing = true;
}

void Note::loadPixelSkin() {
    loadGraphic(Paths::image("weeb/pixelUI/arrows-pixels", "week6"), true, 17, 17);
    if (isSustainNote) loadGraphic(Paths::image("weeb/pixelUI/arrowEnds", "week6"), true, 7, 6);
    for (int i = 0; i < 4; ++i) {
        const std::string& c = dataColor[static_cast<std::size_t>(i)];
        // The frame numbers serve both sheets: a sustain has replaced the arrows with arrowEnds
        // above, so 4 + i is an arrow on one sheet and a tail on the other.
        animation.add(c + "Scroll", {4 + i});
        animation.add(c + "hold", {i});
        animation.add(c + "holdend", {4 + i});
    }
    setGraphicSize(std::trunc(width * PlayState::daPixelZoom));
    updateHitbox();
}

void Note::quantize() {
    // Eighth-beat slots from time 0: on the beat red, half beat purple, quarter beats blue, the rest green.
    const int row = HelperFunctions::roundHalfUp(rStrumTime / (Conductor::stepCrochet * 0.5));
    const int slot = row % 8;
    // The remainder keeps the sign of a negative row, so slot can fall below 0 and must not index
    // the array. At 120 bpm a slot is 62.5 ms: 250 ms is row 4, purple, and 500 ms is row 8, slot
    // 0, red.
    const int colour = slot >= 0 && slot < 8 ? quantityColor[static_cast<std::size_t>(slot)] : 0;
    animation.play(colorName(colour) + "Scroll");
    // Takes off the turn of the borrowed colour's arrow and adds the lane's own: red (0) shown in
    // lane 0 (180) turns by 180, while a lane's own colour turns by 0.
    localAngle -= arrowAngles[static_cast<std::size_t>(colour)];
    localAngle += arrowAngles[static_cast<std::size_t>(noteData & 3)];
    originColor = colour;
}

double Note::holdHeight() {
    const double speed = PlayStateChangeables::scrollSpeed == 1 ? Record::getFloat(PlayState::SONG, "speed")
                                                                : PlayStateChangeables::scrollSpeed;
    // A 125 ms step at speed 2 gives 0.45 * 125 * 2 = 112.5 px.
    return 0.45 * Conductor::stepCrochet * FlxMath::roundDecimal(speed, 2);
}

void Note::shapeSustain(bool inCharter) {
    Note& prev = prevNote();
    const double bodyHeight = holdHeight();
    alpha = 0.6;
    x += width / 2;
    // Passes the head's colour, quantized or not, down the chain segment by segment.
    originColor = prev.originColor;
    animation.play(colorName(originColor) + "holdend");
    updateHitbox();
    x -= width / 2;  // centred on the arrow's centre line
    if (inCharter) x += 30;
    if (!prev.isSustainNote) return;
    // The segment before this one becomes a hold body, bodyHeight + 1 px tall.
    prev.animation.play(colorName(prev.originColor) + "hold");
    prev.updateHitbox();
    // Scales relative to the present height: a 50 px body that must reach 113.5 px is stretched
    // 2.27 times. The hitbox is refreshed before this to measure it and again after, so that the
    // offset read below fits the new size.
    if (prev.height > 0) prev.scale.y *= (bodyHeight + 1) / prev.height;
    prev.updateHitbox();
    prev.noteYOff = HelperFunctions::roundHalfUp(-prev.offset.y);
    noteYOff = HelperFunctions::roundHalfUp(-offset.y);
}

void Note::update(double elapsed) {
    FlxSprite::update(elapsed);
    angle = localAngle + modAngle;
    if (!modifiedByLua && !sustainActive) alpha = 0.3;

    const double pos = Conductor::songPosition;
    if (mustPress) {
        canBeHit = inHitWindowAt(pos);
        // update() never clears tooLate, and a note already hit does not become late. With 10 safe
        // frames the edge is 166 ms after the strum time.
        if (lateAt(pos) && !wasGoodHit) tooLate = true;
    } else {
        canBeHit = false;
        if (strumTime <= pos) wasGoodHit = true;
    }
    if (tooLate && alpha > 0.3) alpha = 0.3;
}

bool Note::inHitWindowAt(double posMs) const {
    const double zone = Conductor::safeZoneOffset;
    // Both ends are exclusive. With a zone of 166 ms, a sustain segment can be hit from 83 ms
    // before its time until 249 ms after it.
    return isSustainNote ? strumTime > posMs - zone * 1.5 && strumTime < posMs + zone * 0.5
                         : strumTime > posMs - zone && strumTime < posMs + zone;
}

// The late edge is zone × time scale by design: it narrows and widens with the safe frames.
bool Note::lateAt(double posMs) const { return strumTime < posMs - Conductor::safeZoneOffset * Conductor::timeScale; }
