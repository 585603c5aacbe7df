// Asset generator: song plans (tempo map, nested difficulties, lanes), chart JSON, and audio that
// starts every sung tone on its note's strum time.
#include "unit/assetgen/AssetgenTestSupport.h"

#include "ChartWriter.h"
#include "SongAudio.h"
#include "SongPlan.h"
#include "VorbisWriter.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <tuple>

using assetgen::Json;

namespace {

// The shared song for these tests. At 150 BPM a 16-step section lasts 1600 ms, so section 2, where
// the tempo drops to 100, starts at 3200 ms on beat 8. Section 0 is the intro, 7 the outro and 5
// the only duet; changing these numbers breaks expectations further down.
Json smallSong() {
    return Json::parse(R"({
        "title": "Test Song", "seed": 7, "bpm": 150, "sections": 8, "introSections": 1, "outroSections": 1,
        "tempoChanges": [{"section": 2, "bpm": 100}],
        "scrollSpeedChanges": [{"beat": 12, "speed": 3}],
        "duetSections": [[5, 5]], "altAnimSections": [[3, 4]],
        "player1": "bf", "player2": "zarn", "gfVersion": "gf", "noteStyle": "normal", "stage": "space"})");
}

using NoteKey = std::tuple<double, long long, double>;

// Drops the section structure and keeps each distinct (time, lane, sustain), so charts can be
// compared as sets with exact values.
std::set<NoteKey> chartNotes(const Json& chart) {
    std::set<NoteKey> notes;
    for (const auto& section : chart["song"]["notes"])
        for (const auto& n : section["sectionNotes"]) notes.insert({n[0].get<double>(), n[1].get<long long>(), n[2].get<double>()});
    return notes;
}

}  // namespace

// A step is a quarter of a beat, so it lasts 15000 / BPM ms: 100 at 150 BPM, 150 at 100 and 125 at
// 120. The last section has 12 steps, which shows that sections need not be equally long.
TEST(AssetgenTempoMap, SectionsAccumulateAtTheirOwnTempo) {
    assetgen::TempoMap map;
    map.addSection(16, 150);
    map.addSection(16, 150);
    map.addSection(16, 100);
    map.addSection(12, 120);
    const std::vector<std::pair<double, double>> cases = {{0, 0}, {16, 1600}, {32, 3200}, {40, 3200 + 8 * 150},
                                                          {48, 5600}, {60, 5600 + 12 * 125}, {64, 7100 + 4 * 125}};
    // Step 40 is 8 steps into the third section: 3200 + 8 * 150 = 4400 ms. Step 64 lies past the
    // 60 planned steps and carries on at the last tempo, giving 7600 ms.
    for (const auto& [step, ms] : cases) EXPECT_DOUBLE_EQ(map.stepToMs(step), ms) << "step " << step;
    EXPECT_EQ(map.totalSteps(), 60);
    EXPECT_DOUBLE_EQ(map.totalMs(), 7100);
    EXPECT_THROW(map.addSection(16, 0), std::runtime_error);
}

TEST(AssetgenSongPlan, FolderAndChartNames) {
    // The folder and the chart file name can differ: "Dad Battle" lives in dadbattle, yet its
    // charts start with dad-battle. Audio follows the folder name.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"Event Horizon", "event-horizon", "assets/data/event-horizon/event-horizon-hard.json"},
        {"Dad Battle", "dadbattle", "assets/data/dadbattle/dad-battle-hard.json"},
        {"Philly Nice", "philly", "assets/data/philly/philly-nice-hard.json"},
        {"Fresh", "fresh", "assets/data/fresh/fresh-hard.json"},
    };
    for (const auto& [title, folder, hardChart] : cases) {
        Json song = smallSong();
        song["title"] = title;
        const auto plan = assetgen::SongPlan::fromSong(song);
        EXPECT_EQ(plan.folder, folder);
        EXPECT_EQ(plan.chartPath(assetgen::Hard), hardChart);
        EXPECT_EQ(plan.audioPath("Inst"), "assets/songs/" + folder + "/Inst.ogg");
    }
}

TEST(AssetgenSongPlan, DifficultiesNestAndGrowAndRepeatForTheSameSeed) {
    const auto plan = assetgen::SongPlan::fromSong(smallSong());
    const auto easy = chartNotes(assetgen::ChartWriter::chart(plan, assetgen::Easy));
    const auto normal = chartNotes(assetgen::ChartWriter::chart(plan, assetgen::Normal));
    const auto hard = chartNotes(assetgen::ChartWriter::chart(plan, assetgen::Hard));
    EXPECT_LT(easy.size(), normal.size());
    EXPECT_LT(normal.size(), hard.size());
    // An empty easy chart would meet both size checks and make its subset loop pass without
    // testing a note.
    EXPECT_GT(easy.size(), 0u);
    for (const auto& note : easy) EXPECT_TRUE(normal.count(note));
    for (const auto& note : normal) EXPECT_TRUE(hard.count(note));
    // Plans the song again from scratch, so this catches any randomness that does not come from
    // the seed.
    EXPECT_EQ(chartNotes(assetgen::ChartWriter::chart(assetgen::SongPlan::fromSong(smallSong()), assetgen::Hard)), hard);
}

TEST(AssetgenChartWriter, ChartCarriesSectionsTempoEventsAndSides) {
    const auto plan = assetgen::SongPlan::fromSong(smallSong());
    const Json song = assetgen::ChartWriter::chart(plan, assetgen::Normal)["song"];
    for (const char* member : {"song", "notes", "bpm", "needsVoices", "speed", "player1", "player2", "gfVersion", "noteStyle",
                               "stage", "validScore", "chartVersion", "eventObjects"})
        EXPECT_TRUE(song.contains(member)) << member;
    EXPECT_EQ(song["song"], "Test Song");
    // The checks below index sections up to 7, so a wrong count has to end the test here.
    ASSERT_EQ(song["notes"].size(), 8u);
    const auto& third = song["notes"][2];
    EXPECT_TRUE(third["changeBPM"].get<bool>());
    EXPECT_EQ(third["bpm"].get<double>(), 100);
    EXPECT_EQ(third["startTime"].get<double>(), 3200);
    // The flag marks only the section where the tempo changes; section 1 goes on at the song's
    // starting 150.
    EXPECT_FALSE(song["notes"][1]["changeBPM"].get<bool>());
    EXPECT_TRUE(song["notes"][3]["altAnim"].get<bool>());
    EXPECT_TRUE(song["notes"][0]["sectionNotes"].empty());  // intro
    EXPECT_TRUE(song["notes"][7]["sectionNotes"].empty());  // outro

    const Json events = song["eventObjects"];
    // The order matters to the checks that follow: starting tempo, the change in section 2, then
    // the scroll speed change.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], Json::parse(R"({"name": "Init BPM", "position": 0.0, "value": 150.0, "type": "BPM Change"})"));
    EXPECT_EQ(events[1]["type"], "BPM Change");
    EXPECT_EQ(events[1]["position"].get<double>(), 8);  // section 2 starts on beat 8
    EXPECT_EQ(events[1]["value"].get<double>(), 100);
    EXPECT_EQ(events[2]["type"], "Scroll Speed Change");
    EXPECT_EQ(events[2]["value"].get<double>(), 3);

    // Only the duet section sings on both sides at once, through lanes 4-7.
    for (size_t i = 0; i < song["notes"].size(); ++i) {
        bool otherSide = false;
        for (const auto& n : song["notes"][i]["sectionNotes"]) otherSide |= n[1].get<int>() >= 4;
        EXPECT_EQ(otherSide, i == 5) << "section " << i;
    }
}

// A note sung by the side the section belongs to keeps its direction as lane 0-3, and one from the
// other side gets 4 added. So the opponent's direction 1 in a mustHit section becomes lane 5,
// while direction 3 in the opponent's own section stays 3.
TEST(AssetgenChartWriter, LaneDependsOnTheSectionsSide) {
    const std::vector<std::tuple<bool, bool, int, int>> cases = {  // player, mustHit, direction, lane
        {true, true, 1, 1}, {false, true, 1, 5}, {false, false, 3, 3}, {true, false, 0, 4}};
    for (const auto& [player, mustHit, direction, lane] : cases) {
        assetgen::PlannedNote note;
        note.player = player;
        note.direction = direction;
        EXPECT_EQ(assetgen::ChartWriter::laneOf(note, mustHit), lane);
    }
}

// Walks the notes in plan order and looks at the rendered voices around each strum time: silence
// just before it, where no earlier tone is still sounding, and sound within 3 ms after it.
TEST(AssetgenSongAudio, EverySungToneStartsOnItsStrumTime) {
    const auto plan = assetgen::SongPlan::fromSong(smallSong());
    const auto voices = assetgen::SongAudio::voices(plan);
    const auto instrumental = assetgen::SongAudio::instrumental(plan);
    EXPECT_EQ(voices.size(), instrumental.size());
    EXPECT_EQ(voices.size(), assetgen::SampleBuffer::sampleAt(plan.lengthS));

    const auto& s = voices.samples();
    // Returns the highest absolute sample in the half-open range, cut off at the end of the buffer
    // so that a window near the song's end does not read past it.
    auto loudest = [&](size_t from, size_t to) {
        float peak = 0;
        for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
        return peak;
    };
    // Whole samples per millisecond, rounded down: 44 at 44100 Hz.
    const size_t ms = assetgen::SampleBuffer::rate / 1000;
    // Far enough in the past that the first note always gets the silence check.
    double previousEndMs = -1e9;
    int checked = 0;
    for (const auto& note : plan.notes) {
        const size_t onset = assetgen::SampleBuffer::sampleAt(note.strumMs / 1000);
        if (note.strumMs - previousEndMs > 5) {  // the tone before has died away: silence up to the onset
            // The subtraction is unsigned and would wrap for an onset in the first 3 ms; the
            // song's intro section keeps notes away from there.
            EXPECT_LT(loudest(onset - 3 * ms, onset), 1e-4) << "sound before the note at " << note.strumMs << " ms";
            ++checked;
        }
        EXPECT_GT(loudest(onset, onset + 3 * ms), 0.01) << "no tone within 3 ms of the note at " << note.strumMs << " ms";
        // A held tone sounds for 60 ms beyond its sustain, so a 1000 ms hold lasts 1.06 s; a tap
        // has one fixed length.
        const double lengthS = note.sustainMs > 0 ? note.sustainMs / 1000 + 0.06 : assetgen::SongAudio::tapToneS();
        // The maximum is needed because a long hold can outlast a later tap: after a hold ending
        // at 3000 ms, a tap ending at 2500 must not move the end back.
        previousEndMs = std::max(previousEndMs, note.strumMs + lengthS * 1000);
    }
    // Makes sure the silence check really ran on several notes instead of being skipped by
    // overlaps throughout.
    EXPECT_GT(checked, 5);
}

TEST(AssetgenSongAudio, ANoteRepeatingAPitchStillSoundingGetsItsOwnOnset) {
    auto plan = assetgen::SongPlan::fromSong(smallSong());
    ASSERT_FALSE(plan.notes.empty());
    // A held note and, inside its hold, a tap of the same pitch (same side, lane and section).
    assetgen::PlannedNote held = plan.notes.front();
    held.sustainMs = 1000;
    assetgen::PlannedNote repeat = held;
    repeat.sustainMs = 0;
    repeat.strumMs = held.strumMs + 400;
    // The case rests on this: with different pitches the held tone would have no reason to give
    // way.
    ASSERT_EQ(assetgen::SongAudio::pitchOf(plan, held), assetgen::SongAudio::pitchOf(plan, repeat));
    // With just these two notes left, nothing else sounds in the windows measured below.
    plan.notes = {held, repeat};
    const auto voices = assetgen::SongAudio::voices(plan);
    const auto& s = voices.samples();
    const size_t ms = assetgen::SampleBuffer::rate / 1000;
    auto loudest = [&](size_t from, size_t to) {
        float peak = 0;
        for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(s[i]));
        return peak;
    };
    const size_t onset = assetgen::SampleBuffer::sampleAt(repeat.strumMs / 1000);
    // The level from 300 to 340 ms into the hold, ahead of the fade before the repeat, serves as
    // the reference for both relative checks.
    const float holding = loudest(onset - 100 * ms, onset - 60 * ms);
    EXPECT_GT(holding, 0.1f);
    EXPECT_LT(loudest(onset - ms, onset), holding * 0.1f) << "the held tone fades out by the repeat";
    EXPECT_GT(loudest(onset + 8 * ms, onset + 20 * ms), holding * 0.8f) << "and the repeat is heard from its start";
}

TEST(AssetgenVorbisWriter, DecodesToTheEncodedLength) {
    // The first length is only 441 samples at 44100 Hz. Vorbis codes in blocks, so the stream must
    // record where the audio really ends for the decoded length to match.
    for (double lengthS : {0.01, 1.2345}) {
        assetgen::SampleBuffer buffer(lengthS);
        buffer.add(assetgen::Tone{0, lengthS, 440});
        const auto bytes = assetgen::VorbisWriter::encode(buffer);
        const std::string path = TestPaths::freshTempDir("assetgen-ogg") + "tone.ogg";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // readOgg opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const auto audio = assetgen_test::readOgg(path, true);
        EXPECT_EQ(audio.rate, 44100);
        EXPECT_EQ(audio.channels, 1);
        // Compared with the buffer's own size, not with lengthS times the rate, so rounding to
        // whole samples plays no part. The next check counts the samples actually decoded, while
        // this one uses the length the stream states.
        EXPECT_EQ(audio.frames, static_cast<long long>(buffer.size())) << lengthS;
        EXPECT_EQ(audio.samples.size(), buffer.size()) << lengthS;
    }
}

TEST(AssetgenSongPlan, BadSongsNameTheProblem) {
    // Builds the small song with one member changed; a null value removes the member instead of
    // storing null.
    auto with = [](const char* member, Json value) {
        Json song = smallSong();
        if (value.is_null()) song.erase(member);
        else song[member] = value;
        return song;
    };
    // Two sections are too few because the intro and outro use them both up. At 0.5 BPM a step
    // lasts 30 s, so the two sections before the tempo change alone take 16 minutes.
    const std::vector<std::pair<Json, std::string>> cases = {
        {with("title", nullptr), "title"},
        {with("player2", nullptr), "player2"},
        {with("sections", 2), "too few sections"},
        {with("harmony", Json::parse(R"({"scale": "chromatic"})")), "chromatic"},
        {with("speeds", Json::parse("[1, 2]")), "speeds"},
        {with("tempoChanges", Json::parse(R"([{"section": 3, "bpm": -5}])")), "positive tempo"},
        {with("bpm", 0.5), "longer than 15 minutes"},
    };
    for (const auto& [song, expected] : cases) {
        try {
            assetgen::SongPlan::fromSong(song);
            // Reached only when planning did not throw. Just std::runtime_error is caught below,
            // so an exception raised by the JSON library itself also fails the test.
            ADD_FAILURE() << "accepted " << song.dump();
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}
