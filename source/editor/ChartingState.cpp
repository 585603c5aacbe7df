// The chart editor: set-up, grid drawing, editing operations, files, the frame loop and the panels.
#include "editor/ChartingState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/FlxG.h"
#include "core/Trace.h"
#include "addons/FlxGridOverlay.h"
#include "display/FlxSprite.h"
#include "editor/ChartFile.h"
#include "editor/SectionRender.h"
#include "flash/DisplayEvent.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "play/PlayState.h"
#include "render/FlxCamera.h"
#include "rhythm/Conductor.h"
#include "rhythm/Event.h"
#include "rhythm/Record.h"
#include "rhythm/Section.h"
#include "rhythm/Song.h"
#include "rhythm/TimingStruct.h"
#include "rhythm/smTools/SMFile.h"
#include "rhythm/smTools/SMHeader.h"
#include "save/FlxSave.h"
#include "settings/Highscore.h"
#include "settings/VeskEngineData.h"
#include "characters/HealthIcon.h"
#include "shell/CoolUtil.h"
#include "shell/HelperFunctions.h"
#include "shell/LoadingState.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "sys/File.h"
#include "sys/FileReference.h"
#include "sys/FileSystem.h"
#include "sys/IOError.h"
#include "sys/Std.h"
#include "sys/StringTools.h"
#include "text/FlxText.h"
#include "ui/FlxUI.h"
#include "ui/FlxUIButton.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIDropDownMenu.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUITabMenu.h"
#include "ui/FlxUIText.h"

namespace {
// End time of the last section, so that any later time still falls into it. sectionIndexAt reads
// an end that is not a number, such as the null of a saved chart, as this value too.
constexpr double kOpen = std::numeric_limits<double>::infinity();
// Must follow GRID_SIZE: 640 / 16 gives cells of 40 px.
constexpr double kTileHeight = 640;         // px: 16 cells of GRID_SIZE
// Grid tiles added after the end of the music. buildTiles makes a section for each tile that lacks
// one, and chartToKeep later drops those left untouched.
constexpr int kTilesBeyondSong = 1920;
constexpr double kFarthestMs = 1e9;         // ms (11 days): entries beyond it are not drawn
constexpr double kMessageSeconds = 4;       // s a message stays over the grid
// The position in this list is the raw lane 0..7 that a chart entry stores, so the order matters.
constexpr int kLaneKeys[8] = {FlxKey::ONE, FlxKey::TWO, FlxKey::THREE, FlxKey::FOUR,
                              FlxKey::FIVE, FlxKey::SIX, FlxKey::SEVEN, FlxKey::EIGHT};

double num(const Value& record, const char* key) { return Record::getFloat(record, key); }
std::string text(const Value& record, const char* key) { return Dyn::toString(Record::get(record, key)); }
std::string numText(double x) { return Dyn::formatFloat(x); }

// Gives a reference into the chart itself, and replaces a missing or wrong member with an empty
// list so that callers can loop and append without checks.
Value& sectionsOf(Value& song) {
    Value& notes = song["notes"];
    if (!notes.is_array()) notes = Value::array();
    return notes;
}

// Same repair for one section's notes. The reference lasts until the section or the list of
// sections is changed.
Value& notesOf(Value& section) {
    Value& list = section["sectionNotes"];
    if (!list.is_array()) list = Value::array();
    return list;
}

Value makeEvent(const std::string& name, double position, const Value& value, const std::string& type) {
    return Value{{"name", name}, {"position", position}, {"value", value}, {"type", type}};
}

// Time (ms) of a beat on the timing segments; nullopt when no segment holds it.
std::optional<double> beatTime(double beat) {
    // Segments count their start in seconds and the chart in milliseconds. At 120 BPM from beat 0
    // and time 0, beat 4 gives 4 / 2 + 0 = 2 s, so 2000 ms.
    const auto segment = TimingStruct::getTimingAtBeat(beat);
    if (!segment) return std::nullopt;
    return ((beat - segment->startBeat) / (segment->bpm / 60) + segment->startTime) * 1000;
}

// Laying a text out again costs; most frames show the same text.
void setTextIfChanged(FlxText& field, const std::string& text) {
    if (field.text() != text) field.setText(text);
}

std::shared_ptr<FlxSprite> solid(double x, double y, int w, int h, int argb, double alpha = 1) {
    auto sprite = std::make_shared<FlxSprite>(x, y);
    // Sizes are raised to at least 1 px, so a zero or negative length still gives a valid picture.
    sprite->makeGraphic(std::max(1, w), std::max(1, h), argb);
    sprite->alpha = alpha;
    return sprite;
}
}  // namespace

// Static, so the chart under edit outlives one screen; create() fills it afresh from
// PlayState::SONG or the default chart.
Value ChartingState::_song;
// Written when Enter leaves for the game and read by create(), so that the editor comes back to
// the same section.
int ChartingState::lastSection = 0;
double ChartingState::lengthInBeats = 0;
double ChartingState::lengthInSteps = 0;
std::shared_ptr<HealthIcon> ChartingState::leftIcon, ChartingState::rightIcon;

ChartingState::ChartingState() = default;

ChartingState::~ChartingState() = default;

// [SECTION] Set-up --------------------------------------------------------------------------------------

void ChartingState::create() {
    // Later steps rely on earlier ones: the sound gives the length, the tempo events give the
    // segments, the segments give the section times, and those place the tiles. Keep this order
    // when adding a step.
    curSection = lastSection;
    FlxG::mouse.visible = true;
    // Grid divisions per beat for each snap value: snap 16 cuts a beat into 4. The keys must cover
    // the values that update() lets snap take, the powers of two from 4 to 64.
    deezNuts = {{4, 1}, {8, 2}, {16, 4}, {32, 8}, {64, 16}};
    sectionRenderes = std::make_shared<WindowedGroup<SectionRender>>();
    sectionIcons = std::make_shared<WindowedGroup<FlxSprite>>();
    lines = std::make_shared<WindowedGroup<FlxSprite>>();
    texts = std::make_shared<WindowedGroup<FlxText>>();
    // Drops segments left by an earlier screen before anything here reads them.
    TimingStruct::clearTimings();

    if (!PlayState::SONG.is_null()) {
        // Editing works on this copy. PlayState::SONG changes when the editor leaves or loads
        // another chart.
        _song = PlayState::SONG;
    } else {
        _song = Value{{"song", "Test"},       {"notes", Value::array()}, {"eventObjects", Value::array()},
                      {"bpm", 150},           {"needsVoices", true},     {"player1", "bf"},
                      {"player2", "dad"},     {"gfVersion", "gf"},       {"noteStyle", "normal"},
                      {"stage", "stage"},     {"speed", 1},              {"validScore", false},
                      {"chartVersion", latestChartVersion}};
    }
    // Counted before addSection and buildTiles append anything. Sections below this index belong
    // to the chart as it was opened and survive trimming even when empty.
    openedSectionCount_ = sectionsOf(_song).size();
    addGrid(1);
    if (Record::get(_song, "chartVersion").is_null()) _song["chartVersion"] = latestChartVersion;

    snapText = std::make_shared<FlxText>(60, 10, 0, "", 14);
    snapText->scrollFactor.set(0, 0);
    curRenderedNotes = std::make_shared<WindowedGroup<Note>>();
    curRenderedSustains = std::make_shared<WindowedGroup<FlxSprite>>();
    FlxG::save.bind("tavlon", "teodric42");
    // update() writes this value back into the chart each frame, so it has to hold the chart's
    // tempo before the first frame.
    tempBpm = num(_song, "bpm");
    addSection();
    // Sets instrumentalLengthMs, which the length measurement and the tile count below depend on.
    loadSong(text(_song, "song"));
    Conductor::changeBPM(tempBpm);
    Conductor::mapBPMChanges(_song);

    leftIcon = std::make_shared<HealthIcon>(text(_song, "player1"));
    rightIcon = std::make_shared<HealthIcon>(text(_song, "player2"));
    Value& events = _song["eventObjects"];
    // The grid needs at least one tempo, so a chart without events gets an opening one at beat 0
    // with the chart's own BPM. getEvent later finds it by this name.
    if (!events.is_array() || events.empty()) {
        events = Value::array({makeEvent("Init BPM", 0, _song["bpm"], "BPM Change")});
        trace("goin");
    }
    // Segments first, since section times are worked out from beats; then the length, which walks
    // the same segments.
    rebuildTimings();
    recalculateAllSectionTimes();
    measureSongLength();
    const double targetHeight = getYfromStrum(instrumentalLengthMs);
    trace("TARGET " + numText(targetHeight));
    buildTiles(targetHeight);
    trace(numText(height));

    // A 2 px texel stretched down the grid: a texture as tall as the grid would be too large.
    gridBlackLine = solid(gridBG->width / 2, 0, 2, 2, 0xFF000000);
    // Stretching changes only the scale, so the hitbox is brought in line afterwards.
    gridBlackLine->setGraphicSize(2, std::max(1, height));
    gridBlackLine->updateHitbox();
    // The left icon starts at x = 0 and the right one at the middle of the grid. A width of 0 lets
    // the width follow the height of 45 px.
    for (const auto& [icon, x] : {std::pair{leftIcon, 0.0}, std::pair{rightIcon, gridBG->width / 2}}) {
        icon->setGraphicSize(0, 45);
        icon->updateHitbox();
        add(icon);
        icon->setPosition(x, -100);
        icon->scrollFactor.set(0, 0);
    }
    bpmTxt = std::make_shared<FlxText>(1000, 50, 0, "", 16);
    bpmTxt->scrollFactor.set(0, 0);
    add(bpmTxt);
    strumLine = solid(0, 0, GRID_SIZE * 8, 4, 0xFFFFFFFF);
    dummyArrow = solid(0, 0, GRID_SIZE, GRID_SIZE, 0xFFFFFFFF);

    UI_box = std::make_shared<FlxUITabMenu>(
        nullptr,
        std::vector<FlxUITab>{{"Song", "Song Data"}, {"Section", "Section Data"}, {"Note", "Note Data"}, {"Assets", "Assets"}},
        true);
    UI_box->resize(300, 400);
    UI_box->x = FlxG::width / 2.0 + 40;
    UI_box->y = 20;
    UI_box->scrollFactor.set(0, 0);
    UI_options = std::make_shared<FlxUITabMenu>(
        nullptr, std::vector<FlxUITab>{{"Options", "Song Options"}, {"Events", "Song Events"}}, true);
    UI_options->resize(300, 200);
    UI_options->x = UI_box->x;
    UI_options->y = FlxG::height - 300;
    UI_options->scrollFactor.set(0, 0);
    add(UI_options);
    add(UI_box);

    // The panels go into the two tab menus, so those must exist by now. addSongUI also creates the
    // camera target that followPlayback moves, and addNoteUI takes its step size from the
    // Conductor's tempo set above.
    addSongUI();
    addSectionUI();
    addNoteUI();
    addOptionsUI();
    addEventsUI();
    // Replaces both line groups with new ones, so it runs before they are added to the screen
    // below.
    regenerateLines();
    updateGrid();

    // Members are drawn in the order they are added, which puts the cursor under the notes and the
    // message on top.
    add(sectionRenderes);
    add(sectionIcons);
    add(dummyArrow);
    add(strumLine);
    add(lines);
    add(texts);
    add(gridBlackLine);
    add(curRenderedNotes);
    add(curRenderedSustains);
    add(snapText);
    messageText = std::make_shared<FlxText>(20, 80, 600, "", 16);
    messageText->scrollFactor.set(0, 0);
    messageText->setBorderStyle(FlxTextBorderStyle::OUTLINE, 0xFF000000, 2);
    messageText->visible = false;
    add(messageText);
    // Comes after the message field is built, because showMessage without it only writes to the
    // trace.
    if (instrumentalLengthMs <= 0) showMessage("The instrumental could not be read: the song has no length.");
    trace("create");

    MusicBeatState::create();
    rebuildTimings();  // the screen base empties the segments; the grid needs them from the first frame
}

// Cells have to be whole pixels high. Divisions of 1 give 40 px; divisions of 3 would give 13.33,
// so the full cell height is used instead.
void ChartingState::addGrid(double divisions) {
    double h = GRID_SIZE / divisions;
    if (h != std::floor(h)) h = GRID_SIZE;
    gridBG = FlxGridOverlay::create(GRID_SIZE, static_cast<int>(h), GRID_SIZE * 8, GRID_SIZE * 16);
    trace(numText(gridBG->height));
    trace("height of " + numText(std::floor(lengthInSteps)));
}

// Counts up beat by beat to the last one that starts within the music, so tempo changes are
// respected. At 120 BPM with 10 s of sound, beat 20 falls on exactly 10000 ms and still counts: 20
// beats, 80 steps.
void ChartingState::measureSongLength() {
    trace("Song length in MS: " + numText(instrumentalLengthMs));
    lengthInBeats = 0;
    // The upper bound ends the walk even if the song length were endless.
    for (int beat = 0; beat < 9000000; ++beat) {
        const std::optional<double> t = beatTime(beat);
        if (!t || *t > instrumentalLengthMs) break;
        lengthInBeats = beat;
    }
    lengthInSteps = lengthInBeats * 4;
    trace("LENGTH IN STEPS " + numText(lengthInSteps) + " | LENGTH IN BEATS " + numText(lengthInBeats) +
          " | SECTIONS: " + numText(std::floor((lengthInSteps + 16) / 16)));
}

// The head for each side is loaded once, from the player names at the first request, and cloned
// from then on. Thousands of tiles need one each, so building a full icon every time would be
// slow.
std::shared_ptr<FlxSprite> ChartingState::sectionIcon(bool mustHit, double y) {
    // Copies of one head per side share the icon sheet and its animations.
    auto& proto = iconProto_[mustHit ? 0 : 1];
    if (!proto) {
        proto = std::make_shared<HealthIcon>(text(_song, mustHit ? "player1" : "player2"));
    }
    auto copy = proto->clone();
    copy->setGraphicSize(0, 45);
    copy->updateHitbox();
    copy->x = -95;
    copy->y = y;
    return copy;
}

// The song's height is rounded to the nearest tile. A height of 6500 px is 10.16 tiles, so 10,
// plus the spare ones: 1930.
int ChartingState::tileCount(double targetHeight) {
    return static_cast<int>(std::floor(targetHeight / kTileHeight + 0.5)) + kTilesBeyondSong;
}

// Pairs each tile with the section of the same index. Other methods index the sections by
// tile->sectionIndex, so the chart must keep at least as many sections as there are tiles.
void ChartingState::buildTiles(double targetHeight) {
    const int count = tileCount(targetHeight);
    Value& sections = sectionsOf(_song);
    for (int i = 0; i < count; ++i) {
        auto tile = std::make_shared<SectionRender>(0, kTileHeight * i, GRID_SIZE);
        // Appends before the reference below is taken, because growing the list can move its
        // elements.
        if (sections.size() <= static_cast<std::size_t>(i)) sections.push_back(newSection(16, true, false));
        tile->sectionIndex = i;
        const Value& section = sections[static_cast<std::size_t>(i)];
        const bool mustHit = Record::getBool(section, "mustHitSection");
        tile->icon = sectionIcon(mustHit, getYfromStrum(num(section, "startTime")) * zoomFactor - 75);
        tile->lastUpdated = mustHit;
        sectionRenderes->add(tile);
        sectionIcons->add(tile->icon);
        // Ends as the top edge of the last tile, which is the lower limit for clicks and the
        // cursor. With 1930 tiles that is 640 * 1929 = 1234560 px.
        height = static_cast<int>(std::floor(tile->y));
    }
    recalculateAllSectionTimes();  // the appended padding gets its real times
    sectionRenderes->sortByY();
}

// [SECTION] Timing segments ------------------------------------------------------------------------------

void ChartingState::rebuildTimings() {
    struct TempoEvent {
        double beat, bpm;
    };
    // Collected apart from the chart so that sorting leaves the order of the event list alone.
    std::vector<TempoEvent> tempos;
    for (const Value& event : _song["eventObjects"]) {
        if (text(event, "type") != "BPM Change") continue;
        const double beat = num(event, "position"), bpm = num(event, "value");
        // A tempo that cannot be used would break the divisions by BPM made all over the editor.
        // The event itself stays in the chart.
        if (!std::isfinite(beat) || !Conductor::isTempo(bpm)) {
            trace("skipping a \"BPM Change\" event without a usable beat and tempo");
            continue;
        }
        tempos.push_back({beat, bpm});
    }
    // Stable, so events on the same beat keep the order they have in the list.
    std::stable_sort(tempos.begin(), tempos.end(), [](const auto& a, const auto& b) { return a.beat < b.beat; });
    TimingStruct::clearTimings();
    // Beats before the first tempo event need a segment too. A chart whose first change is at beat
    // 8 starts with its own BPM at beat 0, or with 100 if that is not a usable tempo.
    if (tempos.empty() || tempos.front().beat > 0) {
        const double chartBpm = num(_song, "bpm");
        TimingStruct::appendChained(0, Conductor::isTempo(chartBpm) ? chartBpm : 100, 0);
    }
    // Goes in by rising beat, which is what the sort above is for.
    for (const auto& tempo : tempos) TimingStruct::appendChained(tempo.beat, tempo.bpm, 0);
}

// A section spans four beats, so section i starts at beat 4 * i. At 120 BPM the starts are 0, 2000
// and 4000 ms. Must run after rebuildTimings, and again whenever tempos or the number of sections
// change.
void ChartingState::recalculateAllSectionTimes() {
    trace("RECALCULATING SECTION TIMES");
    Value& sections = sectionsOf(_song);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::optional<double> start = beatTime(4.0 * static_cast<double>(i));
        // Without a segment for the beat there is no time to give, so this and the later sections
        // keep what they had.
        if (!start) return;
        sections[i]["startTime"] = *start;
        // Closes the section before, which the last pass left open, so only the final one keeps
        // the open end.
        if (i > 0) sections[i - 1]["endTime"] = *start;
        sections[i]["endTime"] = kOpen;
    }
}

// [SECTION] Grid drawing ---------------------------------------------------------------------------------

std::shared_ptr<Note> ChartingState::takePooledNote(double strumTime, int lane) {
    // Brings any lane into 0..3, negative ones too: lane -1 has a remainder of -1, and (-1 + 4) %
    // 4 = 3. Lane 6 gives 2.
    const int side = ((lane % 4) + 4) % 4;
    auto& pool = notePool_[side];
    // Quantized colours depend on the time, so only plain lane colours can be reused.
    if (!pool.empty() && !VeskEngineData::get<bool>("stepMania")) {
        auto note = pool.back();
        pool.pop_back();
        // Both time fields are reset, and a time before the start is raised to 0.
        note->strumTime = note->rStrumTime = std::max(0.0, strumTime);
        // The bar from the note's last use has gone back to its own pool and may now belong to
        // another note.
        note->noteCharterObject = nullptr;
        return note;
    }
    return std::make_shared<Note>(strumTime, lane % 4, nullptr, false, true);
}

void ChartingState::updateGrid() {
    // The undo key's note keeps what it showed: it is never handed out again.
    for (const auto& note : curRenderedNotes->members)
        if (note && note != lastNote) notePool_[((note->noteData % 4) + 4) % 4].push_back(note);
    for (const auto& bar : curRenderedSustains->members)
        if (bar) barPool_.push_back(bar);
    // Emptied after the pools above have taken the sprites over; the other way round they would be
    // lost and built again.
    curRenderedNotes->clear();
    curRenderedSustains->clear();
    // Points into the chart, so nothing in the loop below may add or remove entries.
    Value* selected = curSelectedNote();
    for (Value& section : sectionsOf(_song))
        for (const Value& entry : notesOf(section)) {
            const double t = Dyn::toFloat(Record::at(entry, 0));
            const int lane = Dyn::toInt(Record::at(entry, 1));
            const double sus = Dyn::toFloat(Record::at(entry, 2));
            // Such values would turn into useless pixel positions or huge bars. The entry is
            // passed over in the drawing and stays in the chart.
            if (!std::isfinite(t) || !std::isfinite(sus) || std::abs(t) > kFarthestMs || sus > kFarthestMs) {
                trace("a note entry far outside any song is not drawn");
                continue;
            }
            auto note = takePooledNote(t, lane);
            // The sprite itself is built for one of four lanes. The chart lane 0..7 is kept here
            // because deleting and selecting compare it with the entry.
            note->rawNoteData = lane;
            note->sustainLength = sus;
            if (note->width != GRID_SIZE || note->height != GRID_SIZE) {  // a pooled note keeps its size
                note->setGraphicSize(GRID_SIZE, GRID_SIZE);
                note->updateHitbox();
            }
            // Lane 5 lands at 200 px with cells of 40.
            note->x = std::floor(lane * static_cast<double>(GRID_SIZE));
            note->y = std::floor(getYfromStrum(t) * zoomFactor);
            if (selected && Dyn::toFloat(Record::at(*selected, 0)) == note->strumTime) lastNote = note;
            curRenderedNotes->members.push_back(note);  // emptied above: no duplicate check needed
            if (sus > 0) {
                // Measured between the drawn positions of start and end, so a tempo change inside
                // the hold and the zoom are both taken in.
                const int barHeight = static_cast<int>(std::floor(getYfromStrum(t + sus) * zoomFactor - note->y));
                std::shared_ptr<FlxSprite> bar;
                if (!barPool_.empty()) {
                    bar = barPool_.back();
                    barPool_.pop_back();
                } else {
                    bar = std::make_shared<FlxSprite>();
                }
                // Making a picture is the costly part, so a pooled bar whose height already fits
                // is reused as it is.
                if (bar->height != std::max(1, barHeight)) bar->makeGraphic(8, std::max(1, barHeight), 0xFFFFFFFF);
                bar->setPosition(note->x + GRID_SIZE / 2.0, note->y + GRID_SIZE);
                // Links the bar to its note so that resizeEverything can move both on a zoom.
                note->noteCharterObject = bar;
                curRenderedSustains->members.push_back(bar);
            }
        }
    // The lookups by height in notesOnStrumLine and notesUnderMouse need this order.
    curRenderedNotes->sortByY();
    curRenderedSustains->sortByY();
}

// Rebuilds the event and section lines from the current segments and section times, so both must
// be up to date before the call. The section heads are moved along with their lines.
void ChartingState::regenerateLines() {
    lines->destroy();
    texts->destroy();
    trace("removed lines and texts");
    auto newLines = std::make_shared<WindowedGroup<FlxSprite>>();
    auto newTexts = std::make_shared<WindowedGroup<FlxText>>();
    for (const Value& event : _song["eventObjects"]) {
        const auto segment = TimingStruct::getTimingAtBeat(num(event, "position"));
        // Worked out in seconds from the segment holding the beat. An event outside all segments
        // is drawn at the top.
        const double seconds =
            segment ? (num(event, "position") - segment->startBeat) / (segment->bpm / 60) + segment->startTime : 0;
        const double pos = std::max(0.0, getYfromStrum(seconds * 1000) * zoomFactor);
        newTexts->add(std::make_shared<FlxText>(-190, pos, 0,
                                                text(event, "name") + "\n" + text(event, "type") + "\n" +
                                                    Dyn::toString(Record::get(event, "value")),
                                                12));
        newLines->add(solid(0, pos, GRID_SIZE * 8, 4, 0xFF0000FF, 0.2));
    }
    const Value& sections = _song["notes"];
    for (const auto& tile : sectionRenderes->members) {
        // The tile itself stays at its fixed place; the line and the head go to where the section
        // starts in time.
        const double pos = getYfromStrum(num(Record::at(sections, tile->sectionIndex), "startTime")) * zoomFactor;
        tile->icon->y = pos - 75;
        newLines->add(solid(0, pos, GRID_SIZE * 8, 4, 0xFF000000, 0.4));
    }
    newLines->sortByY();
    newTexts->sortByY();
    // The heads were moved above, so their group has to be put in order again.
    sectionIcons->sortByY();
    // The groups keep their place among the screen's members.
    replace(lines, newLines);
    replace(texts, newTexts);
    // Done after the swap, which needs the old group to find its place.
    lines = newLines;
    texts = newTexts;
}

// Moves the existing sprites after a zoom instead of rebuilding the grid. Only the height changes:
// x depends on the lane alone.
void ChartingState::resizeEverything() {
    for (const auto& note : curRenderedNotes->members) {
        note->y = getYfromStrum(note->strumTime) * zoomFactor;
        if (note->sustainLength >= 2 && note->noteCharterObject) {
            auto& bar = *note->noteCharterObject;
            bar.y = note->y + GRID_SIZE;
            const int h = static_cast<int>(std::floor(getYfromStrum(note->strumTime + note->sustainLength) * zoomFactor - note->y));
            bar.makeGraphic(8, std::max(1, h), 0xFFFFFFFF);
        }
    }
    curRenderedSustains->sortByY();
    regenerateLines();
}

void ChartingState::updateHeads() {
    // Before the Section panel exists the left head is the player's, the same as with the box
    // ticked.
    const bool player = !check_mustHitSection || check_mustHitSection->checked;
    const std::string left = text(_song, player ? "player1" : "player2");
    const std::string right = text(_song, player ? "player2" : "player1");
    // Compared first because this runs each frame and playing the animation again would be
    // needless work.
    if (leftIcon->animation.name() != left) leftIcon->animation.play(left);
    if (rightIcon->animation.name() != right) rightIcon->animation.play(right);
}

// [SECTION] Editing ----------------------------------------------------------------------------------------

Value* ChartingState::curSelectedNote() {
    // The selection is kept as two indices, with -1 for none, because entries move in memory when
    // a list grows. Both are checked on each call, and the pointer returned is good until the
    // chart is next edited.
    Value& sections = sectionsOf(_song);
    if (selSection_ < 0 || static_cast<std::size_t>(selSection_) >= sections.size()) return nullptr;
    Value& list = notesOf(sections[static_cast<std::size_t>(selSection_)]);
    if (selIndex_ < 0 || static_cast<std::size_t>(selIndex_) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(selIndex_)];
}

// Returns the section whose span holds the time, or -1. The start belongs to the span and the end
// does not: with spans 0 to 2000 and 2000 to 4000, a time of 2000 gives index 1.
int ChartingState::sectionIndexAt(double ms) const {
    const Value& sections = _song["notes"];
    if (!sections.is_array()) return -1;
    // Section times rise with the index, so the first section ending after the time is the candidate.
    const auto begin = sections.begin(), end = sections.end();
    // A binary search, which holds only while end times rise. An end that is not a number counts
    // as still open and therefore stops the search there.
    auto it = std::partition_point(begin, end, [&](const Value& s) {
        const Value& endTime = Record::get(s, "endTime");
        return endTime.is_number() && Dyn::toFloat(endTime) <= ms;
    });
    // Walks on from the candidate to pass sections without a start time, and gives up once a start
    // lies after the time.
    for (; it != end; ++it) {
        const Value &start = Record::get(*it, "startTime"), &stop = Record::get(*it, "endTime");
        if (!start.is_number()) continue;
        const double stopMs = stop.is_number() ? Dyn::toFloat(stop) : kOpen;
        if (Dyn::toFloat(start) <= ms && ms < stopMs) return static_cast<int>(it - begin);
        if (Dyn::toFloat(start) > ms) break;
    }
    return -1;
}

// With setCurrent the found section also becomes curSection; when nothing is found curSection
// stays. The pointer is good until the list of sections changes.
Value* ChartingState::getSectionByTime(double ms, bool setCurrent) {
    const int index = sectionIndexAt(ms);
    if (index < 0) return nullptr;
    if (setCurrent) curSection = index;
    return &sectionsOf(_song)[static_cast<std::size_t>(index)];
}

// Two ways in: without a note the entry comes from the cursor cell and mouse column, and with one
// it comes from that note's own fields. The new entry becomes the selection, so the sustain keys
// act on it next.
void ChartingState::addNote(const std::shared_ptr<Note>& note) {
    // Notes are drawn at their position times the zoom, so the zoom is divided out again.
    const double cursorTime = getStrumTime(dummyArrow->y) / zoomFactor;
    trace(numText(cursorTime) + " from " + numText(dummyArrow->y));
    // A given note (a key press, the undo key) lands in the section at its own time.
    const double t = note ? note->strumTime : cursorTime;
    trace("adding note with " + numText(t) + (note ? " from note" : " from dummyArrow"));
    const int index = sectionIndexAt(t);
    // A time before the first section has no home, so nothing is added.
    if (index < 0) return;
    Value& list = notesOf(sectionsOf(_song)[static_cast<std::size_t>(index)]);
    if (note) {
        list.push_back(Value::array({note->strumTime, note->rawNoteData, note->sustainLength}));
    } else {
        // The column is the raw lane: a mouse at x = 125 gives 125 / 40 = 3.1, so lane 3.
        list.push_back(Value::array({t, static_cast<int>(std::floor(FlxG::mouse.x / static_cast<double>(GRID_SIZE))), 0}));
    }
    selectEntry(index, static_cast<int>(list.size()) - 1);
    updateGrid();
    updateNoteUI();
    // Each added note is autosaved at once, after the selection and grid are settled.
    autosaveSong();
}

void ChartingState::deleteNote(const std::shared_ptr<Note>& note) {
    // Remembered so that the undo key can put the note back. updateGrid also keeps this sprite out
    // of the pool.
    lastNote = note;
    // Both time and raw lane have to be equal. The time is compared exactly, which works because
    // the sprite took it from the entry unchanged.
    const auto matches = [&](const Value& entry) {
        return Dyn::toFloat(Record::at(entry, 0)) == note->strumTime && Dyn::toInt(Record::at(entry, 1)) == note->rawNoteData;
    };
    const auto removeFrom = [&](Value& section) {
        Value& list = notesOf(section);
        const std::size_t before = list.size();
        // Entries that stay are moved into a new list, so equal duplicates of the note all go in
        // one pass.
        Value kept = Value::array();
        for (auto& entry : list)
            if (!matches(entry)) kept.push_back(std::move(entry));
        list = std::move(kept);
        return before != list.size();
    };
    Value* section = getSectionByTime(note->strumTime);
    trace(section ? Dyn::toString(Record::get(*section, "startTime")) : "null");
    bool removed = section && removeFrom(*section);
    // A note can be stored in a section that does not cover its time. If the expected section had
    // no match, the whole chart is searched.
    if (!removed)
        for (Value& s : sectionsOf(_song)) removed = removeFrom(s) || removed;
    if (removed) selectEntry(-1, -1);  // indices of the edited list moved
    trace("DELETED!");
    updateGrid();
}

void ChartingState::selectNote(const std::shared_ptr<Note>& note) {
    const int index = sectionIndexAt(note->strumTime);
    if (index < 0) return;
    const Value& list = notesOf(sectionsOf(_song)[static_cast<std::size_t>(index)]);
    // Runs through the whole list, so of several equal entries the last one ends up selected.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (Dyn::toFloat(Record::at(list[i], 0)) == note->strumTime && Dyn::toInt(Record::at(list[i], 1)) == note->rawNoteData)
            selectEntry(index, static_cast<int>(i));
    updateGrid();
    updateNoteUI();
}

void ChartingState::changeNoteSustain(double changeMs) {
    // Entries with fewer than three members have no sustain to change and are left alone.
    if (Value* entry = curSelectedNote(); entry && entry->size() > 2) {
        // The length stops at 0: a hold of 50 ms shortened by a 100 ms step becomes 0 and loses
        // its bar.
        const double sustain = Dyn::toFloat((*entry)[2]) + changeMs;
        (*entry)[2] = sustain > 0 ? sustain : 0;
    }
    updateNoteUI();
    updateGrid();
}

// The start of 0 is a placeholder until recalculateAllSectionTimes gives the section its real
// place.
void ChartingState::addSection(int steps) {
    Value section = Section::make(num(_song, "bpm"), steps, 0, kOpen);
    sectionsOf(_song).push_back(std::move(section));
}

Value ChartingState::newSection(int steps, bool mustHitSection, bool altAnim) const {
    // Without a segment there is no tempo to work from, so the result is null.
    if (TimingStruct::AllTimings.empty()) return nullptr;
    const auto& last = *TimingStruct::AllTimings.back();
    const double beat = 4 + 4 * static_cast<double>(_song["notes"].size());
    Value section = Section::make(num(_song, "bpm"), steps, 0, kOpen);
    // A provisional time. Both callers that append these sections, buildTiles and shiftNotes, run
    // recalculateAllSectionTimes afterwards.
    section["startTime"] = ((beat - last.startBeat) / (last.bpm / 60) + last.startTime) * 1000;
    section["mustHitSection"] = mustHitSection;
    section["altAnim"] = altAnim;
    return section;
}

// Copies notes into the section now under the strum line. Near the start the reference section is
// raised so that the source index is not below 0: with curSection 1 and 3 sections back, it reads
// section 0.
void ChartingState::copySection(int sectionsBack) {
    const int d = std::max(curSection, sectionsBack);
    Value& sections = sectionsOf(_song);
    const int from = d - sectionsBack;
    if (lastUpdatedSection < 0 || from < 0 || static_cast<std::size_t>(d) >= sections.size() ||
        static_cast<std::size_t>(lastUpdatedSection) >= sections.size())
        return;  // a missing section copies nothing
    // Moves the notes forward by the time between the two sections. At 125 ms a step, 16 steps and
    // 1 section back, that is 2000 ms. The present tempo is used for the whole distance.
    const double offset = Conductor::stepCrochet * num(sections[static_cast<std::size_t>(d)], "lengthInSteps") * sectionsBack;
    // A copy, since with 0 sections back source and target are the same list, and appending while
    // looping over it would break the loop.
    const Value source = notesOf(sections[static_cast<std::size_t>(from)]);
    Value& target = notesOf(sections[static_cast<std::size_t>(lastUpdatedSection)]);
    for (const Value& entry : source)
        target.push_back(Value::array({Dyn::toFloat(Record::at(entry, 0)) + offset, Record::at(entry, 1), Record::at(entry, 2)}));
    updateGrid();
}

void ChartingState::clearSection() {
    // The section is looked up by the playback time, not by the selection or the mouse.
    if (Value* section = getSectionByTime(Conductor::songPosition)) {
        (*section)["sectionNotes"] = Value::array();
        // The selected entry may have been in this list, so its index means nothing now.
        selectEntry(-1, -1);
    }
    updateGrid();
}

// Moves all notes by one time distance and files them into sections again. The steps are: rebuild
// the section list, carry the settings over, collect the moved notes, add room at the end, set the
// times, then hand the notes out.
void ChartingState::shiftNotes(int measures, int steps, int ms) {
    // The sums below divide by the tempo, which stays 0 until followPlayback has found a segment.
    if (currentBPM <= 0) {
        trace("no tempo at the playback position yet: nothing shifted");
        return;
    }
    const double beat = 60000 / currentBPM;
    // At 120 BPM a beat is 500 ms, so 1 measure and 2 steps give 500 * (0.5 + 4) = 2250 ms. That
    // is 1.125 sections, and whole becomes 1.
    const double shift = beat * (steps * 0.25 + measures * 4) + ms;
    const int whole = static_cast<int>(std::trunc(shift / beat * 0.25));
    trace(numText(shift) + " " + std::to_string(whole));
    const Value old = sectionsOf(_song);  // a copy: the chart's list is replaced below
    Value shifted = Value::array();
    // A shift forward by whole sections puts that many new ones in front, which pushes the old
    // settings along with their notes.
    if (shift > 0 && whole >= 1)
        for (int i = 0; i < whole; ++i) shifted.push_back(newSection());
    // Each old section's own settings travel with it; its notes go wherever their new time falls.
    for (const Value& s : old) {
        Value copy = s;
        copy["sectionNotes"] = Value::array();
        shifted.push_back(std::move(copy));
    }
    _song["notes"] = shifted;
    std::vector<Value> moved;
    for (std::size_t u = 0; u < old.size(); ++u) {
        // A shift back has no sections added in front, so settings are written to a lower index.
        // With whole = -1, old section 3 goes to 2, and old sections 0 and 1 both go to 0, where
        // the later one stays.
        const std::size_t k = static_cast<std::size_t>(std::max<long>(0, static_cast<long>(u) + whole));
        if (k < shifted.size()) {
            for (const char* key : {"mustHitSection", "altAnim", "lengthInSteps", "bpm", "changeBPM", "typeOfSection"})
                _song["notes"][k][key] = Record::get(old[u], key);
        }
        for (const Value& entry : Record::get(old[u], "sectionNotes")) {
            Value note = entry;
            // Times are cut to whole milliseconds and stop at 0, so notes pushed before the start
            // gather there.
            const double v = std::max(0.0, std::trunc(Dyn::toFloat(Record::at(entry, 0)) + shift));
            note[0] = v;
            moved.push_back(std::move(note));
        }
    }
    // Notes past the last section's four beats get sections of their own.
    double latest = 0;
    for (const Value& note : moved) latest = std::max(latest, Dyn::toFloat(note[0]));
    for (Value& sections = sectionsOf(_song);;) {
        // The end of the last section is the start of the one that would follow. Sections are
        // added until that end lies after the latest note.
        const std::optional<double> end = beatTime(4.0 * static_cast<double>(sections.size()));
        if (!end || *end > latest) break;
        sections.push_back(newSection(16, true, false));
    }
    // Has to come before the notes are handed out, because sectionIndexAt searches by these times.
    recalculateAllSectionTimes();
    for (Value& note : moved) {
        const int index = sectionIndexAt(Dyn::toFloat(note[0]));
        // A note for which no section is found is not put back.
        if (index >= 0) notesOf(_song["notes"][static_cast<std::size_t>(index)]).push_back(std::move(note));
    }
    selectEntry(-1, -1);
    updateGrid();
    updateSectionUI();
    updateNoteUI();
}

// Gives the first event of that name, or null. The pointer leads into the list, so it must not be
// used after events are added or removed.
Value* ChartingState::containsName(const std::string& name, Value& events) {
    if (!events.is_array()) return nullptr;
    for (Value& event : events)
        if (text(event, "name") == name) return &event;
    return nullptr;
}

void ChartingState::updateNoteUI() {
    // Without a selection the stepper keeps its last value.
    if (Value* entry = curSelectedNote(); entry && stepperSusLength)
        stepperSusLength->setValue(Dyn::toFloat(Record::at(*entry, 2)));
}

void ChartingState::updateSectionUI() {
    // The two boxes are built with the Section panel; before that there is nothing to refresh.
    if (!check_mustHitSection || !check_altAnim) return;
    const Value* section = getSectionByTime(Conductor::songPosition);
    // Outside any section the boxes show the defaults of a new section.
    check_mustHitSection->checked = section ? Record::getBool(*section, "mustHitSection") : true;
    check_altAnim->checked = section ? Record::getBool(*section, "altAnim") : false;
}

// Exchanges the two halves of the lanes in the section under the strum line: lane 2 becomes 6 and
// lane 6 becomes 2, so a second swap restores lanes 0 to 7.
void ChartingState::swapSection() {
    Value& sections = sectionsOf(_song);
    if (lastUpdatedSection < 0 || static_cast<std::size_t>(lastUpdatedSection) >= sections.size()) return;
    for (Value& entry : notesOf(sections[static_cast<std::size_t>(lastUpdatedSection)])) {
        const int lane = Dyn::toInt(Record::at(entry, 1));
        entry[1] = lane < 4 ? lane + 4 : lane - 4;
    }
    updateGrid();
}

// Changes who the section belongs to and swaps its head beside the grid at once, without a full
// redraw.
void ChartingState::setCameraPointsToPlayer(bool player) {
    trace(std::to_string(lastUpdatedSection));
    Value& sections = sectionsOf(_song);
    if (lastUpdatedSection < 0 || static_cast<std::size_t>(lastUpdatedSection) >= sections.size()) return;
    Value& section = sections[static_cast<std::size_t>(lastUpdatedSection)];
    section["mustHitSection"] = player;
    const double start = num(section, "startTime");
    for (const auto& tile : sectionRenderes->members) {
        // The tile is found through the start time of its section, so section times must be
        // current.
        if (num(sections[static_cast<std::size_t>(tile->sectionIndex)], "startTime") != start) continue;
        auto icon = sectionIcon(player, tile->icon->y);
        // The group and the tile both hold the head, so both have to be given the new one, or
        // later moves would go to a head no longer shown.
        sectionIcons->replace(tile->icon, icon);
        tile->icon = icon;
        tile->lastUpdated = player;
    }
}

// [SECTION] Files -----------------------------------------------------------------------------------------

void ChartingState::loadSong(const std::string& songName) {
    // Loads the instrumental and, outside StepMania songs, the vocals, and leaves both paused. It
    // also serves the reload button, so the old sound has to be stopped first.
    if (FlxG::sound.music) FlxG::sound.music->stop();
    if (vocals) {  // a reload replaces the vocal track instead of leaving the old one in the list
        vocals->stop();
        FlxG::sound.list.remove(vocals);
        vocals->destroy();
        vocals = nullptr;
    }
    if (PlayState::isSM) {
        const std::string name = PlayState::sm && PlayState::sm->header ? PlayState::sm->header->MUSIC : "";
        const std::string path = PlayState::pathToSm + "/" + name;
        trace("Loading " + path);
        std::shared_ptr<Sound> music;
        // The file name comes from the song's header, so it has to pass the name check and exist
        // before it is read.
        if (PlayState::sm && SMFile::isAllowedMusic(name, PlayState::sm->filePath) && FileSystem::exists(path)) {
            try {
                music = Sound::loadCompressedDataFromByteArray(File::getBytes(path), SIZE_MAX);
            } catch (const IOError& e) {
                trace(std::string("the StepMania music could not be read: ") + e.what());
            }
        }
        // When nothing could be loaded an empty sound is played, so that FlxG::sound.music exists
        // for the rest of the editor and simply has no length.
        FlxG::sound.playMusic(music ? music : std::make_shared<Sound>(), 1);
        vocals = nullptr;
    } else {
        FlxG::sound.playMusic(Paths::inst(songName), 0.6);
        vocals = std::make_shared<FlxSound>();
        vocals->loadEmbedded(Paths::voices(songName));
        // Listed so that the sound system runs the track; the removal at the top of this method is
        // its counterpart.
        FlxG::sound.list.add(vocals);
    }
    // playMusic starts at once, while the editor waits for the space key.
    FlxG::sound.music->pause();
    if (vocals) vocals->pause();
    instrumentalLengthMs = FlxG::sound.music->length();
    // The callback holds the vocals weakly, so it neither keeps a replaced track alive nor touches
    // one that is gone.
    std::weak_ptr<FlxSound> weakVocals = vocals;
    FlxG::sound.music->onComplete = [weakVocals] {
        if (auto v = weakVocals.lock()) v->pause();
        if (FlxG::sound.music) FlxG::sound.music->pause();
    };
}

Value ChartingState::chartToKeep() const { return ChartFile::trimmed(_song, openedSectionCount_); }

void ChartingState::saveLevel() {
    // A second chooser would replace the object whose listeners are still waited for.
    if (_file && _file->pending()) return;  // one chooser at a time
    const std::string data = StringTools::trim(ChartFile::prettyText(chartToKeep()));
    if (data.empty()) return;
    _file = std::make_shared<FileReference>();
    // The listeners point back to this screen, which is why destroy() drops the file object before
    // the rest is torn down.
    _file->addEventListener<DisplayEvent>(DisplayEvent::COMPLETE, [this](const DisplayEvent&) { onSaveFinished("complete"); });
    _file->addEventListener<DisplayEvent>(DisplayEvent::CANCEL, [this](const DisplayEvent&) { onSaveFinished("cancel"); });
    _file->addEventListener<DisplayEvent>(DisplayEvent::IO_ERROR, [this](const DisplayEvent&) { onSaveFinished("ioError"); });
    // Kept until the outcome is known, so that the fallback file holds the chart as it was when
    // Save was pressed, whatever was edited meanwhile.
    pendingSaveText_ = data;
    _file->startSave(data, ChartFile::defaultFileName(_song));
}

// Deals with the three outcomes of the chooser: a saved file is reported, a failure is either
// redirected or reported, and a cancel passes without a message.
void ChartingState::onSaveFinished(const std::string& outcome) {
    if (!_file) return;
    const auto kind = _file->lastChoice();
    const std::string savedPath = _file->savedPath();
    if (outcome == "complete") {
        showMessage("Chart saved to " + savedPath);
    } else if (outcome == "ioError" && kind == FileReference::Choice::Kind::Unavailable) {
        // No chooser to ask: the chart goes to the per-user folder.
        const std::string path = ChartFile::fallbackPath(ChartFile::defaultFileName(_song));
        // Writing here can fail as well, for example on a full disk, and that ends in a message,
        // not in a closed editor.
        try {
            File::saveContent(path, pendingSaveText_);
            showMessage("No file chooser: chart saved to " + path);
        } catch (const IOError& e) {
            showMessage(std::string("The chart could not be saved: ") + e.what());
        }
    } else if (outcome == "ioError") {
        showMessage("The chart could not be saved.");
    }
    pendingSaveText_.clear();
    pendingFileDrop_ = true;  // the dispatcher is still running: drop it in the next frame
}

void ChartingState::autosaveSong() {
    // Uses the trimming without a copy, since this runs after each added note. The text is
    // complete before the padding goes back.
    ChartFile::withTrimmed(_song, openedSectionCount_,
                           [](const Value& song) { FlxG::save.data["autosave"] = ChartFile::compactText(song); });
    FlxG::save.flush();
}

void ChartingState::loadAutosave() {
    // Anything but a text with content, such as a first start without a save, is reported as no
    // autosave.
    const Value& saved = Record::get(FlxG::save.data, "autosave");
    if (!saved.is_string() || saved.get<std::string>().empty()) {
        showMessage("There is no autosave yet.");
        return;
    }
    try {
        // A parse error is thrown before the assignment takes place, so a bad autosave leaves the
        // current chart and screen untouched.
        PlayState::SONG = Song::parseJSONshit(saved.get<std::string>(), "autosave");
    } catch (const std::exception& e) {
        showMessage(std::string("The autosave could not be read: ") + e.what());
        return;
    }
    // The new screen takes its chart from PlayState::SONG in create(), so that has to be set
    // first.
    FlxG::switchState(LoadingState::getNextState(std::make_shared<ChartingState>(), false));
}

// The argument is not used: the folder and file name come from the chart's own song name and the
// current difficulty. Since a new screen is opened on the file's content, unsaved edits are given
// up.
void ChartingState::loadJson(const std::string&) {
    if (PlayState::SONG.is_null()) return;
    const std::string folder = Paths::songFolder(text(_song, "song"));
    const std::string chart = Highscore::formatSong(folder, PlayState::storyDifficulty);
    try {
        PlayState::SONG = Song::loadFromJson(chart, folder);
    } catch (const std::exception& e) {
        showMessage(std::string("The chart could not be reloaded: ") + e.what());
        return;
    }
    FlxG::switchState(LoadingState::getNextState(std::make_shared<ChartingState>(), false));
}

void ChartingState::showMessage(const std::string& message) {
    trace(message);
    // Messages can arrive before create() has built the field; those go to the trace alone.
    if (!messageText) return;
    messageText->setText(message);
    messageText->visible = true;
    // A new message replaces the one on show and starts the full time again; update() counts it
    // down and hides the field.
    messageTimeLeft_ = kMessageSeconds;
}

// [SECTION] Leaving -----------------------------------------------------------------------------------------

void ChartingState::leaveForGameplay() {
    // The switch may be asked for more than once before it happens. The flag also tells update()
    // to skip the rest of its frame.
    if (leaving_) return;
    leaving_ = true;
    // Hands over the trimmed chart, so the game does not receive the spare sections made for the
    // grid.
    PlayState::SONG = chartToKeep();
    if (FlxG::sound.music) FlxG::sound.music->stop();
    if (vocals && !PlayState::isSM) vocals->stop();
    FlxG::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
}

void ChartingState::playHere() {
    const Value& sections = _song["notes"];
    // The game starts at the beginning of the section under the strum line, or at 0 if playback
    // has not reached a section yet.
    PlayState::startTime = lastUpdatedSection >= 0 ? num(Record::at(sections, lastUpdatedSection), "startTime") : 0;
    leaveForGameplay();
}

void ChartingState::destroy() {
    if (_file) _file.reset();  // an open chooser ends with the screen
    MusicBeatState::destroy();
}

// [SECTION] Frame loop ---------------------------------------------------------------------------------------

double ChartingState::musicTime() const { return FlxG::sound.music ? FlxG::sound.music->time() : 0; }

void ChartingState::pauseTracks() {
    if (FlxG::sound.music) FlxG::sound.music->pause();
    if (vocals) vocals->pause();
}

// The vocals take the time the music reports after its seek, not the time asked for, so the two
// tracks stay together.
void ChartingState::setTrackTime(double ms) {
    if (FlxG::sound.music) FlxG::sound.music->setTime(ms);
    if (vocals) vocals->setTime(musicTime());
}

// Letters and digits typed into a name or value field would otherwise place notes or trigger
// commands. A new text field has to be added to Typeables to be covered.
bool ChartingState::keyboardFree() const {
    return std::none_of(Typeables.begin(), Typeables.end(), [](const auto& input) { return input->hasFocus(); });
}

// The order within a frame matters: the song position is read first, the strum line is moved to
// it, and then the keys, hit sounds and clicks work against that line. The base update runs last
// and is skipped once the editor is leaving.
void ChartingState::update(double elapsed) {
    if (pendingFileDrop_) {
        pendingFileDrop_ = false;
        // The file object is released here, a frame after its event, when its own code is no
        // longer running.
        _file.reset();
    }
    if (_file) _file->poll();  // the chooser runs beside the editor: music and drawing go on
    // The time is above 0 only after showMessage has found the field, so the field exists here.
    if (messageTimeLeft_ > 0 && (messageTimeLeft_ -= elapsed) <= 0) messageText->visible = false;

    updateHeads();
    // Asked once, so that all the key handling of this frame goes by the same answer.
    const bool free = keyboardFree();
    if (free && FlxG::mouse.wheel != 0) handleWheel();
    setTextIfChanged(*snapText, "Snap: 1/" + std::to_string(snap) + " (" +
                      (doSnapShit ? "Shift to disable, Left or Right to increase/decrease" : "Snap Disabled, Shift to renable.") +
                      ")\nAdd Notes: 1-8 (or click)\nZoom: " + numText(zoomFactor));
    if (FlxG::keys.justPressed(FlxKey::RIGHT)) snap *= 2;
    // Halves with rounding, and the clamp below catches both ends: 64 doubled is brought back to
    // 64, and 4 halved to 2 goes back to 4. The value therefore stays a key of deezNuts.
    if (FlxG::keys.justPressed(FlxKey::LEFT)) snap = static_cast<int>(std::floor(snap * 0.5 + 0.5));
    snap = std::clamp(snap, 4, 64);
    // Holding Shift turns the default round for as long as it is down.
    doSnapShit = FlxG::keys.pressed(FlxKey::SHIFT) ? !defaultSnap : defaultSnap;
    Conductor::songPosition = musicTime();
    if (typingShit) _song["song"] = typingShit->text();

    followPlayback();
    if (free) handleNoteKeys();
    playHitSounds();
    // Comes before moveCursor, so a click puts the note into the cell that was last shown.
    handleClick();
    moveCursor();
    if (free) handleCommands(elapsed);
    // The field tempBpm leads and the chart's member follows it. A tempo written only into the
    // chart would be lost here.
    _song["bpm"] = tempBpm;
    if (leaving_) return;
    MusicBeatState::update(elapsed);
}

void ChartingState::handleWheel() {
    // Scrolling during playback would fight with the running music, so both tracks stop first.
    pauseTracks();
    // Forgets which notes have sounded, so they are heard again when playback passes them after
    // the jump.
    claps.clear();
    const int wheel = FlxG::mouse.wheel;
    if (FlxG::keys.pressed(FlxKey::CONTROL)) {
        zoomFactor = std::clamp(zoomFactor + (wheel > 0 ? 0.02 : -0.02), 0.1, 2.0);
        // Positions were drawn with the old zoom, so the sprites have to be moved at once.
        resizeEverything();
        return;
    }
    if (doSnapShit) {
        const double b = curDecimalBeat, d = deezNuts[snap];
        // Goes to the next or previous grid line. With snap 16, so d = 4, and beat 1.1, scrolling
        // down gives 4 / 4 + 0.25 = 1.25 and up gives 4.999 / 4 - 0.25, just under 1. The 0.001
        // absorbs rounding when the beat already lies on a line.
        const double target = wheel < 0 ? std::floor(b * d + 0.001) / d + 1 / d : (std::ceil(b * d) - 0.001) / d - 1 / d;
        trace("SNAP - " + std::to_string(snap) + " INCREASE - " + numText(wheel < 0 ? 1 / d : -1 / d) + " - GO TO BEAT " +
              numText(target));
        // A target before the start is held at 0 and not looked up as a beat.
        if (target <= 0) FlxG::sound.music->setTime(0);
        if (const auto t = beatTime(target); t && target > 0) FlxG::sound.music->setTime(*t);
    }
    // Brings the vocals to wherever the music now stands.
    if (vocals) vocals->setTime(musicTime());
}

// Ties the view to the song position: it takes over the tempo, finds the current section and moves
// the strum line and the camera target.
void ChartingState::followPlayback() {
    double t = Conductor::songPosition;
    if (const auto segment = TimingStruct::getTimingAtTimestamp(Conductor::songPosition)) {
        currentBPM = segment->bpm;
        // Compared first so that the Conductor is changed at a tempo border and not in each frame.
        if (currentBPM != Conductor::bpm) {
            trace("BPM CHANGE to " + numText(currentBPM));
            Conductor::changeBPM(currentBPM, false);
        }
        // Turns the decimal beat back into a time with the segment's own start and tempo, so the
        // line moves on the same scale the notes are placed by. Without a segment the plain song
        // position is used.
        t = ((curDecimalBeat - segment->startBeat) / (Conductor::bpm / 60) + segment->startTime) * 1000;
    }
    const int index = sectionIndexAt(t);
    if (index >= 0) {
        curSection = index;
        // The boxes are rewritten on entering another section, not each frame.
        if (index != lastUpdatedSection) {
            lastUpdatedSection = index;
            const Value& section = _song["notes"][static_cast<std::size_t>(index)];
            if (check_mustHitSection) check_mustHitSection->checked = Record::getBool(section, "mustHitSection");
            if (check_altAnim) check_altAnim->checked = Record::getBool(section, "altAnim");
        }
    }
    strumLine->y = getYfromStrum(t) * zoomFactor;
    // The camera follows this object, so the grid scrolls under a line that keeps its place on the
    // screen.
    camFollow->y = strumLine->y;
    setTextIfChanged(*bpmTxt, numText(HelperFunctions::truncateFloat(Conductor::songPosition / 1000, 2)) + " / " +
                    numText(HelperFunctions::truncateFloat(instrumentalLengthMs / 1000, 2)) +
                    "\nCur Section: " + std::to_string(curSection) + "\nCurBPM: " + numText(currentBPM) +
                    "\nCurBeat: " + numText(HelperFunctions::truncateFloat(curDecimalBeat, 3)) +
                    "\nZoom: " + numText(zoomFactor));
}

std::pair<std::size_t, std::size_t> ChartingState::notesOnStrumLine() const {
    // Notes are GRID_SIZE tall and sorted by y: those overlapping the line start within one note above it.
    return curRenderedNotes->rangeY(strumLine->y - GRID_SIZE + 0.0001, strumLine->y + strumLine->height);
}

std::shared_ptr<Note> ChartingState::detachedCopy(const Note& note) {
    // Each edit rebuilds the grid and hands the shown sprites out again; an edit that acts on several
    // notes, and the undo key, keep copies instead.
    auto copy = std::make_shared<Note>(note.strumTime, note.noteData, nullptr, false, true);
    // The copy is built for lanes 0..3, so the raw lane and the length have to be carried over for
    // deleteNote to find the entry and addNote to restore it.
    copy->rawNoteData = note.rawNoteData;
    copy->sustainLength = note.sustainLength;
    return copy;
}

// A lane key works as a switch: it removes the notes of that lane touching the strum line, or adds
// one there if none was removed.
void ChartingState::handleNoteKeys() {
    bool pressed[8];
    for (int i = 0; i < 8; ++i) pressed[i] = FlxG::keys.justPressed(kLaneKeys[i]);
    if (std::none_of(std::begin(pressed), std::end(pressed), [](bool p) { return p; })) return;
    bool deleted = false;
    const auto [first, last] = notesOnStrumLine();
    // Holds its own references to the notes found, so the rest of the method does not depend on
    // the group's list.
    std::vector<std::shared_ptr<Note>> onLine(curRenderedNotes->members.begin() + static_cast<long>(first),
                                              curRenderedNotes->members.begin() + static_cast<long>(last));
    std::vector<std::shared_ptr<Note>> doomed;
    for (const auto& note : onLine) {
        const int lane = note->rawNoteData;
        // Collects first and deletes later, because deleteNote rebuilds the grid and hands these
        // sprites to other entries.
        if (note->overlaps(*strumLine) && lane >= 0 && lane < 8 && pressed[lane]) doomed.push_back(detachedCopy(*note));
    }
    for (const auto& note : doomed) {
        deleteNote(note);
        deleted = true;
        trace("deelte note");
    }
    // One removal makes the whole press a removal: with two keys down and a note in one of the
    // lanes, nothing is added in the other.
    if (deleted) return;
    for (int i = 0; i < 8; ++i)
        if (pressed[i]) {
            auto note = std::make_shared<Note>(Conductor::songPosition, i % 4, nullptr, false, true);
            // The sprite knows lanes 0..3, and this keeps the side: key 7 gives a note of lane 2
            // with raw lane 6.
            note->rawNoteData = i;
            addNote(note);
        }
}

// Plays one sound for each note as the line passes it. A note overlaps the line for several
// frames, so those already heard are remembered in claps until the playback is paused or moved by
// hand.
void ChartingState::playHitSounds() {
    if (!playClaps || !FlxG::sound.music || !FlxG::sound.music->playing()) return;
    const auto [first, last] = notesOnStrumLine();
    for (std::size_t i = first; i < last; ++i) {
        Note* note = curRenderedNotes->members[i].get();
        if (!note->overlaps(*strumLine) || std::find(claps.begin(), claps.end(), note) != claps.end()) continue;
        claps.push_back(note);
        FlxG::sound.play(Paths::sound("SNAP"));
    }
}

std::vector<std::shared_ptr<Note>> ChartingState::notesUnderMouse() const {
    std::vector<std::shared_ptr<Note>> found;
    const double my = FlxG::mouse.y;
    // A quick cut by height first, as a chart can hold thousands of notes; the exact test is made
    // on the few that are left.
    const auto [first, last] = curRenderedNotes->rangeY(my - GRID_SIZE, my + 1);
    for (std::size_t i = first; i < last; ++i)
        if (FlxG::mouse.overlaps(*curRenderedNotes->members[i])) found.push_back(curRenderedNotes->members[i]);
    return found;
}

void ChartingState::handleClick() {
    if (!FlxG::mouse.justPressed()) return;
    std::vector<std::shared_ptr<Note>> under;
    // Copies, because the first delete or select below rebuilds the grid and would change the
    // sprites still waiting in the list.
    for (const auto& note : notesUnderMouse()) under.push_back(detachedCopy(*note));
    if (!under.empty()) {
        for (const auto& note : under) {
            // Control with a click selects, and a plain click removes. Neither goes on to add a
            // note.
            if (FlxG::keys.pressed(FlxKey::CONTROL)) selectNote(note);
            else deleteNote(note);
        }
        return;
    }
    // The same limits as in moveCursor, so a note can be added where the cursor cell is shown.
    if (FlxG::mouse.x > 0 && FlxG::mouse.x < gridBG->width && FlxG::mouse.y > 0 && FlxG::mouse.y < height) addNote();
}

void ChartingState::moveCursor() {
    const double mx = FlxG::mouse.x, my = FlxG::mouse.y;
    const bool inside = mx > 0 && mx < gridBG->width && my > 0 && my < height;
    dummyArrow->visible = inside;
    if (!inside) return;
    // The cell height follows the snap and its width does not. With snap 16 a cell is 40 / 4 = 10
    // px high, so a mouse at (125, 87) puts the cursor at (120, 80).
    const double cell = GRID_SIZE / static_cast<double>(deezNuts[snap]);
    dummyArrow->x = std::floor(mx / GRID_SIZE) * GRID_SIZE;
    dummyArrow->y = std::floor(my / cell) * cell;
}

void ChartingState::handleCommands(double elapsed) {
    const auto& keys = FlxG::keys;
    if (keys.justPressed(FlxKey::ENTER)) {
        // Remembered for the next time the editor opens.
        lastSection = curSection;
        leaveForGameplay();
        return;
    }
    const auto segment = TimingStruct::getTimingAtTimestamp(Conductor::songPosition);
    // Length of one step, a quarter of a beat: at 150 BPM that is 0.25 * 60000 / 150 = 100 ms. The
    // chart's own tempo stands in when no segment holds the position.
    const double stepMs = 0.25 * 1000 * 60 / (segment ? segment->bpm : num(_song, "bpm"));
    if (keys.justPressed(FlxKey::E)) changeNoteSustain(stepMs);
    if (keys.justPressed(FlxKey::Q)) changeNoteSustain(-stepMs);
    if (keys.justPressed(FlxKey::TAB)) {
        // Goes round the indices 0 to 2: forward from 2 comes 0, and with Shift back from 0 comes
        // 2.
        int tab = UI_box->selected_tab() + (keys.pressed(FlxKey::SHIFT) ? -1 : 1);
        if (tab >= 3) tab = 0;
        if (tab < 0) tab = 2;
        UI_box->set_selected_tab(tab);
    }
    if (keys.pressed(FlxKey::CONTROL) && keys.justPressed(FlxKey::Z) && lastNote) {
        // One key serves as undo and redo: a note on the grid is removed, and one that is gone is
        // added. Since deleteNote remembers the note again, the next press brings it back.
        if (curRenderedNotes->contains(lastNote)) {
            trace("delete note");
            deleteNote(lastNote);
        } else {
            trace("add note");
            addNote(lastNote);
        }
    }
    // Relies on loadSong having set some music, which it does even when the file could not be
    // read.
    auto& music = *FlxG::sound.music;
    if (keys.justPressed(FlxKey::SPACE)) {
        if (music.playing()) {
            pauseTracks();
            claps.clear();
        } else {
            if (vocals) vocals->play();
            music.play();
        }
    }
    // Brings a position before the start back to 0 so that later beat lookups find a segment.
    if (music.time() < 0 || curDecimalBeat < 0) music.setTime(0);
    const bool back = keys.pressed(FlxKey::W), forth = keys.pressed(FlxKey::S);
    if (keys.pressed(FlxKey::SHIFT)) {
        // With Shift the keys move by two steps for each press, 200 ms at 100 ms a step, and
        // holding them does nothing more.
        if (keys.justPressed(FlxKey::W) || keys.justPressed(FlxKey::S)) {
            pauseTracks();
            setTrackTime(std::max(0.0, music.time() + (keys.justPressed(FlxKey::W) ? -2 : 2) * Conductor::stepCrochet));
        }
    } else if (back || forth) {
        pauseTracks();
        claps.clear();
        // Scaled by the frame time, so a held key runs at 700 ms of song per second at any frame
        // rate. A step back stops at 0.
        setTrackTime(std::max(0.0, music.time() + (back ? -700 : 700) * elapsed));
    }
}

// [SECTION] Panels ---------------------------------------------------------------------------------------------

namespace {
// The name has to match the name of a tab in the menu, since that is how the menu knows which page
// the group belongs to.
std::shared_ptr<FlxUI> namedGroup(const std::string& name) {
    auto group = std::make_shared<FlxUI>();
    group->name = name;
    return group;
}

std::shared_ptr<FlxUIText> label(double x, double y, const std::string& text, double width = 0) {
    return std::make_shared<FlxUIText>(x, y, width, text);
}

// The name is how getEvent tells the steppers apart. Those left unnamed are read directly by the
// button that uses them, such as Shift or Copy last section.
std::shared_ptr<FlxUINumericStepper> stepper(double x, double y, double step, double value, double min, double max,
                                             int decimals, const std::string& name = "") {
    auto s = std::make_shared<FlxUINumericStepper>(x, y, step, value, min, max, decimals);
    s->name = name;
    return s;
}

std::vector<std::string> listFile(const std::string& key) {
    const std::string path = Paths::txt(key);
    std::vector<std::string> lines = CoolUtil::coolTextFile(path);
    // Blank lines go out here, so list positions count the filled lines. The choosers store the
    // line at the chosen position and depend on that.
    lines.erase(std::remove(lines.begin(), lines.end(), ""), lines.end());
    if (lines.empty()) trace("the list " + path + " is missing or empty");
    return lines;
}
}  // namespace

void ChartingState::addSongUI() {
    auto song = namedGroup("Song");
    typingShit = std::make_shared<FlxUIInputText>(10, 10, 70, text(_song, "song"), 8);
    Typeables.push_back(typingShit);  // typing a name must not edit the chart
    // Removes the notes and goes back to the start. Sections, their settings and the events stay.
    auto reset = std::make_shared<FlxUIButton>(10, 140, "Reset Chart", [this] {
        for (Value& section : sectionsOf(_song))
            if (!notesOf(section).empty()) section["sectionNotes"] = Value::array();
        selectEntry(-1, -1);
        pauseTracks();
        setTrackTime(0);
        updateGrid();
    });
    auto voices = std::make_shared<FlxUICheckBox>(10, 25, "Has voice track", 100);
    // A chart that says nothing about voices is shown as having them.
    voices->checked = Record::getBool(_song, "needsVoices") || Record::get(_song, "needsVoices").is_null();
    // The box is captured as a plain pointer: it owns this callback, and a shared pointer to
    // itself would keep it alive for good.
    voices->callback = [this, box = voices.get()] {
        _song["needsVoices"] = box->checked;
        trace("CHECKED!");
    };
    auto save = std::make_shared<FlxUIButton>(110, 8, "Save", [this] { saveLevel(); });
    // Placed from the edge of the button before it, so the row moves together when the first one
    // is changed.
    auto reloadAudio = std::make_shared<FlxUIButton>(save->x + save->width + 10, save->y, "Reload Audio",
                                                     [this] { loadSong(text(_song, "song")); });
    auto reloadJson = std::make_shared<FlxUIButton>(reloadAudio->x, save->y + 30, "Reload JSON",
                                                    [this] { loadJson(StringTools::toLowerCase(text(_song, "song"))); });
    auto autosave = std::make_shared<FlxUIButton>(reloadJson->x, reloadJson->y + 30, "load autosave", [this] { loadAutosave(); });
    stepperBpm = stepper(10, 65, 0.1, 1, 1, 5000, 1, "song_bpm");
    // Takes the tempo the Conductor was given in create(), so the panel has to be built after
    // that.
    stepperBpm->setValue(Conductor::bpm);
    stepperSpeed = stepper(10, 80, 0.1, 1, 0.1, 10, 1, "song_speed");
    stepperSpeed->setValue(num(_song, "speed"));
    stepperVocalVol = stepper(10, 95, 0.1, 1, 0.1, 10, 1, "song_vocalvol");
    stepperVocalVol->setValue(vocals && !PlayState::isSM ? vocals->volume : 1);
    stepperInstVol = stepper(10, 110, 0.1, 1, 0.1, 10, 1, "song_instvol");
    stepperInstVol->setValue(FlxG::sound.music ? FlxG::sound.music->volume : 1);
    stepperShiftSection = stepper(10, 260, 1, 0, -1000, 1000, 0);
    stepperShiftStep = stepper(10, 290, 1, 0, -1000, 1000, 0);
    stepperShiftMs = stepper(10, 320, 1, 0, -1000, 1000, 2);
    auto shift = std::make_shared<FlxUIButton>(10, 335, "Shift", [this] {
        // The methods take whole numbers, so fractions are cut off here, also for the millisecond
        // field that shows decimals.
        shiftNotes(static_cast<int>(std::trunc(stepperShiftSection->value())),
                   static_cast<int>(std::trunc(stepperShiftStep->value())),
                   static_cast<int>(std::trunc(stepperShiftMs->value())));
    });
    // The list names the common base type because the widgets are of different classes.
    for (const std::shared_ptr<FlxUIWidget>& w : std::initializer_list<std::shared_ptr<FlxUIWidget>>{
             typingShit, reset, voices, save, reloadAudio, reloadJson, autosave, stepperBpm, label(74, 65, "BPM"),
             stepperSpeed, label(74, 80, "Scroll Speed"), stepperVocalVol, label(74, 95, "Vocal Volume"), stepperInstVol,
             label(74, 110, "Instrumental Volume"), label(10, 245, "Shift Note FWD by (Section)"), stepperShiftSection,
             label(10, 275, "Shift Note FWD by (Step)"), stepperShiftStep, label(10, 305, "Shift Note FWD by (ms)"),
             stepperShiftMs, shift})
        song->add(w);
    UI_box->addGroup(song);
    addAssetsUI();

    // An unseen object for the camera to follow. Its x stays at 280, and followPlayback sets its
    // y.
    camFollow = std::make_shared<FlxObject>(280, 0, 1, 1);
    add(camFollow);
    FlxG::camera->follow(camFollow);
}

void ChartingState::addAssetsUI() {
    auto assets = namedGroup("Assets");
    const auto characters = listFile("data/characterList");
    // A choice stores the list line at the chosen index id.
    const auto chooser = [this](double x, double y, const std::vector<std::string>& entries, const char* field) {
        auto menu = std::make_shared<FlxUIDropDownMenu>(x, y, FlxUIDropDownMenu::makeStrIdLabelArray(entries, true));
        // The entries are captured by value, since the list passed in is gone by the time a choice
        // is made.
        menu->callback = [this, entries, field](const std::string& id) {
            // An id that is no number becomes -1 and fails the range check, so the chart keeps its
            // value.
            const int index = Std::parseInt(id).value_or(-1);
            if (index >= 0 && static_cast<std::size_t>(index) < entries.size()) _song[field] = entries[static_cast<std::size_t>(index)];
        };
        // Shows the value the chart has now, so opening the panel changes nothing.
        menu->setSelectedLabel(text(_song, field));
        return menu;
    };
    auto noteStyle = chooser(10, 300, listFile("data/noteStyleList"), "noteStyle");
    auto gf = chooser(10, 200, listFile("data/gfVersionList"), "gfVersion");
    auto stage = chooser(140, 200, listFile("data/stageList"), "stage");
    auto player1 = chooser(10, 100, characters, "player1");
    auto player2 = chooser(140, 100, characters, "player2");
    for (const std::shared_ptr<FlxUIWidget>& w : std::initializer_list<std::shared_ptr<FlxUIWidget>>{
             noteStyle, label(10, 280, "Note Skin", 64), gf, label(10, 180, "Girlfriend", 64), stage,
             label(140, 180, "Stage", 64), player1, player2, label(10, 80, "Player 1", 64), label(140, 80, "Player 2", 64)})
        assets->add(w);
    UI_box->addGroup(assets);
}

void ChartingState::addSectionUI() {
    auto section = namedGroup("Section");
    auto refresh = std::make_shared<FlxUIButton>(10, 60, "Refresh Section", [this] {
        // Outside any section the boxes stay as they are.
        if (const Value* s = getSectionByTime(Conductor::songPosition)) {
            check_mustHitSection->checked = Record::getBool(*s, "mustHitSection");
            check_altAnim->checked = Record::getBool(*s, "altAnim");
        }
    });
    // A value of 1 takes the notes from the section just before; 0 takes the current section
    // itself.
    stepperCopy = stepper(110, 132, 1, 1, -999, 999, 0);
    check_mustHitSection = std::make_shared<FlxUICheckBox>(10, 30, "Camera Points to P1?", 100);
    check_mustHitSection->checked = true;
    // Works on the section under the strum line at the moment of the click.
    check_mustHitSection->callback = [this] { setCameraPointsToPlayer(check_mustHitSection->checked); };
    // Has no callback of its own: getEvent recognises this box by its label text, so the text here
    // and the one compared there must be changed together.
    check_altAnim = std::make_shared<FlxUICheckBox>(10, 340, "Alternate Animation", 100);
    check_altAnim->name = "check_altAnim";
    auto copy = std::make_shared<FlxUIButton>(10, 130, "Copy last section",
                                              [this] { copySection(static_cast<int>(std::trunc(stepperCopy->value()))); });
    auto clear = std::make_shared<FlxUIButton>(10, 150, "Clear Section", [this] { clearSection(); });
    auto swap = std::make_shared<FlxUIButton>(10, 170, "Swap Section", [this] { swapSection(); });
    auto here = std::make_shared<FlxUIButton>(10, 85, "Play Here", [this] { playHere(); });
    for (const std::shared_ptr<FlxUIWidget>& w : std::initializer_list<std::shared_ptr<FlxUIWidget>>{
             refresh, stepperCopy, label(174, 132, "sections back"), check_mustHitSection, check_altAnim, copy, clear, swap, here})
        section->add(w);
    UI_box->addGroup(section);
}

void ChartingState::addNoteUI() {
    auto note = namedGroup("Note");
    const double s = Conductor::stepCrochet;
    // Moves by half a step and goes up to 64 steps, which is four sections of 16. The step size is
    // taken once, from the tempo at the time the panel is built.
    stepperSusLength = stepper(10, 10, s / 2, 0, 0, s * 64, 2, "note_susLength");
    note->add(stepperSusLength);
    note->add(label(74, 10, "Note Sustain Length"));
    note->add(std::make_shared<FlxUIButton>(10, 100, "Apply Data"));
    UI_box->addGroup(note);
}

void ChartingState::addOptionsUI() {
    auto options = namedGroup("Options");
    auto claps = std::make_shared<FlxUICheckBox>(10, 60, "Play hitsounds", 100);
    claps->callback = [this, box = claps.get()] { playClaps = box->checked; };
    check_mute = std::make_shared<FlxUICheckBox>(10, 90, "Mute Instrumental", 100);
    check_mute->callback = [this] {
        if (FlxG::sound.music) FlxG::sound.music->volume = check_mute->checked ? 0 : 1;
    };
    options->add(claps);
    options->add(check_mute);
    UI_options->addGroup(options);
}

void ChartingState::getEvent(const std::string& name, const std::shared_ptr<FlxBasic>& sender, const nlohmann::ordered_json&,
                             const std::vector<nlohmann::ordered_json>&) {
    // Events of the widgets arrive here by name. Check boxes are settled first, and what follows
    // is for steppers alone.
    if (name == "click_check_box") {
        auto box = std::dynamic_pointer_cast<FlxUICheckBox>(sender);
        if (box && box->getLabel().text() == "Alternate Animation")
            if (Value* section = getSectionByTime(Conductor::songPosition)) (*section)["altAnim"] = box->checked;
        return;
    }
    auto s = std::dynamic_pointer_cast<FlxUINumericStepper>(sender);
    // Other events, and senders that are not steppers, end here, so s can be used freely below.
    if (name != "change_numeric_stepper" || !s) return;
    if (s->name == "note_susLength") {
        Value* entry = curSelectedNote();
        if (!entry) return;
        // A length below 0 is put back to 0 in the field, and that value is then stored.
        if (s->value() <= 0) s->setValue(0);
        (*entry)[2] = s->value();
        updateGrid();
    } else if (s->name == "song_bpm") {
        // One decimal; the opening tempo event follows, so the clock keeps the new tempo.
        if (s->value() <= 0) s->setValue(1);
        // The tempo lives in several places: this field, the chart, the opening event and the
        // Conductor. All of them are set here, or the next frame or the next rebuild would bring
        // the old one back.
        tempBpm = s->value();
        _song["bpm"] = tempBpm;
        // A chart whose opening event has another name keeps that event's tempo in the segments.
        if (Value* init = containsName("Init BPM", _song["eventObjects"])) (*init)["value"] = tempBpm;
        // Segments first, then the section times made from them, then the lines drawn from both.
        rebuildTimings();
        recalculateAllSectionTimes();
        regenerateLines();
        Conductor::mapBPMChanges(_song);
        Conductor::changeBPM(tempBpm);
    } else if (s->name == "song_instvol") {
        // Keeps the sound from being turned down to nothing; the field shows the corrected value.
        if (s->value() <= 0.1) s->setValue(0.1);
        if (FlxG::sound.music) FlxG::sound.music->volume = s->value();
    } else if (s->name == "song_speed") {
        if (s->value() <= 0) s->setValue(0);
        _song["speed"] = s->value();
    } else if (s->name == "song_vocalvol") {
        if (s->value() <= 0.1) s->setValue(0.1);
        // StepMania songs have no vocal track, as loadSong leaves it empty for them.
        if (vocals && !PlayState::isSM) vocals->volume = s->value();
    }
}

// [SECTION] Events panel -----------------------------------------------------------------------------------------

void ChartingState::addEventsUI() {
    Value& events = _song["eventObjects"];
    if (!events.is_array()) events = Value::array({makeEvent("Init BPM", 0, _song["bpm"], "BPM Change")});
    auto group = namedGroup("Events");
    eventName = std::make_shared<FlxUIInputText>(150, 20, 80, "");
    eventValue = std::make_shared<FlxUIInputText>(150, 60, 80, "");
    eventPos = std::make_shared<FlxUIInputText>(150, 100, 80, "");
    // The callback reads the menu through the member, which is set by the time a choice can be
    // made.
    eventTypeList = std::make_shared<FlxUIDropDownMenu>(
        10, 60, FlxUIDropDownMenu::makeStrIdLabelArray({"BPM Change", "Scroll Speed Change"}, true),
        [this](const std::string&) { savedType = eventTypeList->selectedLabel(); });
    listOfEvents = std::make_shared<FlxUIDropDownMenu>(10, 20, std::vector<StrNameLabel>{}, [this](const std::string& id) {
        if (const Value* event = containsName(listOfEvents->selectedLabel(), _song["eventObjects"])) {
            trace("selecting " + id + " found: " + event->dump());
            loadEventIntoPanel(*event);
        }
    });
    // Typing goes into savedValue and touches no event. saveEvent writes it to the chart.
    eventValue->callback = [this](const std::string& t, const std::string&) {
        savedValue = t;
        trace(t + " - value");
    };
    // Unlike the value, a name takes effect as it is typed.
    eventName->callback = [this](const std::string& t, const std::string&) { renameEvent(t); };
    auto save = std::make_shared<FlxUIButton>(10, 155, "Save Event", [this] { saveEvent(); });
    auto add = std::make_shared<FlxUIButton>(95, 155, "Add Event", [this] { addEvent(); });
    auto remove = std::make_shared<FlxUIButton>(180, 155, "Remove Event", [this] { removeEvent(); });
    auto updatePos = std::make_shared<FlxUIButton>(150, 120, "Update Pos", [this] { updateEventPosition(); });
    for (const std::shared_ptr<FlxUIWidget>& w : std::initializer_list<std::shared_ptr<FlxUIWidget>>{
             label(150, 85, "Event Position"), label(150, 45, "Event Value"), label(150, 5, "Event Name"),
             label(10, 5, "List of Events"), label(10, 45, "Type of Event"), eventName, eventTypeList, listOfEvents,
             eventValue, save, add, remove, eventPos, updatePos})
        group->add(w);

    // The chart's events become records with their four members, in list order.
    Value copies = Value::array();
    for (const Value& event : events)
        copies.push_back(makeEvent(text(event, "name"), num(event, "position"), Record::get(event, "value"), text(event, "type")));
    // Replaces the list as a whole; events is a reference into the chart, so the chart has the new
    // records from here on.
    events = copies;
    // Fills the panel before the list is set, so the fields and the selected label start on the
    // same event.
    if (!events.empty()) loadEventIntoPanel(events[0]);
    refreshEventList(events.empty() ? "" : text(events[0], "name"));
    // While one of these fields has the focus, keyboardFree turns the editing keys off.
    Typeables.push_back(eventPos);
    Typeables.push_back(eventValue);
    Typeables.push_back(eventName);
    UI_options->addGroup(group);
}

void ChartingState::loadEventIntoPanel(const Value& event) {
    eventName->setText(text(event, "name"));
    eventTypeList->setSelectedLabel(text(event, "type"));
    eventValue->setText(Dyn::toString(Record::get(event, "value")));
    eventPos->setText(numText(num(event, "position")));
    // The panel keeps its own working copy in these four members. saveEvent builds the new record
    // from them and not from the text fields, so they must be filled together with the fields.
    currentSelectedEventName = text(event, "name");
    currentEventPosition = num(event, "position");
    savedType = text(event, "type");
    savedValue = Dyn::toString(Record::get(event, "value"));
}

void ChartingState::refreshEventList(const std::string& selectedName) {
    std::vector<std::string> names;
    for (const Value& event : _song["eventObjects"]) names.push_back(text(event, "name"));
    // An empty list still gets one blank line, so the menu has something to show.
    if (names.empty()) names.emplace_back();
    listOfEvents->setData(FlxUIDropDownMenu::makeStrIdLabelArray(names, true));
    listOfEvents->setSelectedLabel(selectedName);
}

// To be called after events are added, removed or saved. The order is fixed: the segments come
// from the events, the section times from the segments, and the lines are drawn from both.
void ChartingState::afterEventsChanged() {
    rebuildTimings();
    recalculateAllSectionTimes();
    regenerateLines();
}

void ChartingState::saveEvent() {
    trace("trying to save " + currentSelectedEventName);
    if (currentSelectedEventName.empty()) return;
    // The text is read as a number, and one without a usable number is refused below before the
    // event is touched.
    const double value = Std::parseFloat(savedValue);
    if (!std::isfinite(value)) {
        // A value with no number is refused: the event keeps its own and the input shows it again.
        if (const Value* event = containsName(currentSelectedEventName, _song["eventObjects"])) {
            savedValue = Dyn::toString(Record::get(*event, "value"));
            eventValue->setText(savedValue);
        }
        showMessage("The event value \"" + eventValue->text() + "\" is kept: the new value holds no number.");
        return;
    }
    trace("yeah we can save it");
    Value& events = _song["eventObjects"];
    // The old record is taken out and the new one appended, so a saved event moves to the end of
    // the list. The timing does not mind, since rebuildTimings sorts by beat. A name not found is
    // simply added.
    for (std::size_t i = 0; i < events.size(); ++i)
        if (text(events[i], "name") == currentSelectedEventName) {
            events.erase(i);
            break;
        }
    // Decimals past the third are cut, not rounded: 150.1239 is stored as 150.123.
    events.push_back(makeEvent(currentSelectedEventName, currentEventPosition, HelperFunctions::truncateFloat(value, 3), savedType));
    trace(std::to_string(events.size()));
    afterEventsChanged();
    refreshEventList(currentSelectedEventName);
    trace("end");
}

// Puts a tempo event with the chart's BPM at the playback position, so it changes nothing until
// its value is edited and saved.
void ChartingState::addEvent() {
    const double p = HelperFunctions::truncateFloat(curDecimalBeat, 3);
    const std::string name = "New Event " + numText(p);
    trace("adding " + name);
    Value& events = _song["eventObjects"];
    // The name is made from the beat, so at beat 12.3456 it is "New Event 12.345", and a second
    // press at the same place adds nothing.
    if (containsName(name, events)) return;
    trace("yeah we can add it");
    events.push_back(makeEvent(name, p, numText(num(_song, "bpm")), "BPM Change"));
    // Read from the list before anything else can change it, as the reference to its last element
    // would not outlast that.
    loadEventIntoPanel(events.back());
    refreshEventList(name);
    afterEventsChanged();
    trace("BPM CHANGES:");
    for (const auto& segment : TimingStruct::AllTimings)
        trace(numText(segment->bpm) + " " + numText(segment->startBeat) + " " + numText(segment->endBeat) + " " +
              numText(segment->startTime));
}

void ChartingState::removeEvent() {
    const std::string name = listOfEvents->selectedLabel();
    trace("lets see if we can remove " + name);
    Value& events = _song["eventObjects"];
    // The size stands for not found, since no element has that index.
    std::size_t index = events.size();
    for (std::size_t i = 0; i < events.size(); ++i)
        if (text(events[i], "name") == name) {
            index = i;
            break;
        }
    if (index == events.size()) return;
    trace("yeah we can remove it it");
    events.erase(index);
    // The list is kept from running empty: removing the last event leaves a fresh opening tempo,
    // so there is a first element to show below.
    if (events.empty()) events.push_back(makeEvent("Init BPM", 0, _song["bpm"], "BPM Change"));
    loadEventIntoPanel(events[0]);
    refreshEventList(text(events[0], "name"));
    afterEventsChanged();
}

void ChartingState::updateEventPosition() {
    Value* event = containsName(currentSelectedEventName, _song["eventObjects"]);
    if (!event) return;
    // The working copy is set as well, because saveEvent writes the position from there and would
    // otherwise bring the old one back.
    currentEventPosition = curDecimalBeat;
    (*event)["position"] = currentEventPosition;
    eventPos->setText(numText(currentEventPosition));
}

// Runs on each change of the name field. Names are how events are found, so a name that another
// event already has is refused and the selected one keeps its own.
void ChartingState::renameEvent(const std::string& newName) {
    Value& events = _song["eventObjects"];
    Value* current = containsName(currentSelectedEventName, events);
    if (current && containsName(newName, events)) return;
    if (current) (*current)["name"] = newName;
    // Set even when no event is selected, so that Save Event can then create one under the typed
    // name.
    currentSelectedEventName = newName;
}
