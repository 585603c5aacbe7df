// Building the chart preview, its song clock and the scrolling of its notes.
#include "menus/DiffOverview.h"

#include <algorithm>
#include <cmath>

#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/FlxSprite.h"
#include "input/FlxGamepad.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxGamepadManager.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "math/FlxMath.h"
#include "menus/FreeplayState.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "rhythm/Conductor.h"
#include "rhythm/Note.h"
#include "rhythm/Record.h"
#include "settings/VeskEngineData.h"
#include "shell/Paths.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTween.h"

// Plays a chart by itself behind the freeplay menu's selection. create sets up two cameras, the
// receptors and the notes, then starts music and vocals. From then on update advances
// Conductor::songPosition, moves due notes from unspawnNotes into the notes group and places them
// by that clock. When the step changes, stepHit compares the clock with the music and resyncs if
// they drift apart. quit fades everything out, and destroy gives the cameras back.
std::shared_ptr<FlxTypedGroup<FlxSprite>> DiffOverview::playerStrums;

namespace {
constexpr const char* receptorPrefixes[] = {"arrowLEFT", "arrowDOWN", "arrowUP", "arrowRIGHT"};
}

// ---- Building ----

void DiffOverview::create() {
    // A negative selection is raised to 0 before the cast, which would otherwise make it a huge
    // index.
    const Value* chart = FreeplayState::chartAt(std::size_t(std::max(0, FreeplayState::curSelected)),
                                                FreeplayState::curDifficulty);
    if (!chart) {
        trace("no chart at this difficulty to preview");
        close();
        FlxSubState::create();
        // Leaves the cameras and vocals null, which is why destroy tests them.
        return;
    }
    Conductor::songPosition = 0;
    Conductor::lastSongPos = 0;

    // Saved before the list is replaced below, so destroy can put it back.
    previousDefaults_ = FlxCamera::defaultCameras;
    camHUD = std::make_shared<FlxCamera>();
    // Clears the alpha byte and keeps the colour, so the camera below stays visible through this
    // one.
    camHUD->bgColor &= 0x00FFFFFF;
    camGame = std::make_shared<FlxCamera>();
    // Added before camHUD, so the HUD is drawn on top.
    FlxG::cameras.add(camGame);
    FlxG::cameras.add(camHUD);
    FlxCamera::defaultCameras = {camGame};

    playerStrums = std::make_shared<FlxTypedGroup<FlxSprite>>();
    SONG = *chart;

    // Reference height for the receptors, the box and the passing of notes. Example: a screen 720
    // px high puts it at 360 - 295 = 65.
    strumLine = std::make_shared<FlxSprite>(0, FlxG::height / 2.0 - 295);
    strumLine->makeGraphic(FlxG::width, 10);
    strumLine->scrollFactor.set(0, 0);

    blackBox = std::make_shared<FlxSprite>(0, 0);
    blackBox->makeGraphic(FlxG::width, FlxG::height, FlxColor::BLACK);
    blackBox->setAlpha(0);
    add(blackBox);

    FreeplayState::openedPreview = true;
    addReceptors();
    add(playerStrums);
    // Creates the notes group, so it has to run before the group gets its camera below.
    generateSong("");

    const CameraList hud{camHUD};
    playerStrums->setCameras(hud);
    notes->setCameras(hud);
    blackBox->setCameras(hud);
    // Needs the receptors in place. Example: at a width of 1280 the first one is at 50 + 640 =
    // 690, so the box starts at 590.
    blackBox->x = playerStrums->members[0]->x - 100;
    blackBox->y = strumLine->y - 100;

    // Zoomed out about the screen's centre and moved right. The camera keeps the game's height: it
    // zooms about its own centre, so a taller one would carry the receptors below the screen.
    camHUD->setZoom(0.6);
    camHUD->alpha = 0;
    camHUD->x += 280;
    FlxTween::tween(blackBox, {{"alpha", 0.5}}, 1, {.ease = FlxEase::expoInOut});
    FlxTween::tween(camHUD, {{"alpha", 1}}, 0.5, {.ease = FlxEase::expoInOut});
    trace("pog");
    FlxSubState::create();
}

void DiffOverview::addReceptors() {
    const bool smooth = VeskEngineData::get<bool>("antialiasing");
    for (int lane = 0; lane < 4; ++lane) {
        auto arrow = std::make_shared<FlxSprite>(0, strumLine->y);
        arrow->setFrames(Paths::getSparrowAtlas("NOTE_assets", std::string("shared")));
        arrow->antialiasing = smooth;
        arrow->setGraphicSize(arrow->width * 0.7);
        arrow->x += Note::swagWidth * lane;
        arrow->animation.addByPrefix("static", receptorPrefixes[lane]);
        // Refits the hitbox to the size set by the 0.7 scaling.
        arrow->updateHitbox();
        arrow->scrollFactor.set(0, 0);
        arrow->y -= 10;
        arrow->setAlpha(1);
        arrow->ID = lane;
        playerStrums->add(arrow);
        arrow->animation.play("static");
        arrow->x += 50;
        arrow->x += FlxG::width / 2.0;
    }
}

void DiffOverview::generateSong(const std::string&) {
    const double bpm = Record::getFloat(SONG, "bpm");
    const std::string song = Dyn::toString(Record::get(SONG, "song"));
    // Set before the notes are built, because the hold pieces below are measured in stepCrochet.
    Conductor::changeBPM(bpm);
    vocals = std::make_shared<FlxSound>();
    if (Record::getBool(SONG, "needsVoices")) vocals->loadEmbedded(Paths::voices(song));
    trace("loaded vocals");
    FlxG::sound.list.add(vocals);

    notes = std::make_shared<FlxTypedGroup<Note>>();
    add(notes);
    const double offsetMs = VeskEngineData::get<double>("offset");
    // Gives each new Note the one created before it, or null for the first.
    auto lastNote = [this] { return unspawnNotes.empty() ? nullptr : unspawnNotes.back(); };
    const Value& sections = Record::get(SONG, "notes");
    // A missing or malformed list counts as empty, so the loop simply does not run.
    for (const Value& section : sections.is_array() ? sections : Value::array()) {
        const Value& entries = Record::get(section, "sectionNotes");
        for (const Value& entry : entries.is_array() ? entries : Value::array()) {
            // Example: lane 6 in a section with mustHitSection false is the player's and becomes
            // lane 2; with mustHitSection true it is skipped.
            const double chartLane = Dyn::toFloat(Record::at(entry, 1));
            // Lanes 4..7 belong to the side the section does not name: only the player's show.
            const bool players = Record::getBool(section, "mustHitSection") != (chartLane > 3);
            if (!players) continue;
            // A negative offset could move an early note before the song's start, so the time
            // stops at 0.
            const double time = std::max(0.0, Dyn::toFloat(Record::at(entry, 0)) + offsetMs);
            const int lane = int(std::fmod(chartLane, 4));
            auto head = std::make_shared<Note>(time, lane, lastNote(), false, true);
            // The chart's own time rounded to the nearest ms, without the offset.
            head->baseStrum = std::floor(Dyn::toFloat(Record::at(entry, 0)) + 0.5);
            head->sustainLength = Dyn::toFloat(Record::at(entry, 2));
            head->scrollFactor.set(0, 0);
            head->mustPress = true;
            unspawnNotes.push_back(head);
            // Whole steps only. Example: with a step of 125 ms, a hold of 300 ms gives 2 pieces,
            // at 125 and 250 ms after the head.
            const int pieces = int(std::floor(head->sustainLength / Conductor::stepCrochet));
            for (int k = 0; k < pieces; ++k) {
                auto piece = std::make_shared<Note>(time + Conductor::stepCrochet * (k + 1), lane, lastNote(), true, true);
                piece->scrollFactor.set(0, 0);
                piece->mustPress = true;
                unspawnNotes.push_back(piece);
            }
        }
    }
    // update looks at the front note alone, so the list must be in time order. The stable sort
    // keeps notes of equal time in creation order.
    std::stable_sort(unspawnNotes.begin(), unspawnNotes.end(),
                     [](const auto& a, const auto& b) { return a->strumTime < b->strumTime; });
    Conductor::mapBPMChanges(SONG);
    Conductor::changeBPM(bpm);

    FlxG::sound.playMusic(Paths::inst(song), 1, false);
    // The music may outlast this screen; a weak pointer lets its callback do nothing once the
    // preview is gone.
    std::weak_ptr<FlxBasic> self = weak_from_this();
    FlxG::sound.music->onComplete = [self] {
        if (auto preview = std::static_pointer_cast<DiffOverview>(self.lock())) preview->endSong();
    };
    vocals->play();
}

// ---- Each frame ----

void DiffOverview::update(double elapsed) {
    FlxSubState::update(elapsed);
    // The first frames neither move the clock nor read input.
    if (frames < warmUpFrames) {
        ++frames;
        return;
    }
    if (stopDoingShit) return;

    updateCurStep();
    if (currentStep != oldStep && currentStep > 0) stepHit();

    const auto pad = FlxG::gamepads.lastActive();
    if (FlxG::keys.justPressed(FlxKey::SPACE) || (pad && pad->justPressed(FlxGamepadInputID::X))) {
        // Set before quit, so later frames return early and the fades start once.
        stopDoingShit = true;
        quit();
        return;
    }
    // Seconds to ms. The clock stands still while the vocals are not playing.
    if (vocals->playing()) Conductor::songPosition += FlxG::elapsed * 1000;
    // At most one note enters per frame; others that are due follow on the next frames.
    if (!unspawnNotes.empty() && unspawnNotes.front()->strumTime - Conductor::songPosition < spawnAheadMs) {
        notes->add(unspawnNotes.front());
        unspawnNotes.erase(unspawnNotes.begin());
    }
    moveNotes();
}

void DiffOverview::moveNotes() {
    const double speed = FlxMath::roundDecimal(Record::getFloat(SONG, "speed"), 2);
    notes->forEachAlive([&](const std::shared_ptr<Note>& note) {
        // The mask keeps the index within the four receptors.
        const auto& receptor = playerStrums->members[std::size_t(note->noteData & 3)];
        note->active = note->visible = !note->tooLate;
        // Notes rise toward the receptor. Example: 1000 ms early at speed 2, a note is 0.45 * 1000
        // * 2 = 900 px below it.
        note->y = receptor->y - 0.45 * (Conductor::songPosition - note->strumTime) * speed;
        if (note->isSustainNote) note->y -= note->height / 2;
        note->visible = receptor->visible;
        note->x = receptor->x;
        note->setAlpha(receptor->alpha);
        if (!note->isSustainNote) note->angle = receptor->angle;
        // Passing the line counts as a hit, with no key involved. Receptors sit 10 px above the
        // line, so at speed 2 a head note goes about 11 ms before its time.
        if (note->y < strumLine->y && (note->canBeHit || note->tooLate)) {
            note->wasGoodHit = true;
            vocals->volume = 1;
            note->kill();
            notes->remove(note, true);
            note->destroy();
        }
    });
}

// ---- The song clock ----

void DiffOverview::updateCurStep() {
    // Stands for the song's start when no tempo change has been reached. The loop keeps the last
    // match, so it relies on changes being in time order.
    TempoChange last{0, 0, 0};
    for (const auto& change : Conductor::bpmChangeMap)
        if (Conductor::songPosition >= change.songTime) last = change;
    // Example: with no change reached and a step of 125 ms, position 1000 is step 8.
    currentStep = last.stepTime + int(std::floor((Conductor::songPosition - last.songTime) / Conductor::stepCrochet));
}

void DiffOverview::stepHit() {
    // Drift up to 20 ms is tolerated, since each resync interrupts the vocals.
    if (FlxG::sound.music && std::abs(FlxG::sound.music->time() - Conductor::songPosition) > 20) {
        trace("resync");
        resyncVocals();
    }
    // Marks the step as handled; until it changes, update does not call this again.
    oldStep = currentStep;
}

// The music is the reference: the clock takes its time, and the vocals are moved there while
// paused.
void DiffOverview::resyncVocals() {
    vocals->pause();
    FlxG::sound.music->play();
    Conductor::songPosition = FlxG::sound.music->time();
    vocals->setTime(Conductor::songPosition);
    vocals->play();
}

// Starts the one-second fades and clears the preview flag; the cameras stay until destroy.
void DiffOverview::quit() {
    FlxTween::tween(blackBox, {{"alpha", 0}}, 1, {.ease = FlxEase::expoInOut});
    FlxTween::tween(camHUD, {{"alpha", 0}}, 1, {.ease = FlxEase::expoInOut});
    vocals->fadeOut(1, 0);
    FreeplayState::openedPreview = false;
}

void DiffOverview::destroy() {
    for (const auto& camera : {camHUD, camGame})
        if (camera) FlxG::cameras.remove(camera);
    // camGame exists only if create replaced the default cameras. Without this test, an early
    // close would overwrite them with a list that was not saved.
    if (camGame) FlxCamera::defaultCameras = previousDefaults_;
    if (vocals) vocals->destroy();
    FlxSubState::destroy();
}
