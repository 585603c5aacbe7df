// Rendered-note functions. Every setter marks the note modifiedByLua, so the screen stops placing it.
#include "modchart/NoteFunctions.h"

#include <cmath>
#include <string>

#include "lua/LuaArgs.h"
#include "modchart/HostTable.h"
#include "play/PlayState.h"
#include "rhythm/Note.h"

namespace {
using Args = HostTable::Args;
using LuaArgs::at;

// The index is a position in the screen's member list and is looked up afresh on every call. A
// position can also hold an empty slot, which counts as no note. With three members, 0 to 2 are
// looked at, while -1 and 3 raise the error; action only completes its text.
Note& noteAt(int index, const char* action) {
    const auto& members = PlayState::instance->notes->members;
    // The order of the tests matters: || stops at the first true one, so a negative or too large
    // index is refused before it is used as a subscript. Converted to size_t, -1 would become a
    // huge position.
    if (index < 0 || index >= int(members.size()) || !members[std::size_t(index)])
        throw LuaError(std::string("error! you cannot ") + action + " when it doesnt exist! ID: " + std::to_string(index));
    // The functions below use this reference within a single call and keep none of them, since the
    // group may change between two script calls.
    return *members[std::size_t(index)];
}
// Here i is the place of the note index in the argument list, not the index itself: readers have
// it at 0, setters after their values.
Note& noteArg(const Args& a, std::size_t i, const char* action = "read a rendered note") {
    return noteAt(LuaArgs::toInt(at(a, i)), action);
}
// The note built before it; null when it has none (the first note is its own previous note).
const Note* previous(const Note& note) { return &note.prevNote() == &note ? nullptr : &note.prevNote(); }

// The lookup comes first and may throw, so a bad index marks no note and the setter that called
// this changes nothing.
Note& takeOver(const Args& a, std::size_t indexArg, const char* action) {
    Note& note = noteArg(a, indexArg, action);
    note.modifiedByLua = true;
    return note;
}

// Gives the x of the receptor for the note's lane. The sign of noteData is dropped first, so -2
// and 2 both read lane 2.
double receptorX(const Note& note) {
    const int lane = int(std::floor(std::abs(double(note.noteData))));
    const auto& row = note.mustPress ? PlayState::playerStrums->members : PlayState::strumLineNotes->members;
    // After abs the lane can't be negative, so only the upper end is tested. A missing receptor
    // yields 0, which a script can't tell from a receptor standing at x 0.
    if (lane >= int(row.size()) || !row[std::size_t(lane)]) return 0;
    return row[std::size_t(lane)]->x;
}
}  // namespace

void NoteFunctions::define(HostTable& t) {
    // A count of 5 does not promise five readable notes: noteAt still raises an error for an index
    // whose slot is empty.
    t.add("getRenderedNotes", 0, [](const Args&) { return Dynamic(PlayState::instance->notes->length()); });
    t.add("getRenderedNoteX", 1, [](const Args& a) { return Dynamic(noteArg(a, 0).x); });
    t.add("getRenderedNoteY", 1, [](const Args& a) { return Dynamic(noteArg(a, 0).y); });
    t.add("getRenderedNoteType", 1, [](const Args& a) { return Dynamic(noteArg(a, 0).noteData); });
    t.add("isSustain", 1, [](const Args& a) { return Dynamic(noteArg(a, 0).isSustainNote); });
    t.add("isParentSustain", 1, [](const Args& a) {
        // The first note is its own previous note, so previous() turns it into null and the answer
        // is false, even when that note is itself a sustain.
        const Note* before = previous(noteArg(a, 0));
        return Dynamic(before && before->isSustainNote);
    });
    t.add("getRenderedNoteParentX", 1, [](const Args& a) {
        const Note* before = previous(noteArg(a, 0));
        // Without a previous note the result is 0.0 rather than an error; an error is raised only
        // when the index itself names no note.
        return Dynamic(before ? before->x : 0.0);
    });
    t.add("getRenderedNoteParentY", 1, [](const Args& a) {
        const Note* before = previous(noteArg(a, 0));
        return Dynamic(before ? before->y : 0.0);
    });
    // Returns mustPress, the same flag by which receptorX chooses the row.
    t.add("getRenderedNoteHit", 1, [](const Args& a) { return Dynamic(noteArg(a, 0).mustPress); });
    t.add("getRenderedNoteCalcX", 1, [](const Args& a) { return Dynamic(receptorX(noteArg(a, 0))); });
    t.add("anyNotes", 0, [](const Args&) { return Dynamic(PlayState::instance->notes->length() != 0); });
    t.add("getRenderedNoteStrumtime", 1, [](const Args& a) { return Dynamic(noteArg(a, 0).strumTime); });
    t.add("getRenderedNoteScaleX", 1, [](const Args& a) { return Dynamic(noteArg(a, 0).scale.x); });
    t.add("setRenderedNotePos", 3, HostTable::action([](const Args& a) {
        // The note index follows the values in the argument list, so it is argument 2 here and
        // argument 1 in the setters with a single value.
        Note& note = takeOver(a, 2, "set a rendered notes position");
        note.x = LuaArgs::toFloat(at(a, 0));
        note.y = LuaArgs::toFloat(at(a, 1));
    }));
    t.add("setRenderedNoteAlpha", 2, HostTable::action([](const Args& a) {
        takeOver(a, 1, "set a rendered notes alpha").setAlpha(LuaArgs::toFloat(at(a, 0)));
    }));
    // Registered twice: the later, three-parameter form is the one scripts reach.
    t.add("setRenderedNoteScale", 2, HostTable::action([](const Args& a) {
        takeOver(a, 1, "set a rendered notes scale").setGraphicSize(LuaArgs::toInt(at(a, 0)));
    }));
    t.add("setRenderedNoteScale", 3, HostTable::action([](const Args& a) {
        takeOver(a, 2, "set a rendered notes scale").setGraphicSize(LuaArgs::toInt(at(a, 0)), LuaArgs::toInt(at(a, 1)));
    }));
    t.add("getRenderedNoteWidth", 1, [](const Args& a) { return Dynamic(noteArg(a, 0).width); });
    // The note's own update turns it by localAngle + modAngle; modAngle stays once the script owns it.
    t.add("setRenderedNoteAngle", 2, HostTable::action([](const Args& a) {
        Note& note = takeOver(a, 1, "set a rendered notes angle");
        note.angle = LuaArgs::toFloat(at(a, 0));
        // With an angle of 30 and a modAngle of 10, localAngle becomes 20, and the update's sum
        // gives 30 again. Without this line the next update would turn the note back to its old
        // sum.
        note.localAngle = note.angle - note.modAngle;
    }));
}
