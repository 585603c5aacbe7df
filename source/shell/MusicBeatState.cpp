// Full-screen base: per-frame step advance, fractional beat, rainbow colour and frame-rate cap.
#include "shell/MusicBeatState.h"

#include "core/FlxG.h"
#include "core/Trace.h"
#include "core/TransitionData.h"
#include "reflect/Value.h"
#include "rhythm/TimingStruct.h"
#include "settings/VeskEngineData.h"
#include "shell/FieldTable.h"
#include "shell/Main.h"
#include "sys/EReg.h"

// Gives full screens a common frame routine on top of BeatScreen. update advances the steps,
// derives the fractional beat and beat length from the song position, then handles the counter
// colour and the cap before the base class updates. create empties the timing segments held by
// TimingStruct, so segments built earlier do not outlast it. The beat length is written to
// Conductor, which other code shares.
MusicBeatState::MusicBeatState(std::shared_ptr<TransitionData> transIn, std::shared_ptr<TransitionData> transOut)
    : BeatScreen(std::move(transIn), std::move(transOut)) {}

const FieldTable<MusicBeatState>& MusicBeatState::fields() {
    static const FieldTable<MusicBeatState> table = [] {
        FieldTable<MusicBeatState> fields;
        fields.member<double>("lastBeat", &MusicBeatState::lastBeat)
            .member<int>("curStep", &MusicBeatState::curStep)
            .member<int>("curBeat", &MusicBeatState::curBeat)
            .member("curDecimalBeat", &MusicBeatState::curDecimalBeat)
            .member("array", &MusicBeatState::array)
            .member("skippedFrames", &MusicBeatState::skippedFrames);
        fields.fill(ClassRegistry::define<MusicBeatState>("MusicBeatState"));
        return fields;
    }();
    return table;
}

namespace {
// Calling fields() from a namespace constant registers the class during static initialisation,
// before anything asks for it by name.
const bool musicBeatStateReflected = (MusicBeatState::fields(), true);
}  // namespace

void MusicBeatState::create() {
    TimingStruct::clearTimings();
    // A missing cap (settings not filled yet) keeps the one in force.
    if (VeskEngineData::isSet("fpsCap")) Main::setFPSCap(VeskEngineData::get<double>("fpsCap"));
    if (transIn) trace("reg " + transIn->region.toString());
    BeatScreen::create();
}

void MusicBeatState::update(double elapsed) {
    advanceSteps();
    updateDecimalBeat();
    updateRainbow();
    keepFrameRateCap();
    BeatScreen::update(elapsed);
}

void MusicBeatState::updateDecimalBeat() {
    if (Conductor::songPosition < 0) {
        curDecimalBeat = 0;
        return;
    }
    if (TimingStruct::AllTimings.size() < 2) {
        // With fewer than two segments there is no tempo change to follow, so Conductor's own bpm
        // is enough: 120 bpm at 1500 ms gives 2 * 1.5 = beat 3 and a beat length of 500 ms.
        curDecimalBeat = (Conductor::bpm / 60) * (Conductor::songPosition / 1000);
        Conductor::crochet = (60 / Conductor::bpm) * 1000;
        return;
    }
    const auto segment = TimingStruct::getTimingAtTimestamp(Conductor::songPosition);
    // Without a matching segment the previous beat and beat length stay in force.
    if (!segment) return;
    Conductor::crochet = (60 / segment->bpm) * 1000;
    // The song position is in ms but startTime is in seconds. For a segment starting at beat 8 and
    // 4 s with 180 bpm, position 5000 gives 8 + 1 * 3 = beat 11.
    curDecimalBeat = segment->startBeat + (Conductor::songPosition / 1000 - segment->startTime) * (segment->bpm / 60);
}

void MusicBeatState::updateRainbow() {
    // Six frames are counted before a change, so the colour moves on every seventh frame. The
    // count keeps growing while the option is off.
    if (VeskEngineData::get<bool>("fpsRain") && skippedFrames >= 6) {
        // The index is left one past the end after the last colour and wraps here, before it is
        // used.
        if (currentColor >= static_cast<int>(array.size())) currentColor = 0;
        Main::current()->changeFPSColor(array[currentColor]);
        ++currentColor;
        skippedFrames = 0;
    } else {
        ++skippedFrames;
    }
}

void MusicBeatState::keepFrameRateCap() {
    if (!VeskEngineData::isSet("fpsCap")) return;
    const double saved = VeskEngineData::get<double>("fpsCap");
    // Comparing with the cap in force avoids setting the stage's rate again on every frame.
    if (saved <= VeskEngineData::MAX_FPS_CAP && saved != Main::getFPSCap()) Main::setFPSCap(saved);
}

void MusicBeatState::fancyOpenURL(const std::string& url) {
    EReg scheme("^https?://", "");
    FlxG::openURL(scheme.match(url) ? url : "http://" + url, "_blank");
}
