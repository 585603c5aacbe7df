// Chart loading (file lookup, trimming, errors), chart defaults and note generation from sections.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "assets/Assets.h"
#include "core/Trace.h"
#include "json/Json.h"
#include "rhythm/Conductor.h"
#include "rhythm/Event.h"
#include "rhythm/NoteRecord.h"
#include "rhythm/Section.h"
#include "rhythm/Song.h"
#include "rhythm/TimingStruct.h"
#include "support/TestPaths.h"
#include "sys/File.h"

namespace {
// The asset root and manifest are global, so each test gets the fixture folder and hands back the
// default root afterwards. Tests that parse raw text use plain TEST and do without this.
struct ChartFixture : ::testing::Test {
    void SetUp() override {
        Assets::setRootPath(TestPaths::fixture("rhythm/"));
        ASSERT_TRUE(Assets::loadManifest("default"));
    }
    void TearDown() override {
        Assets::unloadAll();
        Assets::setRootPath("./");
    }
};
using ChartFiles = ChartFixture;

// Runs a load and returns the message of its SongError. Any other exception passes through and
// fails the test, and a load that succeeds returns no message, so the searches for expected text
// fail too.
std::string errorOf(const std::function<void()>& load) {
    try {
        load();
    } catch (const SongError& error) {
        return error.what();
    }
    return "";
}
}  // namespace

TEST_F(ChartFiles, FolderRuleAndStrayTextAfterTheChart) {
    const SwagSong song = Song::loadFromJson("Dadbattle-Hard", "Dad Battle");
    EXPECT_EQ(song["song"], "Dad Battle");
    EXPECT_EQ(song["validScore"], true);  // whatever the file says
    ASSERT_EQ(song["notes"].size(), 2u);
    // Only the folder is shortened, the name is only lower-cased.
    const SwagSong philly = Song::loadFromJson("Philly-Nice", "Philly Nice");
    EXPECT_EQ(philly["player2"], "pico");
}

TEST_F(ChartFiles, ChartsWithoutAChartFailNamingTheChart) {
    EXPECT_NE(errorOf([] { Song::loadFromJson("broken", "broken"); }).find("data/broken/broken.json"), std::string::npos);
    // The folder comes from the song title, lower-cased with a dash for the space, and the file
    // name from the first argument. The message has to show both parts of the path.
    EXPECT_NE(errorOf([] { Song::loadFromJson("missing", "Missing Song"); }).find("data/missing-song/missing.json"),
              std::string::npos);
}

TEST(Chart, RawTextErrorsAreClear) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "holds no JSON object"},
        {"no braces at all", "holds no JSON object"},
        {R"({"song": 5})", "has no \"song\" object"},
        {R"({"notsong": {}})", "has no \"song\" object"},
        {R"({"list": [1, {}]})", "has no \"song\" object"},
        {R"({"song": {"bpm": 1e999999}})", "not valid JSON"},
        {R"({"song": {"notes": [)" "\n}", "not valid JSON"},
    };
    // Each error must carry the caller's name for the chart as well as the reason. The number
    // 1e999999 does not fit a double and has to be reported as invalid JSON instead of loading as
    // infinity.
    for (const auto& [text, message] : cases) {
        const std::string error = errorOf([&] { Song::loadFromJsonRAW(text, "my chart"); });
        EXPECT_NE(error.find("my chart"), std::string::npos) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << " -> " << error;
    }
}

TEST(Chart, ChartsBeyondAnySongsSizeOrNoteCountAreRefused) {
    std::string notes;
    // The loop runs through i == maxNotes, which makes one note more than the limit. The comma
    // after the last entry is then removed so that the JSON stays valid and the count is what gets
    // refused.
    for (std::size_t i = 0; i <= Song::maxNotes; ++i) notes += "[0,0,0],";
    notes.pop_back();
    const std::string tooMany = R"({"song": {"notes": [{"sectionNotes": [)" + notes + "]}]}}";
    EXPECT_NE(errorOf([&] { Song::loadFromJsonRAW(tooMany, "my chart"); }).find("holds more than 200000 notes"),
              std::string::npos);
    // The filler alone is as long as the byte limit, so the text around it pushes the chart over.
    const std::string tooLarge = R"({"song": {"x": ")" + std::string(Song::maxChartBytes, 'x') + "\"}}";
    EXPECT_NE(errorOf([&] { Song::loadFromJsonRAW(tooLarge, "my chart"); }).find("larger than 32 MiB"), std::string::npos);
    // At the limit it loads.
    notes.resize(notes.size() - std::string(",[0,0,0]").size());
    // Cutting one ",[0,0,0]" from the end leaves exactly maxNotes entries, which shows that the
    // limit itself is allowed.
    const std::string atLimit = R"({"song": {"notes": [{"sectionNotes": [)" + notes + "]}]}}";
    EXPECT_EQ(Song::loadFromJsonRAW(atLimit)["notes"][0]["sectionNotes"].size(), Song::maxNotes);
}

TEST(Chart, AnEditorsChartWithAByteOrderMarkLoads) {
    const SwagSong song = Song::loadFromJsonRAW(File::getContent(TestPaths::fixture("rhythm/bom-chart.json")));
    EXPECT_EQ(song["song"], "Editor Song");
    EXPECT_EQ(song["notes"][0]["sectionNotes"][0], Value::array({0, 1, 0}));
}

TEST(Chart, UnknownMembersSurviveALoadAndASave) {
    const SwagSong song = Song::loadFromJsonRAW(R"({"song": {"song": "X", "extra": {"a": [1, 2]}}} trailing)");
    Value wrapper = Value::object();
    // Loading returns the inner "song" object, so it has to be wrapped again before it has the
    // shape of a chart file.
    wrapper["song"] = song;
    const Value reread = Json::parse(Json::stringify(wrapper, " "));
    EXPECT_EQ(reread["song"]["extra"], Json::parse(R"({"a": [1, 2]})"));
    EXPECT_EQ(reread["song"]["validScore"], true);
}

TEST(Chart, EventAndSectionRecords) {
    // Members that are missing fall back to the text "null" for name and type and to 0 for the
    // value, so a damaged event still makes a record.
    const Event fromFile = Event::fromValue(Json::parse(R"({"position": "x"})"));
    EXPECT_EQ(fromFile.name, "null");
    EXPECT_EQ(fromFile.type, "null");
    EXPECT_EQ(fromFile.value, 0);
    const Event init("Init BPM", 0, 150, "BPM Change");
    EXPECT_EQ(init.toValue(), Json::parse(R"({"name": "Init BPM", "position": 0, "value": 150, "type": "BPM Change"})"));

    const SwagSection section = Section::make(150);
    EXPECT_EQ(section.size(), 9u);
    EXPECT_EQ(section["lengthInSteps"], 16);
    EXPECT_EQ(section["typeOfSection"], 0);
    EXPECT_EQ(section["mustHitSection"], true);
}

TEST(Chart, OpeningAChartRebuildsItsEvents) {
    SwagSong song = Json::parse(R"({"bpm": 165})");
    // A chart without event objects gets a single "Init BPM" event made from its own bpm. The list
    // is returned and also written back into the song, and the timing segments are rebuilt from
    // it.
    const std::vector<Event> init = Song::rebuildEvents(song);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(song["eventObjects"], Json::parse(R"([{"name": "Init BPM", "position": 0, "value": 165, "type": "BPM Change"}])"));
    ASSERT_EQ(TimingStruct::AllTimings.size(), 1u);  // and a single timing segment
    EXPECT_EQ(TimingStruct::AllTimings[0]->bpm, 165);

    song["eventObjects"] = Json::parse(R"([{"name": "a", "position": "8", "value": 2, "type": "Scroll Speed Change", "x": 1},
                                           null, {"type": "BPM Change", "position": 16, "value": 200}])");
    const std::vector<Event> events = Song::rebuildEvents(song);
    // The null entry is kept as an event of type "null", so later events keep their index. Writing
    // the list back drops members an event does not know, such as "x".
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].position, 8);  // a number again
    EXPECT_FALSE(song["eventObjects"][0].contains("x"));
    EXPECT_EQ(events[1].type, "null");
    EXPECT_EQ(events[2].value, 200);
    // Still one segment: the rebuild replaces the segment left by the first call instead of adding
    // to it.
    ASSERT_EQ(TimingStruct::AllTimings.size(), 1u);  // only the "BPM Change" opens a segment
    EXPECT_EQ(TimingStruct::AllTimings[0]->startBeat, 16);
}

TEST(Chart, NotesFollowTheSectionSideAndLaneRule) {
    const Value song = Json::parse(R"({"notes": [
        {"mustHitSection": true, "sectionNotes": [[1000, 5, 0], [1200, 0, 0], [1500, 3.5, 0]]},
        {"mustHitSection": false, "sectionNotes": [[1000, 5, 0], [1300, 13, 0], [1400, 2, 0]]}]})");
    // The arguments after the chart are the offset and the step length in ms. Notes of all
    // sections come back in one list ordered by time, and the two at 1000 keep their chart order.
    // A lane above 3 switches to the other side, and the direction is the lane modulo 4, so 13
    // gives 1.
    const std::vector<NoteRecord> notes = NoteRecord::fromChart(song, 0, 125);
    ASSERT_EQ(notes.size(), 6u);
    EXPECT_FALSE(notes[0].mustPress);  // [1000, 5] in the player's section: the opponent's down note
    EXPECT_EQ(notes[0].noteData, 1);
    EXPECT_TRUE(notes[1].mustPress);  // the same entry in the opponent's section is the player's
    EXPECT_TRUE(notes[2].mustPress);  // [1200, 0]
    EXPECT_TRUE(notes[3].mustPress);  // lane 13 counts for the other side; direction 1
    EXPECT_EQ(notes[3].noteData, 1);
    EXPECT_FALSE(notes[4].mustPress);  // [1400, 2] in the opponent's section
    EXPECT_FALSE(notes[5].mustPress);  // lane 3.5 is above 3: the other side, direction 3
    EXPECT_EQ(notes[5].noteData, 3);
}

TEST(Chart, BooleanMembersAreTrueOnlyForJsonTrue) {
    const std::pair<const char*, bool> cases[] = {
        {"true", true},  {"false", false}, {"\"false\"", false}, {"\"true\"", false},
        {"0", false},    {"1", false},     {"null", false},        {"", false},  // "": member missing
    };
    for (const auto& [member, expected] : cases) {
        // The same text goes into both flags, so one case tests the side of a note and the tempo
        // change together. For the missing member both flags are left out.
        const std::string flags = *member ? std::string(R"("mustHitSection": )") + member + R"(, "changeBPM": )" +
                                                member + ", "
                                          : std::string();
        const Value song = Json::parse(R"({"bpm": 100, "notes": [{)" + flags +
                                       R"("bpm": 200, "lengthInSteps": 16, "sectionNotes": [[0, 0, 0]]}]})");
        // Lane 0 belongs to the section's own side, so mustPress shows directly how mustHitSection
        // was read. The section's 200 bpm differs from the song's 100, so a true changeBPM has to
        // give one entry in the map.
        EXPECT_EQ(NoteRecord::fromChart(song, 0, 125).at(0).mustPress, expected) << "mustHitSection " << member;
        Conductor::mapBPMChanges(song);
        EXPECT_EQ(Conductor::bpmChangeMap.size(), expected ? 1u : 0u) << "changeBPM " << member;
    }
}

TEST(Chart, SustainsGetOnePiecePerWholeStepAndTimesAreClamped) {
    const Value song = Json::parse(R"({"notes": [{"mustHitSection": true,
        "sectionNotes": [[-20, 1, 0], [1000, 2, 300]]}]})");
    const std::vector<NoteRecord> notes = NoteRecord::fromChart(song, 10, 125);
    // 300 ms at 125 ms a step is 2.4 steps, so the second note gets two pieces and the remainder
    // is dropped: two heads and two pieces. The pieces start one and two steps after their head,
    // and spotInLine counts them from 0.
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].strumTime, 0);  // -20 + 10 clamps to 0
    EXPECT_EQ(notes[1].strumTime, 1010);
    EXPECT_EQ(notes[1].sustainLength, 300);
    EXPECT_TRUE(notes[2].isSustainNote);
    EXPECT_EQ(notes[2].strumTime, 1010 + 125);
    EXPECT_EQ(notes[3].strumTime, 1010 + 250);
    EXPECT_EQ(notes[3].spotInLine, 1);
    // An offset that is no number (a text in the save slot) counts as 0 rather than voiding every time.
    EXPECT_EQ(NoteRecord::fromChart(song, std::nan(""), 125)[1].strumTime, 1000);
}

TEST(Chart, MalformedNoteEntriesAreSkipped) {
    const Value song = Json::parse(R"({"notes": [null, 3, {"sectionNotes": 4},
        {"mustHitSection": true, "sectionNotes": [null, "x", [], [100], [200, -1, 0], [300, 1, 1e300],
                                                  [400, 2, "abc"], [500, 3, 0, 99]]}]})");
    const std::vector<NoteRecord> notes = NoteRecord::fromChart(song, 0, 125);
    // Entries without a numeric time and lane are skipped; the huge sustain is cut; a sustain that is
    // not a number reads 0; a fourth entry is ignored.
    std::size_t heads = 0;
    for (const NoteRecord& note : notes) heads += note.isSustainNote ? 0 : 1;
    // The three heads are those at 300, 400 and 500. [100] has no lane and [200, -1, 0] has a
    // negative one. Only the 1e300 sustain makes pieces, exactly as many as one note may have.
    EXPECT_EQ(heads, 3u);
    EXPECT_EQ(notes.size(), 3u + NoteRecord::kMaxSustainPieces);
}

TEST(Chart, SustainPiecesHaveAChartWideLimit) {
    // Many huge sustains would otherwise ask for billions of pieces; the chart as a whole is capped.
    Value entries = Value::array();
    // At 125 ms a step, each sustain of 1e9 ms would need 8 million pieces. Even with every note
    // cut to its own limit, the 200 together still reach the limit for the chart.
    for (int i = 0; i < 200; ++i) entries.push_back(Value::array({i * 10, i % 4, 1e9}));
    Value section = Value::object();
    section["mustHitSection"] = true;
    section["sectionNotes"] = entries;
    Value song = Value::object();
    song["notes"] = Value::array({section});
    TraceSink::setCapturing(true);
    // Traces from earlier tests are cleared first, so the message found below comes from this
    // chart.
    TraceSink::clear();
    const std::vector<NoteRecord> notes = NoteRecord::fromChart(song, 0, 125);
    EXPECT_TRUE(TraceSink::contains("later sustains are cut"));
    TraceSink::setCapturing(false);
    std::size_t heads = 0;
    for (const NoteRecord& note : notes) heads += note.isSustainNote ? 0 : 1;
    EXPECT_EQ(heads, 200u);  // every note stays; only pieces are dropped
    EXPECT_EQ(notes.size() - heads, static_cast<std::size_t>(NoteRecord::kMaxChartSustainPieces));
}
