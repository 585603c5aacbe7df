// Spawning, scrolling, opponent play and the misses of notes that ran out.
#include "play/NoteScroller.h"

#include <cmath>

#include "characters/Character.h"
#include "core/Trace.h"
#include "display/FlxSprite.h"
#include "math/FlxMath.h"
#include "math/FlxRect.h"
#include "modchart/ModchartState.h"
#include "play/Judgement.h"
#include "play/PlayState.h"
#include "play/Receptors.h"
#include "play/ReplayPlayback.h"
#include "render/FlxCamera.h"
#include "rhythm/Conductor.h"
#include "rhythm/Note.h"
#include "rhythm/Record.h"
#include "rhythm/Song.h"
#include "settings/PlayStateChangeables.h"
#include "settings/VeskEngineData.h"
#include "sound/FlxSound.h"
#include "sys/StringTools.h"

namespace {

// Moves notes from the pending queue into the live group, scrolls them and takes them out again.
// spawnDue() feeds the group, and stepNotes() passes each live note through step(), which places
// it, clips a trail, lets the opponent sing a hit note or hands an overdue player note to
// passedUnhit(). Positions are worked out anew from Conductor::songPosition instead of being
// accumulated, so they follow the clock when it jumps. Health, vocals and accuracy are shared with
// Judgement through PlayState.
std::shared_ptr<FlxSprite> memberAt(const std::shared_ptr<FlxTypedGroup<FlxSprite>>& group, int index) {
    if (!group || index < 0 || index >= group->length()) return nullptr;
    return group->members[index];
}

}  // namespace

double NoteScroller::scrollSpeed() {
    const double setting = PlayStateChangeables::scrollSpeed;
    // A player setting of exactly 1 means the chart decides: a chart speed of 2.456 then gives
    // 2.46, while a setting of 2.5 replaces it.
    return FlxMath::roundDecimal(setting == 1 ? Record::getFloat(PlayState::SONG, "speed") : setting, 2);
}

NoteScroller::NoteScroller(PlayState& play) : play_(play) {}

void NoteScroller::spawnDue() {
    auto& pending = play_.unspawnNotes;
    // Checking the front is enough because the queue is sorted by strum time. A note at 10000 ms
    // enters once the song has passed 6500.
    if (pending.empty() || pending.front()->strumTime - Conductor::songPosition >= spawnAheadMs) return;
    play_.notes->add(pending.front());
    pending.pop_front();
}

void NoteScroller::stepNotes() {
    // A copy: hits and misses remove members while the walk goes on.
    const auto live = play_.notes->members;
    // The copied pointers keep removed notes valid during the walk, and the test, made at each
    // note's turn, skips those killed by an earlier one.
    for (const auto& note : live)
        if (note && note->exists && note->alive) step(note);
}

void NoteScroller::step(const std::shared_ptr<Note>& note) {
    const int lane = std::abs(note->noteData);
    note->active = note->visible = !note->tooLate;
    if (!note->modifiedByLua) {
        // Placing comes first because clipping measures from the note's new y. Notes taken over by
        // a modchart skip both but can still be hit or missed.
        place(*note, lane);
        if (note->isSustainNote) clipSustain(*note, lane);
    }
    // opponentHit() destroys the note, so nothing after this may touch it.
    if (!note->mustPress && note->wasGoodHit) return opponentHit(note, lane);
    if (!note->modifiedByLua) followReceptor(*note, lane);
    if (note->isSustainNote) {
        note->x += note->width / 2 + 20;
        if (PlayState::isPixelStage()) note->x -= 11;
    }
    if (note->mustPress && note->tooLate) passedUnhit(note, lane);
}

void NoteScroller::place(Note& note, int lane) {
    const auto receptor = memberAt(note.mustPress ? PlayState::playerStrums : PlayState::strumLineNotes, lane);
    const double receptorY = receptor ? receptor->y : play_.strumLine->y;
    // Negative while the note is still to come. At speed 2 and 1000 ms ahead it is -900, which
    // puts the note 900 pixels below the receptor, or above it with downscroll, before noteYOff.
    const double travel = 0.45 * (Conductor::songPosition - note.strumTime) * scrollSpeed();
    const bool downscroll = PlayStateChangeables::useDownscroll;
    note.y = downscroll ? receptorY + travel - note.noteYOff : receptorY - travel + note.noteYOff;
    if (!note.isSustainNote) return;
    if (!downscroll) {
        note.y -= note.height / 2;
    } else if (StringTools::endsWith(note.animation.name(), "end") && &note.prevNote() != &note) {
        note.y += note.prevNote().height;
    } else {
        note.y += note.height / 2;
    }
}

void NoteScroller::clipSustain(Note& note, int lane) {
    const double line = play_.strumLine->y + Note::swagWidth / 2;
    const bool downscroll = PlayStateChangeables::useDownscroll;
    if (!PlayStateChangeables::botPlay) {
        // A trail counts as held if it is the opponent's, if it was hit itself, or if the piece
        // before it was hit and its own window is not open. Bot play skips this test and the one
        // for reaching the line.
        const bool held = !note.mustPress || note.wasGoodHit || (note.prevNote().wasGoodHit && !note.canBeHit);
        const bool reached = downscroll ? note.y - note.offset.y * note.scale.y + note.height >= line
                                        : note.y + note.offset.y * note.scale.y <= line;
        if (!held || !reached) return;
    }
    const auto receptor = memberAt(PlayState::strumLineNotes, lane);
    // Distance from the note's top to the receptor's middle, in screen pixels. Clip rectangles use
    // unscaled frame pixels, hence the divisions by scale below. With the middle at 106, the note
    // at 90 and a scale of 0.5, the cut is 16 on screen and 32 in the frame.
    const double cut = (receptor ? receptor->y : play_.strumLine->y) + Note::swagWidth / 2 - note.y;
    if (downscroll) {
        FlxRect rect(0, 0, note.frameWidth * 2, note.frameHeight * 2);
        rect.height = cut / note.scale.y;
        // Keeps the last part of the frame: a height of 32 in a frame of 44 starts at 12.
        rect.y = note.frameHeight - rect.height;
        note.clipRect = rect;
    } else {
        FlxRect rect(0, 0, note.width / note.scale.x, note.height / note.scale.y);
        // Upscroll hides the first part of the frame instead, so a cut of 32 moves the top edge
        // down by 32 and shortens the rectangle by as much.
        rect.y = cut / note.scale.y;
        rect.height -= rect.y;
        note.clipRect = rect;
    }
}

void NoteScroller::opponentHit(const std::shared_ptr<Note>& note, int lane) {
    if (Dyn::toString(Record::get(PlayState::SONG, "song")) != "Tutorial") play_.camZooming = true;
    // A section is taken as 16 steps, so step 37 reads section 2.
    const Value& section = Song::sectionAt(PlayState::SONG, play_.curStep / 16);
    const bool altSection = Record::getBool(section, "altAnim");
    auto& dad = *PlayState::dad;
    dad.playAnim("sing" + play_.dataSuffix[lane & 3] + (altSection ? "-alt" : ""), true);

    const int beat = play_.curBeat;
    if (dad.curCharacter == "ac-zarn" && altSection) {
        // Before beat 712 each of these notes also drains health. From 712 to 727 the shake is
        // stronger without a drain, and from 728 on neither happens.
        if (beat < 712) {
            play_.camGame->shake(0.008, 0.08);
            play_.camHUD->shake(0.004, 0.08);
            play_.health -= 0.016;
        } else if (beat < 728) {
            play_.camGame->shake(0.012, 0.06);
            play_.camHUD->shake(0.01, 0.06);
        }
    } else if (dad.curCharacter == "accretions") {
        play_.camGame->shake(0.008, 0.06);
        play_.camHUD->shake(0.005, 0.06);
    }

    if (VeskEngineData::get<bool>("cpuStrums")) {
        PlayState::cpuStrums->forEach([&](const std::shared_ptr<FlxSprite>& receptor) {
            if (receptor->ID == lane) receptor->animation.play("confirm", true);
            Receptors::centreOffsets(*receptor);
        });
    }
    if (PlayState::luaModchart) PlayState::luaModchart->executeState("playerTwoSing", {lane, Conductor::songPosition});
    dad.holdTimer = 0;
    // passedUnhit() mutes the vocals on a player's miss, so an opponent note has to bring them
    // back to be heard.
    if (Record::getBool(PlayState::SONG, "needsVoices")) play_.vocals->volume = 1;
    note->active = false;
    removeNote(note, true);
}

void NoteScroller::followReceptor(Note& note, int lane) {
    const auto receptor = note.mustPress ? memberAt(PlayState::playerStrums, lane)
                                         : memberAt(PlayState::strumLineNotes, lane);
    if (!receptor) return;
    note.visible = receptor->visible;
    note.x = receptor->x;
    // Segments of a broken hold keep the 0.3 set in passedUnhit(), which would otherwise be
    // overwritten on the next frame.
    if (note.sustainActive) note.alpha = receptor->alpha;
    note.modAngle = receptor->angle;
}

void NoteScroller::passedUnhit(const std::shared_ptr<Note>& note, int lane) {
    if (note->isSustainNote && note->wasGoodHit) return removeNote(note, false);
    if (PlayState::loadRep && note->isSustainNote && ReplayPlayback::entryOf(*note)) {
        // A recorded segment counts as held.
        play_.totalNotesHit += 1;
        note->visible = false;
        return removeNote(note, false);
    }
    // A missed tap costs 0.1 health, and one that heads a hold loses a further 0.2 below. A
    // segment costs nothing here.
    if (!note->isSustainNote) play_.health -= 0.1;
    play_.vocals->volume = 0;
    if (!note->isSustainNote && PlayState::theFunne) play_.judgement().noteMiss(lane, note, Conductor::songPosition);
    if (note->isParent) {
        play_.health -= 0.2;
        trace("hold fell over at the start");
        // The children are weak references, so a segment that no longer exists is passed over.
        // Clearing sustainActive keeps the remaining segments from charging for the same hold
        // again.
        for (const auto& child : note->children) {
            if (const auto segment = child.lock()) {
                segment->alpha = 0.3;
                segment->sustainActive = false;
                trace(std::to_string(segment->alpha));
            }
        }
    } else if (const auto head = note->parent.lock();
               note->isSustainNote && head && note->sustainActive &&
               note->spotInLine != static_cast<int>(head->children.size())) {
        play_.health -= 0.2;
        trace("hold fell over at " + std::to_string(note->spotInLine));
        for (const auto& child : head->children) {
            if (const auto segment = child.lock()) {
                segment->alpha = 0.3;
                segment->sustainActive = false;
                trace(std::to_string(segment->alpha));
            }
        }
        // An unhit head was already dealt with as a miss of its own, so a broken hold adds one
        // only if its head was hit. The accuracy update then counts one more judged note without
        // credit.
        if (head->wasGoodHit) ++PlayState::misses;
        play_.judgement().updateAccuracy();
    }
    note->visible = false;
    removeNote(note, false);
}

void NoteScroller::removeNote(const std::shared_ptr<Note>& note, bool destroy) {
    note->kill();
    // The second argument closes the gap in the member list, which shifts later members and is why
    // stepNotes() walks a copy.
    play_.notes->remove(note, true);
    if (destroy) note->destroy();
}

void NoteScroller::restCpuStrums() {
    PlayState::cpuStrums->forEach([](const std::shared_ptr<FlxSprite>& receptor) {
        // A lit receptor finishes its animation before it is reset, even when its note is long
        // gone.
        if (!receptor->animation.finished()) return;
        receptor->animation.play("static");
        receptor->centerOffsets();
    });
}
