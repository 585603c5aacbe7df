// Pattern generation: the song's singing part is cut into phrases; each call phrase gets a new motif,
// which the other side answers note for note. A motif is drawn on the hard grid (the finest step multiple
// whose spacing is at least the hard spacing in ms); normal keeps the notes on its coarser grid and easy on
// its own, so each chart contains the easier ones.
#include "SongPlan.h"

#include "Rng.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {

// Turns a JSON description into a SongPlan. fromSong() depends on its order: buildSections() fills
// the tempo map and the singer of each section, buildNotes() uses both to place motifs in time,
// and buildEvents() reads the tempo flags; the audio length and the density are checked against
// the finished notes. The motifs draw from one Rng passed by reference, so adding, removing or
// reordering a draw changes the notes that follow for the same seed. forMusic() fills only tempo,
// plain sections and harmony. Unusable input ends in an exception.
const std::vector<int>& scaleNamed(const std::string& name) {
    static const std::vector<int> major{0, 2, 4, 5, 7, 9, 11}, minor{0, 2, 3, 5, 7, 8, 10},
        dorian{0, 2, 3, 5, 7, 9, 10}, phrygian{0, 1, 3, 5, 7, 8, 10};
    if (name == "major") return major;
    if (name == "minor") return minor;
    if (name == "dorian") return dorian;
    if (name == "phrygian") return phrygian;
    throw std::runtime_error("unknown scale \"" + name + "\"");
}

// An empty progression also falls back to the default, because chordTone() takes a remainder by
// its size.
Harmony harmonyOf(const Json& description) {
    const Json spec = description.contains("harmony") ? description["harmony"] : Json::object();
    Harmony harmony;
    harmony.root = static_cast<int>(numberOr(spec, "root", 45));
    harmony.scale = scaleNamed(stringOr(spec, "scale", "minor"));
    if (spec.contains("progression")) harmony.progression = spec["progression"].get<std::vector<int>>();
    if (harmony.progression.empty()) harmony.progression = {0, 5, 3, 4};
    return harmony;
}

// Both ends of a range count, so [4, 7] covers four sections. A missing member matches no section.
bool inRanges(const Json& description, const char* member, int section) {
    if (!description.contains(member)) return false;
    for (const auto& range : description[member]) {
        if (!range.is_array() || range.size() != 2)
            throw std::runtime_error(describe(description) + ": \"" + member + "\" holds [first, last] section ranges");
        if (section >= range[0].get<int>() && section <= range[1].get<int>()) return true;
    }
    return false;
}

// The product wraps modulo 2^64 by design. Reading the title as unsigned char gives non-ASCII
// bytes the same value whether or not plain char is signed.
uint64_t titleHash(const std::string& title) {  // FNV-1a: the same default seed on every platform
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : title) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

void checkLength(const std::string& name, double lengthS) {
    if (lengthS > 900) throw std::runtime_error(name + ": longer than 15 minutes of audio");
}

double rounded(double ms) { return std::round(ms * 1000) / 1000; }  // whole microseconds keep the files readable

// %g drops trailing zeros, so beat 16.0 reads "16" and 16.5 reads "16.5".
std::string beatText(double beat) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", beat);
    return text;
}

struct MotifNote {
    int offset = 0;  // steps from the phrase start
    int direction = 0;
    int sustainSteps = 0;
    unsigned difficulties = 0;
};

// Doubles the grid until its spacing reaches spacingMs or the grid reaches limit. With 125 ms
// steps and 180 ms spacing, 1 is too fine and 2 (250 ms) fits. At the limit the spacing may still
// be shorter than asked.
int gridFor(double stepMs, double spacingMs, int limit) {
    int grid = 1;
    while (grid < limit && grid * stepMs < spacingMs) grid *= 2;
    return grid;
}

// Chance of a note by metric strength: bar, half bar, beat, half beat, then the steps between.
double metricWeight(int offset) {
    if (offset % 16 == 0) return 0.95;
    if (offset % 8 == 0) return 0.85;
    if (offset % 4 == 0) return 0.72;
    if (offset % 2 == 0) return 0.5;
    return 0.35;
}

// The difficulty bits nest as notes are drawn: each note is in hard, some of those are in normal,
// and some of those in easy. The result is ordered by offset, with chord partners side by side.
std::vector<MotifNote> drawMotif(Rng& rng, int phraseSteps, double stepMs, const double spacingMs[3]) {
    const int hardGrid = gridFor(stepMs, spacingMs[Hard], 4);
    // At least doubling the finer grid keeps the three grids distinct powers of two, so coarse
    // slots are also fine slots. With 125 ms steps and the default spacings, hard gets 1, normal 2
    // and easy 4.
    const int normalGrid = std::max(gridFor(stepMs, spacingMs[Normal], 8), hardGrid * 2);
    const int easyGrid = std::max(gridFor(stepMs, spacingMs[Easy], 16), normalGrid * 2);
    const double energy = 0.75 + 0.25 * rng.unit();
    std::vector<MotifNote> motif;
    int direction = rng.below(4);
    for (int offset = 0; offset < phraseSteps; offset += hardGrid) {
        // At energy 0.8 a bar start has a chance of 0.95 * 0.8 = 0.76.
        double p = metricWeight(offset) * energy;
        if (offset >= phraseSteps - 4) p *= 0.3;  // a breath before the answer
        if (!rng.chance(p)) continue;
        const int move = rng.below(10);
        // Out of ten draws, two repeat the lane, three go one up, three go one down (+3 modulo 4)
        // and two jump two lanes.
        direction = (direction + (move < 2 ? 0 : move < 5 ? 1 : move < 8 ? 3 : 2)) % 4;
        MotifNote note{offset, direction, 0, 1u << Hard};
        if (offset % normalGrid == 0 && rng.chance(0.92)) note.difficulties |= 1u << Normal;
        // Requiring the normal bit keeps easy a subset of normal.
        if (offset % easyGrid == 0 && (note.difficulties & (1u << Normal)) && rng.chance(0.85)) note.difficulties |= 1u << Easy;
        motif.push_back(note);
        if (offset % 8 == 0 && rng.chance(0.1))  // a two-lane chord, hard only
            motif.push_back({offset, (direction + 2) % 4, 0, 1u << Hard});
    }
    // The value 7 sets all three bits, so a motif that has notes has at least one for easy, even
    // if its first note lies off the easy grid.
    if (!motif.empty() && !(motif.front().difficulties & (1u << Easy))) motif.front().difficulties = 7;
    // Sustains fill long gaps and end one grid slot before the next note, so every chart can play them.
    for (size_t i = 0; i < motif.size(); ++i) {
        if (i > 0 && motif[i - 1].offset == motif[i].offset) continue;  // chord partner: tap
        // The search looks for a later offset, not the next element, which may be a chord partner
        // on the same step. The last note's gap runs to the end of the phrase.
        int next = phraseSteps;
        for (size_t j = i + 1; j < motif.size(); ++j)
            if (motif[j].offset > motif[i].offset) { next = motif[j].offset; break; }
        const int gap = next - motif[i].offset;
        // With 125 ms steps and hardGrid 1, a gap of 4 steps is 500 ms, so half of such notes hold
        // for 3 steps. A gap of a single grid slot yields 0, which stays a tap.
        if (gap * stepMs >= 380 && rng.chance(0.5)) motif[i].sustainSteps = gap - hardGrid;
    }
    return motif;
}

}  // namespace

// Chord tones are stacked scale degrees, and each seven degrees add an octave. With root 45, the
// minor scale and degree 5, tones 0, 1 and 2 give 53, 57 and 60; tone 3 gives 65, the chord root
// an octave up. Needs a non-empty progression, degrees of 0 or more and a seven-note scale.
int Harmony::chordTone(int section, int tone) const {
    const int degree = progression[static_cast<size_t>(section) % progression.size()];
    const int step = tone >= 3 ? degree + 7 : degree + 2 * tone;
    return root + 12 * (step / 7) + scale[static_cast<size_t>(step % 7)];
}

std::string SongPlan::folderOf(const std::string& title) {
    std::string folder;
    for (char c : title) folder += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (folder == "dad-battle") return "dadbattle";
    if (folder == "philly-nice") return "philly";
    return folder;
}

std::string SongPlan::chartPath(Difficulty d) const {
    static const char* suffixes[3] = {"-easy", "", "-hard"};
    // The file name is rebuilt from the title without the fixed renames: "Dad Battle" on hard
    // becomes assets/data/dadbattle/dad-battle-hard.json.
    std::string key;
    for (char c : title) key += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "assets/data/" + folder + "/" + key + suffixes[d] + ".json";
}

std::string SongPlan::audioPath(const std::string& track) const { return "assets/songs/" + folder + "/" + track + ".ogg"; }

SongPlan SongPlan::forMusic(const Json& description) {
    SongPlan plan;
    plan.title = requireString(description, "path");
    plan.bpm = requireNumber(description, "bpm");
    plan.harmony = harmonyOf(description);
    const int bars = static_cast<int>(requireNumber(description, "bars"));
    if (bars < 1 || bars > 1000) throw std::runtime_error(plan.title + ": \"bars\" must be 1..1000");
    for (int i = 0; i < bars; ++i) {
        // Each tempo section is paired with one plan section, because the instrumental looks both
        // up by the same index.
        plan.tempo.addSection(16, plan.bpm);
        plan.sections.push_back({});
    }
    plan.lengthS = plan.tempo.totalMs() / 1000;
    checkLength(plan.title, plan.lengthS);
    return plan;
}

SongPlan SongPlan::fromSong(const Json& description) {
    SongPlan plan;
    plan.title = requireString(description, "title");
    plan.folder = folderOf(plan.title);
    plan.bpm = requireNumber(description, "bpm");
    plan.harmony = harmonyOf(description);
    plan.characters = Json::object();
    for (const char* member : {"player1", "player2", "gfVersion", "noteStyle", "stage"})
        plan.characters[member] = requireString(description, member);
    if (description.contains("speeds")) {
        const auto& speeds = description["speeds"];
        if (!speeds.is_array() || speeds.size() != 3) throw std::runtime_error(plan.title + ": \"speeds\" is [easy, normal, hard]");
        for (size_t d = 0; d < 3; ++d) plan.speeds[d] = speeds[d].get<double>();
    } else {
        plan.speeds[Easy] = 1.8, plan.speeds[Normal] = 2.2, plan.speeds[Hard] = 2.6;
    }
    plan.buildSections(description);
    // Checked before any notes are generated; the tail is not yet counted.
    checkLength(plan.title, plan.tempo.totalMs() / 1000);
    plan.buildNotes(description);
    plan.buildEvents(description);
    plan.lengthS = plan.tempo.totalMs() / 1000 + numberOr(description, "tailS", 1.5);
    for (const auto& note : plan.notes)
        if (note.strumMs + note.sustainMs >= plan.lengthS * 1000)
            throw std::runtime_error(plan.title + ": a note ends after the audio");
    plan.checkDensity();
    return plan;
}

void SongPlan::buildSections(const Json& description) {
    const int count = static_cast<int>(requireNumber(description, "sections"));
    const int intro = static_cast<int>(numberOr(description, "introSections", 1));
    const int outro = static_cast<int>(numberOr(description, "outroSections", 1));
    const int phrase = static_cast<int>(numberOr(description, "phraseSections", 2));
    const bool opponentFirst = !description.contains("opponentFirst") || description["opponentFirst"].get<bool>();
    // Leaves at least one section between intro and outro, and keeps the phrase length from being
    // a zero divisor below.
    if (count < intro + outro + 1 || phrase < 1) throw std::runtime_error(title + ": too few sections to sing");
    if (count > 1000) throw std::runtime_error(title + ": at most 1000 sections");

    double current = bpm;
    for (int i = 0; i < count; ++i) {
        PlannedSection section;
        if (description.contains("tempoChanges"))
            for (const auto& change : description["tempoChanges"])
                if (static_cast<int>(requireNumber(change, "section")) == i && requireNumber(change, "bpm") != current) {
                    // A change to the tempo already in force sets no flag, so buildEvents() adds
                    // no event for it. The new value stays in force for later sections.
                    current = requireNumber(change, "bpm");
                    section.changeBPM = true;
                }
        tempo.addSection(16, current);
        section.quiet = i < intro || i >= count - outro;
        // The intro belongs to the opponent and the outro to the player. With intro 1, phrase 2
        // and the opponent first, sections 1 and 2 are the opponent's, 3 and 4 the player's, and
        // so on in turn.
        if (i < intro) section.mustHit = false;
        else if (i >= count - outro) section.mustHit = true;
        else section.mustHit = (((i - intro) / phrase) % 2 == 0) != opponentFirst;
        section.altAnim = inRanges(description, "altAnimSections", i);
        sections.push_back(section);
    }
}

void SongPlan::buildNotes(const Json& description) {
    // These defaults must match those in buildSections(), or phrases would no longer line up with
    // the singers' sections.
    const int intro = static_cast<int>(numberOr(description, "introSections", 1));
    const int outro = static_cast<int>(numberOr(description, "outroSections", 1));
    const int phrase = static_cast<int>(numberOr(description, "phraseSections", 2));
    double spacing[3] = {360, 180, 90};
    if (description.contains("spacingMs"))
        for (size_t d = 0; d < 3; ++d) spacing[d] = description["spacingMs"][d].get<double>();
    // Without a seed the title decides the notes, so renaming a song also changes its charts.
    Rng rng(description.contains("seed") ? static_cast<uint64_t>(requireNumber(description, "seed")) : titleHash(title));

    const int singingEnd = static_cast<int>(sections.size()) - outro;
    const int phraseSteps = phrase * 16;
    std::vector<MotifNote> motif;
    for (int first = intro, index = 0; first < singingEnd; first += phrase, ++index) {
        const int startStep = first * 16;
        // Even phrases draw a new motif and odd ones reuse it as the answer. The grid comes from
        // the tempo at the call's start, even if the tempo changes later.
        if (index % 2 == 0) motif = drawMotif(rng, phraseSteps, tempo.stepLengthMs(startStep), spacing);
        for (const auto& m : motif) {
            const int step = startStep + m.offset;
            const int section = step / 16;
            // The last phrase can reach into the outro; its notes there are dropped.
            if (section >= singingEnd) continue;
            PlannedNote note;
            note.step = step;
            note.strumMs = rounded(tempo.stepToMs(step));
            note.direction = m.direction;
            note.player = sections[static_cast<size_t>(section)].mustHit;
            // The difference of two mapped times stays right when the tempo changes during the
            // sustain.
            note.sustainMs = m.sustainSteps > 0 ? rounded(tempo.stepToMs(step + m.sustainSteps) - tempo.stepToMs(step)) : 0;
            note.difficulties = m.difficulties;
            notes.push_back(note);
            if (inRanges(description, "duetSections", section)) {
                // The first copy is already stored, so flipping the side here adds the same note
                // for the other singer.
                note.player = !note.player;
                notes.push_back(note);
            }
        }
    }
    // Stability keeps notes on the same step in the order they were added, which makes the output
    // repeatable. voices() also relies on this order.
    std::stable_sort(notes.begin(), notes.end(), [](const PlannedNote& a, const PlannedNote& b) { return a.step < b.step; });
}

void SongPlan::buildEvents(const Json& description) {
    events.push_back({"Init BPM", "BPM Change", 0, bpm});
    for (const auto& section : tempo.sections()) {
        // The index is the distance from the array's start, so section must stay a reference into
        // it; a copy would break this.
        const size_t index = static_cast<size_t>(&section - tempo.sections().data());
        if (!sections[index].changeBPM) continue;
        // Four steps make a beat: a section starting at step 64 gives beat 16.
        const double beat = section.startStep / 4.0;
        events.push_back({"BPM Change " + beatText(beat), "BPM Change", beat, section.bpm});
    }
    if (description.contains("scrollSpeedChanges"))
        for (const auto& change : description["scrollSpeedChanges"]) {
            const double beat = requireNumber(change, "beat");
            events.push_back({"Scroll Speed Change " + beatText(beat), "Scroll Speed Change", beat, requireNumber(change, "speed")});
        }
}

void SongPlan::checkDensity() const {
    size_t counts[3] = {0, 0, 0};
    for (const auto& note : notes)
        for (int d = 0; d < 3; ++d) counts[d] += note.inChart(static_cast<Difficulty>(d)) ? 1 : 0;
    // Nesting alone allows equal counts, because the draws may drop no note between two
    // difficulties. Counts of 10, 10 and 20 are rejected, as is a chart without easy notes.
    if (!(counts[Easy] > 0 && counts[Easy] < counts[Normal] && counts[Normal] < counts[Hard]))
        throw std::runtime_error(title + ": the difficulties do not grow in density; change its seed");
}

}  // namespace assetgen
