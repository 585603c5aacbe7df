// Members are named after the Tone and Noise fields, in seconds and Hz.
#include "SoundRecipe.h"

#include <stdexcept>

namespace assetgen {

// Checks the length first, adds every tone and then every noise to one buffer, and normalizes once
// at the end, so "peak" applies to the whole mix and not to single voices. An entry without tones
// and noises still yields a buffer of the given length.
SampleBuffer SoundRecipe::render(const Json& entry) {
    const double length = requireNumber(entry, "length");
    if (length <= 0 || length > 600) throw std::runtime_error(describe(entry) + ": length must be 0..600 s");
    SampleBuffer out(length);
    if (entry.contains("tones"))
        for (const auto& t : entry["tones"]) {
            Tone tone;
            tone.startS = numberOr(t, "start", 0);
            // The default runs to the end of the sound: in a 2 s entry, a tone starting at 0.5
            // gets 1.5 s.
            tone.lengthS = numberOr(t, "length", length - tone.startS);
            tone.frequency = requireNumber(t, "freq");
            tone.frequencyEnd = numberOr(t, "freqEnd", 0);
            // An end frequency of 0 passes because it is the default for a tone that gives none;
            // the start frequency must be above zero.
            if (tone.frequency <= 0 || tone.frequencyEnd < 0) throw std::runtime_error(describe(entry) + ": tone frequencies must be positive");
            tone.wave = waveNamed(stringOr(t, "wave", "sine"));
            tone.volume = numberOr(t, "volume", 0.5);
            tone.attackS = numberOr(t, "attack", 0.005);
            tone.releaseS = numberOr(t, "release", 0.05);
            tone.decayS = numberOr(t, "decay", 0);
            tone.cutoffHz = numberOr(t, "cutoff", 0);
            tone.vibratoHz = numberOr(t, "vibratoHz", 0);
            tone.vibratoCents = numberOr(t, "vibratoCents", 0);
            out.add(tone);
        }
    if (entry.contains("noises"))
        for (const auto& n : entry["noises"]) {
            Noise noise;
            noise.startS = numberOr(n, "start", 0);
            noise.lengthS = numberOr(n, "length", length - noise.startS);
            noise.volume = numberOr(n, "volume", 0.3);
            noise.decayS = numberOr(n, "decay", 0.05);
            noise.cutoffHz = numberOr(n, "cutoff", 0);
            // Noises that give no seed all get seed 1.
            noise.seed = static_cast<unsigned>(numberOr(n, "seed", 1));
            out.add(noise);
        }
    out.normalize(numberOr(entry, "peak", 0.8));
    return out;
}

}  // namespace assetgen
