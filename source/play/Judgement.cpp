// Hit judgement and scoring.
#include "play/Judgement.h"

#include <algorithm>
#include <cmath>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "math/FlxRandom.h"
#include "modchart/ModchartState.h"
#include "play/OffsetCalibration.h"
#include "play/PlayState.h"
#include "play/RatingPopup.h"
#include "play/ReplayPlayback.h"
#include "play/SongPreload.h"
#include "rhythm/AccuracyCurve.h"
#include "rhythm/Conductor.h"
#include "rhythm/ConvertScore.h"
#include "rhythm/Note.h"
#include "rhythm/Ratings.h"
#include "rhythm/Record.h"
#include "rhythm/Replay.h"
#include "settings/PlayStateChangeables.h"
#include "settings/VeskEngineData.h"
#include "shell/HelperFunctions.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sys/Date.h"

// Turns hits and misses into the counters held by PlayState and keeps no statistics of its own.
// goodNoteHit() takes the rating from the timing error or from the replay, lets popUpScore()
// handle score, health and popup for taps, then poses the player, records the hit and removes the
// note. noteMiss() is the counterpart for misses. Unless they return early, both finish in
// updateAccuracy(), which divides the credit by the notes judged, so totalNotesHit has to be
// adjusted before that call.
Judgement::Judgement(PlayState& play) : play_(play), popup_(std::make_unique<RatingPopup>(play)) {}
Judgement::~Judgement() = default;

void Judgement::listAssets(SongPreload& preload) const {
    popup_->listAssets(preload);
    for (int i = 1; i <= 3; ++i) preload.addSound(Paths::sound("missnote" + std::to_string(i)));
}

void Judgement::sing(int lane, const char* suffix) {
    // The lane indexes dataSuffix, so one outside the four columns gets no pose.
    if (lane < 0 || lane > 3) return;
    PlayState::boyfriend->playAnim("sing" + play_.dataSuffix[lane] + suffix, true);
}

void Judgement::goodNoteHit(const std::shared_ptr<Note>& note, double atMs, bool resetMashViolation) {
    play_.mashing = 0;
    double errorMs = atMs - note->strumTime;
    if (PlayState::loadRep) {
        // The recorded hit: its error stands for the moment of the hit in everything that follows.
        const ReplayPlayback::Hit recorded = ReplayPlayback::recordedHit(*note);
        // For a note at 1000 ms with a recorded error of -20, atMs becomes 980 whatever moment was
        // passed in, so score and popup follow the recording.
        errorMs = recorded.errorMs;
        atMs = note->strumTime + errorMs;
        note->rating = recorded.rating;
    } else {
        note->rating = Ratings::CalculateRating(errorMs);
    }
    // A hit rated as a miss changes no score and leaves the note live, because wasGoodHit is still
    // unset and the note is not removed.
    if (note->rating == "miss") return;
    // The newest hit goes to the front, stamped with wall-clock time rather than song position.
    // Sustain segments are left out.
    if (!note->isSustainNote) play_.notesHitArray.insert(play_.notesHitArray.begin(), Date::nowMs());
    if (!resetMashViolation && play_.mashViolations >= 1) --play_.mashViolations;
    if (play_.mashViolations < 0) play_.mashViolations = 0;
    // Stops a note from being scored twice. The hit times and mash counters above have already
    // been updated by then.
    if (note->wasGoodHit) return;

    if (note->isSustainNote) {
        // A held segment earns full accuracy credit but no score, health or combo.
        play_.totalNotesHit += 1;
    } else {
        // The order matters for the worst rating: popUpScore() sets the combo to 0 and the
        // increment below then makes it 1.
        popUpScore(*note, atMs);
        ++play_.combo;
    }
    sing(note->noteData, "");
    if (PlayState::luaModchart) PlayState::luaModchart->executeState("playerOneSing", {note->noteData, atMs});
    if (!PlayState::loadRep && note->mustPress) {
        // A length of -1 marks a sustain segment in the record. saveNotes and saveJudge grow
        // together, here and in noteMiss(), so an index means the same hit in both.
        play_.saveNotes.emplace_back(note->strumTime, note->isSustainNote ? -1 : note->sustainLength, note->noteData,
                                     errorMs);
        play_.saveJudge.push_back(note->rating);
    }
    const int lane = std::abs(note->noteData);
    PlayState::playerStrums->forEach([lane](const std::shared_ptr<FlxSprite>& receptor) {
        if (receptor->ID == lane) receptor->animation.play("confirm", true);
    });
    // Marked hit before it goes: its trail clips at the line and a later break of the hold counts.
    note->wasGoodHit = true;
    note->kill();
    play_.notes->remove(note, true);
    note->destroy();
    updateAccuracy();
}

void Judgement::popUpScore(Note& note, double atMs) {
    const double weight = AccuracyCurve::msWeight(note.strumTime - atMs, Conductor::timeScale);
    play_.vocals->volume = 1;
    const bool curveAccuracy = VeskEngineData::get<int>("accuracyMod") == 1;
    // With accuracyMod 1 the credit comes from the timing curve. Otherwise the rating's fixed
    // accuracyWeight is added further down, so a hit is credited by one scheme only.
    if (curveAccuracy) play_.totalNotesHit += weight;

    double score = 350;
    const std::string& rating = note.rating;
    double accuracyWeight = 0;
    if (rating == "sick") {
        if (play_.health < 2) play_.health += 0.04;
        ++PlayState::sicks;
        accuracyWeight = 1;
    } else if (rating == "good") {
        score = 200;
        ++PlayState::goods;
        accuracyWeight = 0.75;
        play_.ss = false;
    } else if (rating == "bad") {
        score = 0;
        play_.health -= 0.03;
        ++PlayState::bads;
        accuracyWeight = 0.5;
        play_.ss = false;
    } else if (rating == "shit") {
        score = -300;
        play_.health -= 0.06;
        ++PlayState::shits;
        // The lowest rating also counts as a miss, and its negative weight takes accuracy credit
        // away.
        ++PlayState::misses;
        play_.combo = 0;
        accuracyWeight = -1;
        play_.ss = false;
    }
    if (!curveAccuracy) play_.totalNotesHit += accuracyWeight;
    play_.songScore += HelperFunctions::roundHalfUp(score);
    play_.songScoreDef += HelperFunctions::roundHalfUp(ConvertScore::convertScore(atMs - note.strumTime));

    const bool botTiming = PlayStateChangeables::botPlay && !PlayState::loadRep;
    if (PlayState::offsetTesting) OffsetCalibration::addHit(play_, atMs - note.strumTime);
    // Taken before this hit joins the combo: the results screen adds it back.
    PlayState::highestCombo = std::max(PlayState::highestCombo, play_.combo);
    // Bot play outside a replay shows an error of 0 instead of the one measured.
    popup_->show(rating, play_.combo, botTiming ? 0 : atMs - note.strumTime);
    ++play_.curSection;
}

void Judgement::noteMiss(int lane, const std::shared_ptr<Note>& note, double atMs) {
    if (PlayState::boyfriend->stunned) return;
    // Has to come before the combo is cleared, as the sad pose is kept for a broken streak of at
    // least six.
    if (play_.combo > 5 && PlayState::gf->animOffsets.count("sad")) PlayState::gf->playAnim("sad");
    play_.combo = 0;
    ++PlayState::misses;
    if (!PlayState::loadRep) {
        // A miss is recorded with the full window as its error: an "sf" of 10 gives 166.67,
        // floored to 166 ms.
        const double safeWindowMs = std::floor(Record::getFloat(PlayState::rep->replay, "sf") / 60 * 1000);
        play_.saveNotes.emplace_back(note ? note->strumTime : atMs, 0, lane, safeWindowMs);
        play_.saveJudge.push_back("miss");
    }
    // Under the curve a miss removes a whole note's credit, besides counting as a judged note in
    // updateAccuracy(). In the other mode it only does the latter.
    if (VeskEngineData::get<int>("accuracyMod") == 1) play_.totalNotesHit -= 1;
    if (!note || !note->isSustainNote) play_.songScore -= 10;
    if (VeskEngineData::get<bool>("missSounds"))
        FlxG::sound.play(Paths::soundRandom("missnote", 1, 3), FlxG::random.float_(0.1, 0.2));
    sing(lane, "miss");
    if (PlayState::luaModchart) PlayState::luaModchart->executeState("playerOneMiss", {lane, atMs});
    updateAccuracy();
}

void Judgement::updateAccuracy() {
    ++play_.totalPlayed;
    // Three full hits and one uncredited miss give 3 / 4, so 75. Credit can go below zero, for
    // instance when the first hit has a weight of -1, and the lower bound then shows 0.
    play_.accuracy = std::max(0.0, play_.totalNotesHit / play_.totalPlayed * 100);
    play_.accuracyDefault = std::max(0.0, play_.totalNotesHitDefault / play_.totalPlayed * 100);
}
