// Song audio from a plan: the instrumental (drums, bass and chords on the plan's tempo map) and the
// vocal track (one sung tone per note, starting at its strum time and lasting its sustain).
#pragma once

#include "SampleBuffer.h"
#include "SongPlan.h"

namespace assetgen {

class SongAudio {
public:
    static SampleBuffer instrumental(const SongPlan& plan, bool drums = true);
    static SampleBuffer voices(const SongPlan& plan);
    static double frequencyOf(int midiNote);
    // Pitch of a sung note: its lane picks the chord tone, the side its octave (the player sings higher).
    static int pitchOf(const SongPlan& plan, const PlannedNote& note);
    static double tapToneS() { return 0.15; }
};

}  // namespace assetgen
