// Rhythm core costs that a menu or song start pays at once: loading a 10,000-note chart and generating
// its notes, rating its difficulty, converting a 10,000-row StepMania file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/Assets.h"
#include "core/Trace.h"
#include "json/Json.h"
#include "rhythm/Conductor.h"
#include "rhythm/DiffCalc.h"
#include "rhythm/Note.h"
#include "rhythm/NoteRecord.h"
#include "rhythm/Song.h"
#include "rhythm/smTools/SMFile.h"
#include "shell/Paths.h"

namespace {
// Both sizes should stay multiples of 8: the chart is made of kNotes / 8 = 1,250 whole sections,
// and the StepMania text gets its closing semicolon only when the last row ends a group of eight.
constexpr int kNotes = 10000;
constexpr int kRows = 10000;

// 10,000 notes at 150 bpm, 8 per section of 16 steps, both sides, some sustains.
std::string chartText() {
    Value sections = Value::array();
    // One step at 150 bpm: a beat is 60,000 / 150 = 400 ms, and a quarter of that is 100 ms. It
    // must agree with the bpm written into the chart.
    const double stepMs = 100;
    for (int s = 0; s < kNotes / 8; ++s) {
        Value notes = Value::array();
        for (int i = 0; i < 8; ++i) {
            // A note on every second step. Section 2, note 3 falls on step 2 * 16 + 3 * 2 = 38,
            // which is 3,800 ms.
            const double time = (s * 16 + i * 2) * stepMs;
            // Stepping by 3 modulo 8 visits all eight lanes once per section; section 1 gives 1,
            // 4, 7, 2, 5, 0, 3, 6. Notes 0 and 4 of each section are held for 300 ms, making 2,500
            // sustains in all.
            notes.push_back(Value::array({time, (i * 3 + s) % 8, i % 4 == 0 ? 300.0 : 0.0}));
        }
        Value section = Value::object();
        section["lengthInSteps"] = 16;
        section["mustHitSection"] = s % 2 == 0;
        section["bpm"] = 150;
        section["changeBPM"] = false;
        section["sectionNotes"] = notes;
        sections.push_back(section);
    }
    Value song = Value::object();
    song["song"] = "Bench";
    song["bpm"] = 150;
    song["speed"] = 2;
    song["notes"] = sections;
    Value wrapper = Value::object();
    wrapper["song"] = song;
    return Json::stringify(wrapper, " ");
}

std::vector<std::string> smLines() {
    // Two tempos, 140 bpm up to beat 64 and 160 after it, so the conversion has a tempo change to
    // deal with.
    std::string text = "#TITLE:Bench;\n#MUSIC:bench.ogg;\n#OFFSET:-0.05;\n#BPMS:0.000=140.000,64.000=160.000;\n\n"
                       "//--------------- dance-single -----\n#NOTES:\n     dance-single:\n     :\n     Hard:\n     9:\n"
                       "     0,0,0,0,0:\n";
    // In StepMania rows 1 is a tap, 2 starts a hold and 3 ends it. Each hold closes within the
    // same eight rows: column 1 from the second row to the fourth, column 0 from the seventh to
    // the eighth, so repeating the pattern leaves no hold open.
    const char* rows[] = {"1000", "0200", "0010", "0301", "0100", "0001", "2000", "3000"};
    for (int r = 0; r < kRows; ++r) {
        text += rows[r % 8];
        text += "\n";
        // Eight rows make a measure. A comma separates measures, and the semicolon after the last
        // one ends the #NOTES section.
        if (r % 8 == 7) text += r + 1 < kRows ? ",\n" : ";\n";
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits at newlines and drops them, keeping blank lines as empty strings. The text ends in a
    // newline, so no last line is lost.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}
}  // namespace

// A song's set-up: the chart read and its notes generated. Freeing the chart is the song's exit's
// cost, not its load's, so it is timed apart.
static void BM_LoadChartAndGenerateNotes(benchmark::State& state) {
    TraceSink::setEcho(false);
    const std::string text = chartText();
    double freeMs = 0;
    for (auto _ : state) {
        // Held by pointer so that the chart can be freed at a chosen moment, inside the paused
        // part below.
        auto song = std::make_unique<SwagSong>(Song::loadFromJsonRAW(text));
        Conductor::mapBPMChanges(*song);
        // The tempo is set before stepCrochet is read for the note generation.
        Conductor::changeBPM(150);
        auto notes = NoteRecord::fromChart(*song, 0, Conductor::stepCrochet);
        benchmark::DoNotOptimize(notes);
        state.PauseTiming();
        // The framework's timer is paused here, so freeing is measured with a separate clock and
        // reported as an average per iteration.
        const auto freeing = std::chrono::steady_clock::now();
        song.reset();
        notes = {};
        freeMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - freeing).count();
        state.ResumeTiming();
    }
    state.counters["free_ms"] = freeMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadChartAndGenerateNotes)->Unit(benchmark::kMillisecond);

// Note generation alone, from a chart already in memory.
static void BM_GenerateNoteRecords(benchmark::State& state) {
    TraceSink::setEcho(false);
    const SwagSong song = Song::loadFromJsonRAW(chartText());
    // The literal 100 is the step length in ms at the chart's 150 bpm, so this benchmark does not
    // depend on the Conductor's state.
    for (auto _ : state) benchmark::DoNotOptimize(NoteRecord::fromChart(song, 0, 100));
}
BENCHMARK(BM_GenerateNoteRecords)->Unit(benchmark::kMillisecond);

// The sprites of that chart (atlas skin, sustain trails), as a song start builds them.
static void BM_BuildNoteSprites(benchmark::State& state) {
    TraceSink::setEcho(false);
    Assets::setRootPath(QVT_ASSET_ROOT);
    Assets::loadManifest("shared");
    Paths::setCurrentLevel("week1");
    const SwagSong song = Song::loadFromJsonRAW(chartText());
    Conductor::changeBPM(150);
    const std::vector<NoteRecord> records = NoteRecord::fromChart(song, 0, Conductor::stepCrochet);
    for (auto _ : state) {
        std::vector<std::shared_ptr<Note>> notes;
        notes.reserve(records.size());
        // Starts null in every iteration, so the first note has no predecessor and each pass
        // builds the same chain.
        std::shared_ptr<Note> previous;
        for (const NoteRecord& record : records) {
            auto note = std::make_shared<Note>(record.strumTime, record.noteData, previous, record.isSustainNote);
            note->mustPress = record.mustPress;
            notes.push_back(note);
            // Moved only after the list has taken its own reference; the next note receives this
            // one as its predecessor.
            previous = std::move(note);
        }
        benchmark::DoNotOptimize(notes.data());
    }
    // Counts records, including those marked as sustain pieces, so it need not equal kNotes.
    state.counters["notes"] = static_cast<double>(records.size());
}
BENCHMARK(BM_BuildNoteSprites)->Unit(benchmark::kMillisecond);

static void BM_DifficultyRating(benchmark::State& state) {
    TraceSink::setEcho(false);
    // Parsed outside the loop, so only the rating is timed.
    const SwagSong song = Song::loadFromJsonRAW(chartText());
    for (auto _ : state) benchmark::DoNotOptimize(DiffCalc::CalculateDiff(song));
}
BENCHMARK(BM_DifficultyRating)->Unit(benchmark::kMillisecond);

static void BM_ConvertStepManiaFile(benchmark::State& state) {
    TraceSink::setEcho(false);
    const std::vector<std::string> lines = smLines();
    const std::string output = (std::filesystem::temp_directory_path() / "qvt-bench-converted.json").string();
    for (auto _ : state) {
        // Constructed anew in each iteration, so reading the lines is timed along with the
        // conversion; splitting the text was done beforehand.
        const SMFile file(lines);
        benchmark::DoNotOptimize(file.convertToQVT(output).text);
    }
}
BENCHMARK(BM_ConvertStepManiaFile)->Unit(benchmark::kMillisecond);
