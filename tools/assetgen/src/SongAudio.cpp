// Above 200 bpm the drums play in half time, so fast songs still sound like music.
#include "SongAudio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace assetgen {

// Renders a SongPlan into sample buffers by turning its harmony and timing into Tone and Noise
// entries. Both tracks take their pitches from Harmony::chordTone() with the section index, which
// keeps the voices on the chord the instrumental plays at that moment. instrumental() adds its
// sounds section by section, while voices() first collects its tones, because a later note may
// shorten an earlier one. Each track is normalized to 0.8 on its own.
double SongAudio::frequencyOf(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// Sixteen steps make a section, so step 40 sings the chord of section 2. The opponent shares the
// pads' octave (+12) and the player sits one above.
int SongAudio::pitchOf(const SongPlan& plan, const PlannedNote& note) {
    return plan.harmony.chordTone(note.step / 16, note.direction) + (note.player ? 24 : 12);
}

namespace {

// With unit 1 the kick falls on beats 0 and 2 and the snare on 1 and 3; with unit 2 the kick falls
// on 0 and the snare on 2. The caller must step beatInBar by unit.
void addDrums(SampleBuffer& out, double beatS, double lengthS, int unit, int beatInBar, unsigned seed) {
    if (beatInBar % (2 * unit) == 0)  // kick
        out.add(Tone{beatS, 0.28, 140, 42, Wave::Sine, 0.9, 0.002, 0.03, 0.12});
    else if (beatInBar % unit == 0) {  // snare
        out.add(Noise{beatS, 0.2, 0.45, 0.07, 5000, seed});
        out.add(Tone{beatS, 0.12, 190, 160, Wave::Triangle, 0.3, 0.001, 0.02, 0.05});
    }
    for (double hat : {0.0, 0.5})  // closed hi-hat on every eighth of the unit
        out.add(Noise{beatS + hat * lengthS, 0.05, 0.16, 0.015, -7000, seed + 7});
}

}  // namespace

SampleBuffer SongAudio::instrumental(const SongPlan& plan, bool drums) {
    SampleBuffer out(plan.lengthS);
    const auto& tempo = plan.tempo.sections();
    for (size_t i = 0; i < tempo.size(); ++i) {
        const auto& section = tempo[i];
        // Plan sections and tempo sections are matched by index, so both lists need the same
        // length and order.
        const bool quiet = plan.sections[i].quiet;
        const int unit = section.bpm > 200 ? 2 : 1;  // beats per drum beat
        const double startS = section.startMs / 1000;
        const double barS = TempoMap::stepLengthAt(section.bpm) * section.lengthSteps / 1000;
        const bool last = i + 1 == tempo.size();
        // A pad runs 0.15 s into the next section so the chords overlap; the last one rings until
        // the audio ends.
        const double padS = last ? plan.lengthS - startS : barS + 0.15;
        for (int tone = 0; tone < 3; ++tone)
            out.add(Tone{startS, padS, frequencyOf(plan.harmony.chordTone(static_cast<int>(i), tone) + 12), 0, Wave::Triangle,
                         0.12, 0.06, last ? padS * 0.6 : 0.2, 0, 1800});
        const int beats = section.lengthSteps / 4;
        const double beatS = barS / beats;
        for (int b = 0; b < beats; b += unit) {
            const double at = startS + b * beatS;
            // A quiet section has no drums when it is the first or the last; other quiet sections
            // keep drums but lose the bass.
            if (drums && (!quiet || i > 0) && !(last && quiet)) addDrums(out, at, beatS * unit, unit, b, static_cast<unsigned>(i * 16 + b));
            if (!quiet)
                for (double half : {0.0, 0.5})
                    out.add(Tone{at + half * beatS * unit, beatS * unit * 0.45, frequencyOf(plan.harmony.chordTone(static_cast<int>(i), 0)),
                                 0, Wave::Saw, 0.35, 0.004, 0.03, 0, 600});
        }
    }
    out.normalize(0.8);
    return out;
}

SampleBuffer SongAudio::voices(const SongPlan& plan) {
    SampleBuffer out(plan.lengthS);
    std::vector<Tone> tones;
    std::map<int, std::size_t> lastOfPitch;  // pitch -> its latest tone in `tones`
    for (const auto& note : plan.notes) {
        Tone tone;
        tone.startS = note.strumMs / 1000;
        // The 0.06 s extra exceeds the 0.04 s release, so the fade starts only after the sustain
        // has ended.
        tone.lengthS = note.sustainMs > 0 ? note.sustainMs / 1000 + 0.06 : tapToneS();
        tone.frequency = frequencyOf(pitchOf(plan, note));
        tone.wave = note.player ? Wave::Square : Wave::Saw;
        tone.cutoffHz = note.player ? 2600 : 1900;
        tone.volume = 0.3;
        tone.attackS = 0.006;
        tone.releaseS = 0.04;
        tone.vibratoHz = 5.5;
        tone.vibratoCents = 18;
        // A tone of the same pitch still sounding would swallow this one's attack (the two just add up):
        // it fades out by this note's start, so every sung note is heard to begin.
        const int pitch = pitchOf(plan, note);
        // Notes come sorted by step, so the earlier tone never starts later. Two notes of one
        // pitch on the same step leave the first with length 0, which adds no samples.
        if (const auto earlier = lastOfPitch.find(pitch); earlier != lastOfPitch.end()) {
            Tone& before = tones[earlier->second];
            if (before.startS + before.lengthS > tone.startS) before.lengthS = std::max(0.0, tone.startS - before.startS);
        }
        lastOfPitch[pitch] = tones.size();
        tones.push_back(tone);
    }
    // Mixing waits until all lengths are final, since samples already added cannot be shortened.
    for (const Tone& tone : tones) out.add(tone);
    out.normalize(0.8);
    return out;
}

}  // namespace assetgen
