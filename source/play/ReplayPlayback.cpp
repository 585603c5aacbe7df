// Replay playback rules of the song screen.
#include "play/ReplayPlayback.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "characters/Boyfriend.h"
#include "core/Trace.h"
#include "play/ChartNotes.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "rhythm/Note.h"
#include "rhythm/Record.h"
#include "rhythm/Replay.h"
#include "settings/PlayStateChangeables.h"

namespace {

// Feeds a saved replay back into the song, reading from the record of PlayState::rep, or from a
// shared null value when no replay is loaded. takeSettings puts the recorded settings in place and
// turns bot play on. During play, playTaps and playSegments share playRecordedHits, which matches
// living notes to entries through entryOf, takes error and judgement from recordedHit, and hits
// the due notes in time order.
const Value& record() {
    static const Value none;
    return PlayState::rep ? PlayState::rep->replay : none;
}

}  // namespace

int ReplayPlayback::safeFrames(const Value& replay) {
    const Value& sf = Record::get(replay, "sf");
    // NAN fails each comparison below, so a missing or non-numeric "sf" ends at 10, as do 0, 21
    // and 12.5.
    const double frames = Dyn::isNumber(sf) ? Dyn::toFloat(sf) : NAN;
    if (frames >= 1 && frames <= 20 && frames == std::floor(frames)) return static_cast<int>(frames);
    trace("The replay's safe frames " + Dyn::toString(sf) + " are not a whole number from 1 to 20; it plays with 10");
    return 10;
}

void ReplayPlayback::takeSettings() {
    PlayStateChangeables::useDownscroll = Record::getBool(record(), "isDownscroll");
    PlayStateChangeables::safeFrames = safeFrames(record());
    // Judged with the windows it was played with; the screen's destroy brings the save's back.
    Conductor::useSafeFrames(PlayStateChangeables::safeFrames);
    PlayStateChangeables::botPlay = true;
}

std::optional<std::size_t> ReplayPlayback::entryOf(const Note& note) {
    if (!PlayState::rep) return std::nullopt;
    return PlayState::rep->findNote(note.strumTime, note.noteData, ChartNotes::offsetMs());
}

ReplayPlayback::Hit ReplayPlayback::recordedHit(const Note& note) {
    Hit hit;
    const auto index = entryOf(note);
    if (!index) return hit;
    const Value& entry = Record::at(Record::get(record(), "songNotes"), *index);
    const double errorMs = Dyn::toFloat(Record::at(entry, 3));
    hit.errorMs = std::isfinite(errorMs) ? errorMs : 0;
    // songNotes and songJudgements run in parallel: one index serves both.
    const Value& judgement = Record::at(Record::get(record(), "songJudgements"), *index);
    if (judgement.is_string()) hit.rating = judgement.get<std::string>();
    return hit;
}

namespace {

// The living player notes of one kind whose recorded hit falls at or before untilMs, in the order
// they were hit; hit as the player did. A note recorded as a miss is left to run out.
void playRecordedHits(PlayState& play, bool segments, double untilMs) {
    // Hits are collected first and made after the walk, so they follow the recorded times, not the
    // order of the group.
    std::vector<std::pair<double, std::shared_ptr<Note>>> due;
    play.notes->forEachAlive([&](const std::shared_ptr<Note>& note) {
        if (!note->mustPress || note->isSustainNote != segments || note->wasGoodHit) return;
        // Without this test a note with no entry would take Hit's defaults and be hit exactly at
        // its strum time.
        if (!ReplayPlayback::entryOf(*note)) return;
        const ReplayPlayback::Hit hit = ReplayPlayback::recordedHit(*note);
        // A note at 1000 ms with a recorded error of -30 falls due at 970, one with 45 at 1045.
        const double atMs = note->strumTime + hit.errorMs;
        if (hit.rating != "miss" && atMs <= untilMs) due.emplace_back(atMs, note);
    });
    // The stable sort keeps notes with equal times in group order.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [atMs, note] : due) {
        trace("replay hit at " + Dyn::formatFloat(atMs) + " in lane " + std::to_string(note->noteData));
        play.goodNoteHit(note);
        // Set after the hit, so this value stands over whatever goodNoteHit left there. A sustain
        // of 600 gives 0.6.
        PlayState::boyfriend->holdTimer = note->sustainLength / 1000;
    }
}

}  // namespace

void ReplayPlayback::playTaps(PlayState& play, double frameEndMs) { playRecordedHits(play, false, frameEndMs); }

void ReplayPlayback::playSegments(PlayState& play) { playRecordedHits(play, true, Conductor::songPosition); }

int ReplayPlayback::findByTimeIndex(double timeMs) {
    const Value& entries = Record::get(record(), "songNotes");
    if (!entries.is_array()) return -1;
    // The lane isn't compared, so in a chord the first entry with this time is returned.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].is_array() && Dyn::toFloat(Record::at(entries[i], 0)) == timeMs) return static_cast<int>(i);
    return -1;
}

Value ReplayPlayback::findByTime(double timeMs) {
    const int index = findByTimeIndex(timeMs);
    // The test comes before the cast, which would turn -1 into a huge index.
    return index < 0 ? Value() : Record::get(record(), "songNotes")[static_cast<std::size_t>(index)];
}
