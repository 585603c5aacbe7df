// Step and beat counting from the song clock, shared by full screens and overlays: once per frame
// the song position becomes a step through the tempo map, and every step passed over is reported.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Trace.h"
#include "rhythm/Conductor.h"
#include "settings/PlayerSettings.h"
#include "sys/HxMath.h"

// `strictEntries`: overlays count from the last tempo entry strictly before the position, full
// screens from the last one at or before it.
template <class Base, bool strictEntries>
class BeatScreen : public Base {
public:
    using Base::Base;

    double lastBeat = 0;  // curBeat just before the latest step advance
    int curStep = 0;      // steps (quarter beats) of the song clock
    int curBeat = 0;      // floor(curStep / 4)

    // More steps in one frame than any song holds: a chart with an absurd tempo, or a bogus position.
    static constexpr int maxReportedSteps = 100000;

    // The first player's input actions; null before the players are set up.
    std::shared_ptr<Controls> controls() const {
        return PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr;
    }

    // Once per new step; the base calls beatHit on every fourth.
    virtual void stepHit() {
        if (curStep % 4 == 0) beatHit();
    }
    virtual void beatHit() {}

    void updateBeat() {
        lastBeat = curBeat;
        curBeat = static_cast<int>(std::floor(curStep / 4.0));
    }

    // The step at the song position.
    int updateCurStep() const {
        TempoChange last{0, 0, 0};
        for (const auto& change : Conductor::bpmChangeMap) {
            const bool reached = strictEntries ? Conductor::songPosition > change.songTime
                                               : Conductor::songPosition >= change.songTime;
            if (reached) last = change;
        }
        return last.stepTime + HxMath::floor((Conductor::songPosition - last.songTime) / Conductor::stepCrochet);
    }

protected:
    // Reports every step between the last frame and now; a backward move, or a forward jump beyond
    // maxReportedSteps (reporting each would stall the frame), reports one step.
    void advanceSteps() {
        const int step = updateCurStep();
        if (step < 0) return;
        if (step > curStep && step - curStep > maxReportedSteps) {
            trace("the song position jumped " + std::to_string(step - curStep) + " steps in one frame; only step " +
                  std::to_string(step) + " is reported");
            curStep = step;
            updateBeat();
            stepHit();
        } else if (step > curStep) {
            const int passed = step - curStep;
            for (int i = 0; i < passed; ++i) {
                lastBeat = curBeat;
                ++curStep;
                curBeat = static_cast<int>(std::floor(curStep / 4.0));
                stepHit();
            }
        } else if (step < curStep) {
            curStep = step;
            updateBeat();
            stepHit();
        }
    }
};
