// The song clock: tempo, beat and step lengths, song position, hit window and tempo map. All static.
#pragma once

#include <vector>

#include "reflect/Value.h"
#include "rhythm/TempoChange.h"

class Conductor {
public:
    static double bpm;           // beats per minute
    static double crochet;       // ms per beat
    static double stepCrochet;   // ms per step (a quarter beat)
    static double songPosition;  // ms; negative during the countdown
    static double lastSongPos;   // ms
    static int safeFrames;
    static double safeZoneOffset;  // ms, half-width of the hit window (whole number)
    static double timeScale;       // safeZoneOffset / 166
    static std::vector<TempoChange> bpmChangeMap;

    static void changeBPM(double newBpm, bool recalcLength = true);  // an unusable tempo is ignored
    // Safe frames, hit window and time scale from the save field "frames".
    static void recalculateTimings();
    // Safe frames, hit window and time scale for the given safe frames (a replay's own).
    static void useSafeFrames(int frames);
    // Replaces the tempo map with the one of a chart (its sections' tempo changes).
    static void mapBPMChanges(const Value& song);

    static double safeZoneFor(int frames);  // floor(frames / 60 * 1000) ms
    // Above 0 and at most maxTempo; other tempos are ignored (traced).
    static bool isTempo(double bpm);
    static constexpr double maxTempo = 100000;  // bpm (0.6 ms a beat): no chart means more
};
