// Key input of the gameplay screen.
#include "play/PlayerInput.h"

#include <algorithm>
#include <cmath>

#include "characters/Boyfriend.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/KeyboardEvent.h"
#include "math/FlxColor.h"
#include "modchart/ModchartState.h"
#include "play/Judgement.h"
#include "play/PlayState.h"
#include "play/Receptors.h"
#include "play/ReplayPlayback.h"
#include "play/SongTracks.h"
#include "rhythm/Ana.h"
#include "rhythm/Conductor.h"
#include "rhythm/Note.h"
#include "rhythm/Ratings.h"
#include "settings/Controls.h"
#include "settings/KeyBinds.h"
#include "settings/PlayStateChangeables.h"
#include "settings/VeskEngineData.h"
#include "sys/StringTools.h"
#include "text/FlxText.h"

namespace {

// The index in this list is the lane number, so the order left, down, up, right has to match the
// lane order used by `poll` and `pressMoments`.
const std::vector<std::string> bindingFields{"leftBind", "downBind", "upBind", "rightBind"};

// The difference is cut to whole milliseconds, so notes less than 1 ms apart count as equal:
// 1000.2 against 1000.9 gives -0.7, which becomes 0, and neither is earlier.
bool earlier(const std::shared_ptr<Note>& a, const std::shared_ptr<Note>& b) {
    return static_cast<int>(std::trunc(a->strumTime - b->strumTime)) < 0;
}

bool any(const std::vector<bool>& lanes) { return std::find(lanes.begin(), lanes.end(), true) != lanes.end(); }

}  // namespace

PlayerInput::PlayerInput(PlayState& play) : play_(play) {}

// The arrow keys give a starting lane, which a saved binding then overrides: with the right arrow
// saved as `leftBind`, the result is 0 and not 3. The loop does not stop at a match, so a key
// saved for two lanes gets the higher one. Names are compared in lower case.
int PlayerInput::laneOf(int keyCode) {
    int lane = -1;
    switch (keyCode) {
        case FlxKey::LEFT: lane = 0; break;
        case FlxKey::DOWN: lane = 1; break;
        case FlxKey::UP: lane = 2; break;
        case FlxKey::RIGHT: lane = 3; break;
        default: break;
    }
    const std::string name = StringTools::toLowerCase(FlxKey(keyCode).toString());
    // A key without a name would otherwise match a binding saved as an empty string.
    if (name.empty()) return lane;
    for (int i = 0; i < 4; ++i)
        if (StringTools::toLowerCase(VeskEngineData::get<std::string>(bindingFields[i])) == name) lane = i;
    return lane;
}

// Notes are tested against the moment of the press, not the frame's song position. Sustain pieces
// can be in the result too, so a caller that wants taps has to filter them out.
std::vector<std::shared_ptr<Note>> PlayerInput::candidates(int lane, double atMs) const {
    std::vector<std::shared_ptr<Note>> found;
    play_.notes->forEachAlive([&](const std::shared_ptr<Note>& note) {
        if (note->mustPress && !note->tooLate && !note->wasGoodHit && note->noteData == lane &&
            note->inHitWindowAt(atMs) && !note->lateAt(atMs))
            found.push_back(note);
    });
    std::stable_sort(found.begin(), found.end(), earlier);
    return found;
}

// ---- Key events ----

void PlayerInput::keyDown(const KeyboardEvent& event) {
    // A press ignored here does not mark its lane as held either. `keyUp` has no such check, so a
    // key released during a pause still frees its lane.
    if (PlayStateChangeables::botPlay || PlayState::loadRep || play_.paused) return;
    const int lane = laneOf(event.keyCode);
    const std::string name = FlxKey(event.keyCode).toString();
    if (lane < 0) {
        trace("couldn't find a keybind with the code " + name);
        return;
    }
    // Drops repeated key-down events of a held key. It also means that two keys bound to one lane
    // count as one press until either is released.
    if (play_.keys[lane]) {
        trace("ur already holding " + name);
        return;
    }
    play_.keys[lane] = true;

    // Converting the event's own timestamp makes the judgement independent of when the frame runs.
    const double atMs = play_.tracks().positionAt(event.timestamp);
    const auto hittable = candidates(lane, atMs);
    // A press that finds no note costs nothing when `ghost` is on or the song has not started.
    // Otherwise it is a miss without a note and takes 0.1 health.
    if (hittable.empty()) {
        if (VeskEngineData::get<bool>("ghost") || !play_.songStarted) return;
        play_.judgement().noteMiss(lane, nullptr, atMs);
        play_.health -= 0.1;
        return;
    }
    // The list is sorted by time, so the first note that is not a sustain piece is the tap to hit.
    const auto chosen = std::find_if(hittable.begin(), hittable.end(), [](const auto& n) { return !n->isSustainNote; });
    if (chosen == hittable.end()) return;  // sustain segments are held, not pressed
    const std::shared_ptr<Note> note = *chosen;
    for (const auto& other : hittable) {
        // With the chosen note at 1000 ms, another tap at 1001.5 is removed by this press, while
        // one at 1002 stays for the next. The removed note gets no judgement of its own here. The
        // loop walks the `hittable` copy, so removing from `notes` does not disturb it.
        if (other == note || other->isSustainNote || other->strumTime - note->strumTime >= stackedNoteMs) continue;
        trace("found a stacked/really close note " + std::to_string(other->strumTime - note->strumTime));
        other->kill();
        play_.notes->remove(other, true);
        other->destroy();
    }
    play_.judgement().goodNoteHit(note, atMs);
}

void PlayerInput::keyUp(const KeyboardEvent& event) {
    const int lane = laneOf(event.keyCode);
    if (lane >= 0) play_.keys[lane] = false;
}

// ---- Per frame ----

void PlayerInput::poll() {
    const auto controls = play_.controls();
    // Without controls these defaults stand: nothing held, nothing pressed, and each moment at the
    // frame's song position.
    std::vector<bool> held(4, false), pressed(4, false);
    std::vector<double> pressedAtMs(4, Conductor::songPosition);
    if (controls) {
        held = {controls->LEFT(), controls->DOWN(), controls->UP(), controls->RIGHT()};
        pressed = {controls->LEFT_P(), controls->DOWN_P(), controls->UP_P(), controls->RIGHT_P()};
        pressedAtMs = pressMoments(*controls);
    }
    // Runs before bot play clears the presses, so a script hears of them in bot play as well.
    if (PlayState::luaModchart) {
        static const char* words[] = {"left", "down", "up", "right"};
        for (int lane = 0; lane < 4; ++lane)
            if (pressed[lane]) PlayState::luaModchart->executeState("keyPressed", {words[lane]});
    }
    // With both lists cleared, the player's controls cannot hold sustains or hit notes while the
    // computer plays.
    if (PlayStateChangeables::botPlay) held = pressed = std::vector<bool>(4, false);

    if (any(held) && play_.generatedMusic) holdSustains(held);
    // Keyboard presses are judged in `keyDown`, so a frame with a fresh key press skips this path
    // and does not judge them a second time.
    if (KeyBinds::gamepad && !FlxG::keys.justPressedAny()) gamepadPresses(pressed, pressedAtMs);
    computerPlays();
    returnToIdle(held);
    lightReceptors();
}

void PlayerInput::holdSustains(const std::vector<bool>& held) {
    // Notes are collected first and hit afterwards, so the group is not being walked while
    // `goodNoteHit` runs.
    std::vector<std::shared_ptr<Note>> holding;
    play_.notes->forEachAlive([&](const std::shared_ptr<Note>& note) {
        if (note->isSustainNote && note->canBeHit && note->mustPress && note->sustainActive &&
            note->noteData >= 0 && note->noteData < 4 && held[note->noteData])
            holding.push_back(note);
    });
    for (const auto& note : holding) {
        trace(note->sustainActive ? "true" : "false");
        play_.goodNoteHit(note);
    }
}

// A stamped press (a gamepad button) is placed on the song clock like a key event; an unstamped one
// counts at the frame's song position.
std::vector<double> PlayerInput::pressMoments(const Controls& controls) const {
    std::vector<double> moments;
    // The order of the actions sets the lane index of each moment, so it must stay left, down, up,
    // right.
    for (const auto& action : {controls._leftP, controls._downP, controls._upP, controls._rightP}) {
        const auto atMs = action->triggeredAtMs();
        moments.push_back(atMs ? play_.tracks().positionAt(*atMs) : Conductor::songPosition);
    }
    return moments;
}

// Takes at most one note per lane: the first in group order that passes the tests. Those notes are
// then handled in time order across the lanes.
void PlayerInput::gamepadPresses(const std::vector<bool>& pressed, const std::vector<double>& atMs) {
    std::vector<Ana> entries;
    // Each press starts as a miss for the replay record, and is rewritten below if it hits a note.
    for (int lane = 0; lane < 4; ++lane)
        if (pressed[lane]) entries.emplace_back(atMs[lane], std::nullopt, false, "miss", lane);

    if (any(pressed) && play_.generatedMusic) {
        // Restarts the time that `returnToIdle` compares with four steps.
        PlayState::boyfriend->holdTimer = 0;
        std::vector<std::shared_ptr<Note>> firstOfLane;
        std::vector<bool> laneHasNote(4, false);
        play_.notes->forEachAlive([&](const std::shared_ptr<Note>& note) {
            if (!note->mustPress || note->tooLate || note->wasGoodHit) return;
            if (note->noteData < 0 || note->noteData > 3 || laneHasNote[note->noteData]) return;
            // Each note is tested at the press moment of its own lane, since two buttons of one
            // frame can have different stamps.
            const double at = atMs[note->noteData];
            if (!note->inHitWindowAt(at) || note->lateAt(at)) return;
            laneHasNote[note->noteData] = true;
            firstOfLane.push_back(note);
        });
        std::stable_sort(firstOfLane.begin(), firstOfLane.end(), earlier);
        if (play_.perfectMode) {
            if (!firstOfLane.empty()) play_.judgement().goodNoteHit(firstOfLane.front(), atMs[firstOfLane.front()->noteData]);
        } else {
            const bool ghost = VeskEngineData::get<bool>("ghost");
            // Presses on empty lanes are counted before the hits of the same frame, and only when
            // `ghost` is off.
            for (int lane = 0; lane < 4; ++lane)
                if (!ghost && pressed[lane] && !laneHasNote[lane]) play_.judgement().noteMiss(lane, nullptr, atMs[lane]);
            std::vector<bool> hitLane(4, false);
            for (const auto& note : firstOfLane) {
                const int lane = note->noteData;
                // `firstOfLane` can hold notes of lanes that were not pressed, and they are passed
                // over here.
                if (!pressed[lane] || hitLane[lane]) continue;
                if (play_.mashViolations != 0) --play_.mashViolations;
                hitLane[lane] = true;
                play_.scoreTxt->color = FlxColor::WHITE;
                for (auto& entry : entries) {
                    if (entry.key != lane) continue;
                    entry.hit = true;
                    // The offset is press minus note, so early presses are negative: a press at
                    // 1480 ms for a note at 1500 gives -20.
                    entry.hitJudge = Ratings::CalculateRating(atMs[lane] - note->strumTime,
                                                              Conductor::safeZoneFor(PlayStateChangeables::safeFrames));
                    entry.nearestNote = std::vector<double>{note->strumTime, double(note->noteData), note->sustainLength};
                }
                play_.judgement().goodNoteHit(note, atMs[lane]);
            }
        }
    }
    // While a replay is playing, its presses are not added to the record again.
    if (!PlayState::loadRep)
        for (auto& entry : entries) play_.replayAna.anaArray.push_back(std::move(entry));
}

// Acts only in bot play; when a replay is loaded as well, the replay's segments are played instead
// of the automatic hits.
void PlayerInput::computerPlays() {
    if (!PlayStateChangeables::botPlay) return;
    if (PlayState::loadRep) return ReplayPlayback::playSegments(play_);  // its taps came at the frame's start
    const bool downscroll = PlayStateChangeables::useDownscroll;
    const double line = play_.strumLine->y;
    std::vector<std::shared_ptr<Note>> due;
    play_.notes->forEachAlive([&](const std::shared_ptr<Note>& note) {
        // Notes move down the screen with downscroll and up without it, so "past the line" means a
        // larger y in the first case and a smaller one in the second.
        const bool passed = downscroll ? note->y > line : note->y < line;
        // Accepting `tooLate` notes means one carried beyond its window by a long frame is still
        // taken.
        if (passed && note->mustPress && (note->canBeHit || note->tooLate)) due.push_back(note);
    });
    for (const auto& note : due) {
        play_.goodNoteHit(note);
        // Converts milliseconds to seconds: a 600 ms sustain sets 0.6, a plain tap 0.
        PlayState::boyfriend->holdTimer = note->sustainLength / 1000;
    }
}

void PlayerInput::returnToIdle(const std::vector<bool>& held) {
    auto& player = *PlayState::boyfriend;
    const auto& anim = player.animation.curAnim();
    // The limit is four steps in seconds: with `stepCrochet` at 150 ms, 150 * 4 * 0.001 = 0.6 s.
    // The singing animation must also have reached frame 10, and miss animations are left to play
    // on.
    if (player.holdTimer > Conductor::stepCrochet * 4 * 0.001 && (!any(held) || PlayStateChangeables::botPlay) &&
        anim && StringTools::startsWith(anim->name, "sing") && !StringTools::endsWith(anim->name, "miss") &&
        anim->curFrame() >= 10)
        player.playAnim("idle");
}

void PlayerInput::lightReceptors() {
    PlayState::playerStrums->forEach([&](const std::shared_ptr<FlxSprite>& receptor) {
        const int lane = receptor->ID;
        const bool down = lane >= 0 && lane < 4 && play_.keys[lane];
        // A receptor showing "confirm" keeps it while the key stays down; releasing the key
        // returns it to "static".
        if (down && receptor->animation.name() != "confirm") receptor->animation.play("pressed");
        if (!down) receptor->animation.play("static");
        // Comes after the animation change, so the offsets are worked out for the animation now
        // showing.
        Receptors::centreOffsets(*receptor);
    });
}
