// StepMania reading (header, chart block, validity checks) and conversion to the chart JSON.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <utility>

#include "core/Trace.h"
#include "json/Json.h"
#include "reflect/Reflect.h"
#include "reflect/Type.h"
#include "rhythm/Song.h"
#include "rhythm/TimingStruct.h"
#include "rhythm/smTools/SMFile.h"
#include "support/TestPaths.h"
#include "sys/File.h"
#include "sys/IOError.h"
#include "sys/StringTools.h"

namespace {
// Builds the lines of a small StepMania file. The defaults form a valid single chart at 120 bpm
// with one measure of four rows, so a row is one beat or 500 ms, and a test changes just the field
// that it is about.
struct SMText {
    std::string title = "Test Song", music = "test song.ogg", offset = "0.000", bpms = "0.000=120.000";
    std::string type = "     dance-single:";
    // Each string is one measure, its rows separated by line breaks. The break after the last row
    // is left out because lines() adds it.
    std::vector<std::string> measures = {"1000\n0000\n0000\n0000"};
    std::string after;  // lines after the closing ";"

    std::vector<std::string> lines() const {
        std::string text = "#TITLE:" + title + ";\n#ARTIST:us;\n#MUSIC:" + music + ";\n#OFFSET:" + offset +
                           ";\n#BPMS:" + bpms + ";\n\n//--------------- chart -----\n#NOTES:\n" + type +
                           "\n     :\n     Hard:\n     10:\n     0,0,0,0,0:\n";
        // Measures are joined by a comma on its own line, and the last is closed by a semicolon.
        for (std::size_t i = 0; i < measures.size(); ++i) text += measures[i] + (i + 1 < measures.size() ? "\n,\n" : "\n;\n");
        return StringTools::split(text + after, "\n");
    }
};

// Gives each test a fresh folder and an empty trace. TimingStruct::AllTimings is static and not
// reset here; the tests that look at it build an SMFile first, which fills it again from that
// file's header.
struct SMFixture : ::testing::Test {
    std::string dir = TestPaths::freshTempDir("sm");
    void SetUp() override {
        TraceSink::setCapturing(true);
        TraceSink::clear();
    }
    void TearDown() override { TraceSink::setCapturing(false); }
    // Writes the chart into the test's folder, but parses the returned text and hands back its
    // "song" member.
    Value convert(const SMFile& file) { return Json::parse(file.convertToQVT(dir + "converted.json").text)["song"]; }
};
using SMRead = SMFixture;
using SMConvert = SMFixture;

// The form of one converted note: time in ms, lane, hold length in ms.
Value entry(double time, int lane, double sustain) { return Value::array({time, lane, sustain}); }
}  // namespace

TEST_F(SMRead, HeaderTagsMeasuresAndChartType) {
    SMText text;
    text.title = "Re:Mix";
    text.measures = {"1000\n0100\n0010\n0001", "0000\n0000"};
    const SMFile file(text.lines());
    EXPECT_TRUE(file.isValid);
    EXPECT_FALSE(file.isDouble);
    EXPECT_EQ(file.header->TITLE, "Re");  // a value keeps only its part before a ":"
    // Spaces in the music name become underscores, while the title above keeps its own.
    EXPECT_EQ(file.header->MUSIC, "test_song.ogg");
    EXPECT_EQ(file.header->ARTIST, "us");
    ASSERT_TRUE(file.measures);
    ASSERT_EQ(file.measures->size(), 2u);
    // The line break after the last row leaves an empty string at the end of the list. It is not
    // counted as a row when times are worked out, but the size is one more than the number of
    // rows.
    EXPECT_EQ((*file.measures)[0]._measure, (std::vector<std::string>{"1000", "0100", "0010", "0001", ""}));
    // Four rows of four characters give 16 notes, zeros included. Index 5 is therefore row 1, lane
    // 1.
    EXPECT_EQ((*file.measures)[0].notes.size(), 16u);
    EXPECT_EQ((*file.measures)[0].notes[5].lane, 1);
    EXPECT_EQ((*file.measures)[0].notes[5].data, "1");
    EXPECT_TRUE(TraceSink::contains("2 Measures"));
}

TEST_F(SMRead, TempoSegmentsAndEventsFromTheHeader) {
    SMText text;
    text.bpms = "0.000=120.000,4.000=60.000";
    text.offset = "-0.5";
    const SMFile file(text.lines());
    ASSERT_EQ(TimingStruct::AllTimings.size(), 2u);
    const auto& first = *TimingStruct::AllTimings[0];
    const auto& second = *TimingStruct::AllTimings[1];
    // The offset is negated: -0.5 s in the file puts beat 0 at +0.5 s.
    EXPECT_EQ(first.startTime, 0.5);
    EXPECT_EQ(first.endBeat, 4);
    // Four beats at 120 bpm last 2 s, so the second segment starts at 0.5 + 2 = 2.5 s. Nothing
    // follows it, hence the infinite length.
    EXPECT_EQ(first.length, 2);
    EXPECT_EQ(second.startTime, 2.5);
    EXPECT_TRUE(std::isinf(second.length));
    ASSERT_EQ(file.header->changeEvents.size(), 2u);
    // The name is made from the segment's start beat, not from its index.
    EXPECT_EQ(file.header->changeEvents[1].name, "4SM");
    EXPECT_EQ(file.header->changeEvents[1].value, 60);
    // A segment begins exactly at its own beat: 3.9 still has 120 and 4 has 60. Beats before the
    // first segment use the first tempo.
    EXPECT_EQ(file.header->getBPM(3.9), 120);
    EXPECT_EQ(file.header->getBPM(4), 60);
    EXPECT_EQ(file.header->getBPM(-1), 120);
    EXPECT_EQ(file.header->getBeatFromBPMIndex(1), 4);
    // There are two segments, so index 2 is out of range and yields 0.
    EXPECT_EQ(file.header->getBeatFromBPMIndex(2), 0);
    // Building again rebuilds the same segments and events.
    EXPECT_EQ(file.header->getBPM(0, true), 0);
    // Still two events and two segments: the rebuild replaces the lists instead of adding to them.
    // The rebuilding call itself returns 0, not a tempo.
    EXPECT_EQ(file.header->changeEvents.size(), 2u);
    EXPECT_EQ(TimingStruct::AllTimings.size(), 2u);
}

TEST_F(SMRead, WindowsLineEndsKeepACarriageReturnPerRow) {
    SMText text;
    // The tempo list runs on to a second line, so the value has to be read up to its ";" and the
    // carriage returns must not spoil the numbers.
    text.bpms = "0.000=120.000,\r\n4.000=140.000";
    std::vector<std::string> lines = text.lines();
    for (std::string& line : lines) line += "\r";
    const SMFile file(lines);
    ASSERT_TRUE(file.isValid);
    EXPECT_EQ(file.header->getBPM(5), 140);
    // Each row is now five characters long, for example "1000\r", which gives 4 * 5 = 20 notes.
    EXPECT_EQ((*file.measures)[0].notes.size(), 4u * 5);  // one extra carriage-return note per row
    EXPECT_EQ((*file.measures)[0].notes[4].data, "\r");
}

TEST_F(SMRead, MusicMustBeAPlainOggNameBesideTheChart) {
    // The ending is matched with its case, so "song.OGG" fails, and "ogg" without a dot is no
    // ending. Since these charts are built from lines, even a subfolder is refused.
    const std::pair<const char*, bool> cases[] = {
        {"my song.ogg", true}, {"song.mp3", false}, {"song.OGG", false},   {"../song.ogg", false},
        {"sub/song.ogg", false}, {"C:song.ogg", false}, {"..\\song.ogg", false}, {"ogg", false},
    };
    for (const auto& [music, valid] : cases) {
        SMText text;
        text.music = music;
        TraceSink::clear();
        const SMFile file(text.lines());  // lines without a file: nothing to resolve a path against
        EXPECT_EQ(file.isValid, valid) << music;
        // A refused chart leaves the optional empty, which differs from a valid chart with zero
        // measures.
        EXPECT_EQ(file.measures.has_value(), valid) << music;
        if (!valid) {
            EXPECT_TRUE(TraceSink::contains("alert SM File loading (Test Song): The music MUST be an OGG File")) << music;
        }
    }
}

TEST_F(SMRead, MusicMayNameAnOggFileInASiblingFolderInsideTheSongsRoot) {
    const std::string root = dir + "sm/";
    std::filesystem::create_directories(root + "Other Song");
    std::filesystem::create_directories(dir + "elsewhere");
    // A link that lies inside the root but points outside it, so comparing the text of the path
    // alone would accept it.
    std::filesystem::create_symlink(dir + "elsewhere", root + "link");
    // songsRoot is static, so it has to be put back on the last line of this test. A fatal
    // assertion in between would return early and leave later tests with this root.
    const std::string before = SMFile::songsRoot;
    SMFile::songsRoot = root;
    // Names are resolved from "My Song". "../../sm/Other Song/music.ogg" climbs out of the root
    // and comes back in, so it is the final place that counts. Most of the accepted files were
    // never created: a name is judged by where it leads, not by whether a file exists.
    const std::pair<const char*, bool> cases[] = {
        {"song.ogg", true},                 {"../Other Song/music.ogg", true}, {"sub/music.ogg", true},
        {"./music.ogg", true},              {"../Other Song/music.mp3", false}, {"../../escape.ogg", false},
        {"../../sm/Other Song/music.ogg", true}, {"../../elsewhere/x.ogg", false}, {"/etc/x.ogg", false},
        {"../link/x.ogg", false},  // a link out of the root is out of it
        {"linked.ogg", false},     // and so is a bare name that is such a link
    };
    File::saveContent(dir + "elsewhere/x.ogg", "");
    std::filesystem::create_directories(root + "My Song");
    // A plain file name without any folder part, which still has to be followed to its target.
    std::filesystem::create_symlink(dir + "elsewhere/x.ogg", root + "My Song/linked.ogg");
    for (const auto& [music, allowed] : cases) {
        SMText text;
        text.music = music;
        const std::string smPath = root + "My Song/song.sm";
        std::filesystem::create_directories(root + "My Song");
        File::saveContent(smPath, StringTools::join(text.lines(), "\n"));
        // Loaded from disk, because the chart's own path is needed to resolve the music name.
        const auto file = SMFile::loadFile(smPath);
        EXPECT_EQ(file->isValid, allowed) << music;
    }
    SMText text;
    text.music = "../Other Song/my music.ogg";  // only the file name has its spaces made "_"
    File::saveContent(root + "My Song/song.sm", StringTools::join(text.lines(), "\n"));
    EXPECT_EQ(SMFile::loadFile(root + "My Song/song.sm")->header->MUSIC, "../Other Song/my_music.ogg");
    SMFile::songsRoot = before;
}

TEST_F(SMRead, ChartTypeCheck) {
    // The columns are the type line, whether it is valid, and whether it is a double chart. If a
    // line names both types, the chart counts as single.
    const std::tuple<const char*, bool, bool> cases[] = {
        {"     dance-double:", true, true}, {"     dance-single:", true, false}, {"     dance-couple:", false, false},
        {"     dance-double", false, false}, {"dance-double dance-single", true, false},
    };
    for (const auto& [type, valid, isDouble] : cases) {
        SMText text;
        text.type = type;
        TraceSink::clear();
        const SMFile file(text.lines());
        EXPECT_EQ(file.isValid, valid) << type;
        EXPECT_EQ(file.isDouble, isDouble) << type;
        if (!valid) {
            EXPECT_TRUE(TraceSink::contains("neither a Dance Double chart or a Dance Single chart")) << type;
        }
    }
}

TEST_F(SMRead, OnlyTheFirstChartBlockIsRead) {
    SMText text;
    text.measures = {"1000", "", "0001"};  // the middle measure is empty
    // The second chart would add a measure if reading went on after the first ";".
    text.after = "\n//--------------- second -----\n#NOTES:\n     dance-single:\n     :\n     Easy:\n     10:\n"
                 "     0,0,0,0,0:\n1111\n;\n";
    const SMFile file(text.lines());
    ASSERT_EQ(file.measures->size(), 3u);
    EXPECT_EQ((*file.measures)[1]._measure, (std::vector<std::string>{""}));  // a blank line is no row
    EXPECT_EQ((*file.measures)[2]._measure, (std::vector<std::string>{"0001", ""}));
}

TEST_F(SMRead, FilesWithoutAChartAreRejectedPlainly) {
    // Neither case with text contains a chart block. In the second, a type line alone after a
    // comment is not enough.
    const std::pair<const char*, const char*> cases[] = {
        {"#TITLE:x;\n#MUSIC:a.ogg;\n#BPMS:0=120;\n", "the StepMania file"},
        {"#TITLE:x;\n// comment\n\n     dance-single:\n", "the StepMania file"},  // a comment, no chart
        {"", "the StepMania file"},
    };
    for (const auto& [text, name] : cases) {
        TraceSink::clear();
        const SMFile file(StringTools::split(text, "\n"));
        EXPECT_FALSE(file.isValid) << text;
        EXPECT_FALSE(file.measures) << text;
        EXPECT_TRUE(TraceSink::contains(std::string("alert SM File loading: Failure to load file.\nno chart found in ") + name))
            << text;
    }
    File::saveContent(dir + "empty.sm", "#TITLE:x;\n");
    TraceSink::clear();
    // The returned object is ignored, as only the message matters here: a chart loaded from disk
    // is reported by its path, not as "the StepMania file".
    SMFile::loadFile(dir + "empty.sm");
    EXPECT_TRUE(TraceSink::contains("no chart found in " + dir + "empty.sm"));
}

TEST_F(SMRead, HeaderCommentsAreSkippedAndNoHeaderLineIsLost) {
    // Comment lines at the top and between the tags; no blank line before the chart's comment line.
    const SMFile file(StringTools::split("// made with a tool\n// by someone\n#TITLE:x;\n// the music:\n"
                                         "#MUSIC:a.ogg;\n#BPMS:0=120;\n//--- dance-single ---\n#NOTES:\n"
                                         "     dance-single:\n     :\n     Hard:\n     9:\n     0,0,0,0,0:\n1000\n;\n",
                                         "\n"));
    // The comment line above the chart also holds the words "dance-single", and it follows the
    // BPMS line directly. The type must come from the chart block, and BPMS, the last tag, must
    // survive.
    EXPECT_TRUE(file.isValid);
    EXPECT_EQ(file.header->TITLE, "x");
    EXPECT_EQ(file.header->MUSIC, "a.ogg");
    EXPECT_EQ(file.header->getBPM(0), 120);
    ASSERT_TRUE(file.measures);
    EXPECT_EQ(file.measures->size(), 1u);
}

TEST_F(SMRead, CommentsAndBlankLinesInTheNoteDataAreNoRows) {
    SMText text;
    // Covers a comment line, an empty line, a line of spaces and a comment behind a row. If one of
    // them counted as a row, the measure would be divided into more parts and its note times would
    // move.
    text.measures = {"// measure 1\n1000\n\n0100\n0010 // the third row\n   \n0001", "// measure 2 holds 1234\n0000\n0000"};
    const SMFile file(text.lines());
    ASSERT_TRUE(file.measures);
    ASSERT_EQ(file.measures->size(), 2u);
    EXPECT_EQ((*file.measures)[0]._measure, (std::vector<std::string>{"1000", "0100", "0010", "0001", ""}));
    EXPECT_EQ((*file.measures)[1]._measure, (std::vector<std::string>{"0000", "0000", ""}));
    // So the fourth row is at beat 3 (1500 ms at 120 bpm), and no digit of a comment becomes a note.
    const Value song = convert(file);
    // Four rows span four beats, so the last one is at beat 3, or 3 * 500 = 1500 ms.
    EXPECT_EQ(song["notes"][0]["sectionNotes"][3], entry(1500, 3, 0));
    EXPECT_EQ(song["notes"][1]["sectionNotes"], Value::array());

    // With Windows line ends a comment line is still no row.
    std::vector<std::string> lines = text.lines();
    for (std::string& line : lines) line += "\r";
    EXPECT_EQ((*SMFile(lines).measures)[0]._measure.size(), 5u);
}

TEST_F(SMRead, AChartCutOffInItsLastMeasureKeepsWhatItHas) {
    SMText text;
    // The second measure is the one that loses its closing ";" below.
    text.measures = {"1000\n0000\n0000\n0000", "0100\n0010"};
    std::vector<std::string> lines = text.lines();
    while (lines.back() != "0010") lines.pop_back();  // cut after the second row of the last measure
    const SMFile file(lines);
    ASSERT_TRUE(file.measures);
    ASSERT_EQ(file.measures->size(), 2u);
    // The unclosed measure is kept in the same form as a closed one, with the empty string at its
    // end.
    EXPECT_EQ((*file.measures)[1]._measure, (std::vector<std::string>{"0100", "0010", ""}));
    EXPECT_TRUE(TraceSink::contains("the StepMania file ends before its chart is closed"));
    // Cut right after the type line: valid, no measures.
    lines = text.lines();
    lines.resize(10);
    const SMFile truncated(lines);
    EXPECT_TRUE(truncated.isValid);
    EXPECT_TRUE(truncated.measures && truncated.measures->empty());
}

TEST_F(SMRead, LoadFileReadsLinesAndReportsUnreadableFiles) {
    SMText text;
    File::saveContent(dir + "song.sm", StringTools::join(text.lines(), "\n"));
    const auto file = SMFile::loadFile(dir + "song.sm");
    EXPECT_TRUE(file->isValid);
    EXPECT_EQ(file->measures->size(), 1u);
    // A file that cannot be read throws, whereas a readable file without a chart gives an invalid
    // object and an alert.
    EXPECT_THROW(SMFile::loadFile(dir + "missing.sm"), IOError);
}

TEST_F(SMRead, FilesAndChartsBeyondAnySongAreRefused) {
    // A file over the size limit is not read at all.
    File::saveContent(dir + "huge.sm", std::string(SMFile::maxFileBytes + 1, '0'));
    try {
        SMFile::loadFile(dir + "huge.sm");
        // Reached only if loadFile does not throw. A plain EXPECT_THROW could not look at the
        // message.
        ADD_FAILURE() << "a file over the limit was read";
    } catch (const IOError& error) {
        EXPECT_NE(std::string(error.what()).find("is larger than 16 MiB"), std::string::npos) << error.what();
    }
    // A chart of more notes than any song: refused, and nothing of it kept.
    SMText text;
    text.measures = {std::string()};
    // The "<=" adds one row past the limit: with 200000 notes allowed, 50001 rows of four make
    // 200004.
    for (std::size_t row = 0; row <= Song::maxNotes / 4; ++row) text.measures[0] += "1111\n";
    const SMFile file(text.lines());
    EXPECT_FALSE(file.isValid);
    EXPECT_FALSE(file.measures);
    EXPECT_TRUE(TraceSink::contains("holds more than 200000 notes"));
}

TEST_F(SMConvert, RowTimesSectionsAndSongMembers) {
    SMText text;
    // A measure lasts four beats however many rows it has, so at 120 bpm the row distances are 500
    // ms, 250 ms and 2000 / 3 ms.
    text.measures = {"1000\n0100\n0010\n0001", "10000000\n00000000\n00000000\n00000000\n00000000\n00000000\n00000000\n01000000",
                     "100\n010\n001"};
    const Value song = convert(SMFile(text.lines()));
    const Value& notes = song["notes"];
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0]["sectionNotes"], Value::array({entry(0, 0, 0), entry(500, 1, 0), entry(1000, 2, 0), entry(1500, 3, 0)}));
    EXPECT_EQ(notes[1]["sectionNotes"], Value::array({entry(2000, 0, 0), entry(2000 + 7 * 250, 1, 0)}));
    EXPECT_DOUBLE_EQ(Dyn::toFloat(notes[2]["sectionNotes"][1][0]), 4000 + 4000.0 / 6);  // beats 8 + 4/3, no rounding
    for (std::size_t i = 0; i < 3; ++i) {
        // Each section is one measure of 4 * 500 = 2000 ms.
        EXPECT_EQ(notes[i]["startTime"], 2000.0 * i);
        EXPECT_EQ(notes[i]["mustHitSection"], true);
        EXPECT_EQ(notes[i]["lengthInSteps"], 16);
        EXPECT_EQ(notes[i]["bpm"], 120);
    }
    EXPECT_EQ(notes[1]["endTime"], 4000);
    // JSON has no infinity, so the open end of the last section is written as null.
    EXPECT_TRUE(notes[2]["endTime"].is_null());  // infinite
    EXPECT_EQ(song["song"], "Test Song");
    EXPECT_EQ(song["bpm"], 120);
    EXPECT_EQ(song["player2"], "gf");
    EXPECT_EQ(song["validScore"], false);
    EXPECT_FALSE(song.contains("chartVersion"));
    EXPECT_EQ(song["eventObjects"][0]["name"], "0SM");
    // The text on disk is the returned text, and it loads as a chart.
    EXPECT_EQ(Song::loadFromJsonRAW(File::getContent(dir + "converted.json"))["notes"].size(), 3u);
}

TEST_F(SMConvert, OffsetAndTempoChangesMoveTimes) {
    SMText text;
    // The sign is reversed, so -0.1 s moves the first note to +100 ms.
    text.offset = "-0.1";
    text.measures = {"1000\n0000\n0000\n0000"};
    EXPECT_EQ(convert(SMFile(text.lines()))["notes"][0]["sectionNotes"][0][0], 100);

    text.offset = "0";
    text.bpms = "0.000=120.000,4.000=60.000";
    text.measures = {"0000", "0000\n1000\n0000\n0000"};  // beat 5
    const Value song = convert(SMFile(text.lines()));
    // Four beats at 120 bpm take 2000 ms, and the fifth takes 1000 ms at 60 bpm.
    EXPECT_EQ(song["notes"][1]["sectionNotes"][0][0], 3000);
    // The section keeps the opening tempo although it starts at the change. The change itself is
    // carried by the second event.
    EXPECT_EQ(song["notes"][1]["bpm"], 120);
    EXPECT_EQ(song["eventObjects"].size(), 2u);
}

TEST_F(SMConvert, AMissingOrUnusableOffsetIsZero) {
    // An empty value, a word and a number too large for a double. Each must count as 0, so the row
    // at beat 1 stays at 500 ms instead of becoming infinite or not a number.
    for (const char* offset : {"", "abc", "1e999"}) {
        SMText text;
        text.offset = offset;
        text.measures = {"0000\n1000\n0000\n0000"};
        EXPECT_EQ(convert(SMFile(text.lines()))["notes"][0]["sectionNotes"][0][0], 500) << offset;
    }
    SMText text;  // no OFFSET tag at all
    std::vector<std::string> lines = text.lines();
    lines.erase(lines.begin() + 3);
    ASSERT_TRUE(StringTools::startsWith(lines[3], "#BPMS"));
    EXPECT_EQ(convert(SMFile(lines))["notes"][0]["sectionNotes"][0][0], 0);
}

TEST_F(SMConvert, StopsDelayTheNotesAfterThem) {
    // 120 bpm: a beat is 500 ms. Stops of 0.25 s at beat 1 and 1 s at beat 2.5 (listed out of order).
    SMText text;
    text.measures = {"10000000\n01000000\n00100000\n00010000\n10000000\n01000000\n00100000\n00010000",
                     "1000"};
    std::vector<std::string> lines = text.lines();
    // Goes in right after the BPMS line, as one element with a line break inside it. The list is
    // out of beat order on purpose.
    lines.insert(lines.begin() + 5, "#STOPS:2.500=1.000,\r\n1.000=0.250;");
    const SMFile file(lines);
    const Value song = convert(file);
    const Value& notes = song["notes"][0]["sectionNotes"];
    // Rows at beats 0, 0.5 ... 3.5; the stop at a row's own beat does not delay it.
    const double expected[] = {0, 250, 500, 750 + 250, 1000 + 250, 1250 + 250, 1500 + 1250, 1750 + 1250};
    // Delays add up: the row at beat 1.5 has passed one stop and moves from 750 to 1000, and the
    // row at beat 3 has passed both and moves from 1500 to 2750.
    ASSERT_EQ(notes.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(notes[i][0], expected[i]) << "row " << i;  // beat 1 and 2.5 themselves stay
    EXPECT_EQ(song["notes"][1]["sectionNotes"][0][0], 2000 + 1250);
    // The start of the section moves with its notes, or the first note would lie outside its own
    // section.
    EXPECT_EQ(song["notes"][1]["startTime"], 2000 + 1250);
    EXPECT_TRUE(TraceSink::contains("2 stops applied"));
    // Stops are added when note times are worked out and do not become tempo segments.
    ASSERT_EQ(TimingStruct::AllTimings.size(), 1u) << "the tempo map is the BPMS list alone";
}

TEST_F(SMConvert, TempoEntriesOutOfBeatOrderAreSorted) {
    SMText text;
    // Without sorting, beat 0 would meet the 60 bpm entry first, and both the song's tempo and its
    // note times would be wrong.
    text.bpms = "4.000=60.000,0.000=120.000";
    text.measures = {"1000", "1000\n0000\n0000\n0000"};
    const SMFile file(text.lines());
    EXPECT_EQ(file.header->getBPM(0), 120);
    EXPECT_EQ(file.header->getBeatFromBPMIndex(1), 4);
    ASSERT_EQ(file.header->changeEvents.size(), 2u);
    EXPECT_EQ(file.header->changeEvents[0].name, "0SM");
    const Value song = convert(file);
    EXPECT_EQ(song["bpm"], 120);
    EXPECT_EQ(song["notes"][1]["sectionNotes"][0][0], 2000);  // beat 4 at 120 bpm from 0 s
}

TEST_F(SMConvert, AFileInTheShapeEditorsWrite) {
    // Byte order mark, Windows line ends, a comment above the tags, a Latin-1 title, a tempo list out of
    // order over two lines, a stop, comments and a blank line in the notes, and a second chart.
    const auto file = SMFile::loadFile(TestPaths::fixture("sm/real-world.sm"));
    ASSERT_TRUE(file->isValid);
    // The header keeps the title's bytes as they were read. Only the conversion replaces the one
    // that is not UTF-8, because JSON text needs valid characters.
    EXPECT_EQ(file->header->TITLE, "Caf\xe9 Night");
    EXPECT_EQ(file->header->MUSIC, "caf\xe9_night.ogg");
    const Value song = convert(*file);
    EXPECT_EQ(song["song"], "Caf\uFFFD Night");
    EXPECT_EQ(song["bpm"], 120);
    ASSERT_EQ(song["notes"].size(), 2u);
    // Offset -0.1 s: +100 ms; the 0.5 s stop at beat 1 delays beats after it; 60 bpm from beat 4.
    EXPECT_EQ(song["notes"][0]["sectionNotes"],
              Value::array({entry(100, 0, 0), entry(600, 1, 0), entry(1600, 2, 0), entry(2100, 3, 0)}));
    // Beat 4 is at 100 + 2000 + 500 = 2600 ms. From there a beat lasts 1000 ms, so the hold of
    // 2000 ms covers two beats.
    EXPECT_EQ(song["notes"][1]["sectionNotes"], Value::array({entry(2600, 0, 2000)}));
    EXPECT_EQ(song["eventObjects"].size(), 2u);
}

TEST_F(SMConvert, AMeasureEndsAtItsCommaEvenOnItsLastRowsLine) {
    // "0001," and "0001;" end their measures and are rows of them: 12 notes, 500 ms apart at 120 bpm.
    const auto file = SMFile::loadFile(TestPaths::fixture("sm/comma-on-row.sm"));
    ASSERT_TRUE(file->isValid);
    // A missed comma would merge two measures and squeeze their rows into four beats.
    ASSERT_EQ(file->measures->size(), 3u);
    const Value song = convert(*file);
    for (int m = 0; m < 3; ++m) {
        Value expected = Value::array();
        // Row r of measure m has its note in lane r, at 2000 * m + 500 * r.
        for (int r = 0; r < 4; ++r) expected.push_back(entry(2000.0 * m + 500 * r, r, 0));
        EXPECT_EQ(song["notes"][m]["sectionNotes"], expected) << "measure " << m;
    }
    // Marks inside a line: the text after a comma opens the next measure.
    SMText text;
    // The middle line holds the end of one measure and the start of the next. Both halves must be
    // kept as rows.
    text.measures = {"1000\n0100,0010\n0001"};
    const SMFile split(text.lines());
    ASSERT_EQ(split.measures->size(), 2u);
    EXPECT_EQ((*split.measures)[0]._measure, (std::vector<std::string>{"1000", "0100", ""}));
    EXPECT_EQ((*split.measures)[1]._measure, (std::vector<std::string>{"0010", "0001", ""}));
}

TEST_F(SMConvert, BeatsBeforeTheFirstTempoAreTimedWithIt) {
    SMText text;
    text.bpms = "4.000=120.000";  // the only segment starts at beat 4
    text.measures = {"1000\n0000\n0000\n0000", "0100"};
    const Value song = convert(SMFile(text.lines()));
    // Beat 0 lies four beats before the segment's start: (0 - 4) * 500 = -2000 ms. Negative times
    // are kept, not cut to 0.
    EXPECT_EQ(song["notes"][0]["sectionNotes"][0][0], -2000);  // extrapolated back from beat 4 at 0 ms
    EXPECT_EQ(song["notes"][1]["sectionNotes"][0][0], 0);
    text.bpms = "";  // no usable tempo at all: times are not numbers, written as null
    EXPECT_TRUE(convert(SMFile(text.lines()))["notes"][0]["sectionNotes"][0][0].is_null());
}

TEST_F(SMConvert, HoldsAndRolls) {
    SMText text;
    // measure 0: hold head lane 1, roll head lane 2, a tail in lane 0 with no head, two heads in lane 3
    text.measures = {"0220\n3002\n0002\n0000", "0333\n2000\n0000\n0000"};
    const Value song = convert(SMFile(text.lines()));
    // A hold is written when its tail is read, in the tail's section. All tails with a head come
    // in the second measure, so this section stays empty.
    EXPECT_EQ(song["notes"][0]["sectionNotes"], Value::array());  // the headless tail is ignored
    // Lanes 1 and 2 run from 0 to 2000. Lane 3 has heads at 500 and 1000; the later one replaces
    // the earlier, so its hold runs from 1000 to 2000 and lasts 1000.
    EXPECT_EQ(song["notes"][1]["sectionNotes"],
              Value::array({entry(0, 1, 2000), entry(0, 2, 2000), entry(1000, 3, 1000)}));  // lane 0's head never ends
}

TEST_F(SMConvert, IgnoredCharactersDoubleChartsAndInvalidFiles) {
    SMText text;
    // None of these characters makes a note, and the carriage return at the end must not become
    // one either.
    text.measures = {"M05a\r"};
    EXPECT_EQ(convert(SMFile(text.lines()))["notes"][0]["sectionNotes"], Value::array());

    text.type = "     dance-double:";
    text.measures = {"00000001"};
    const Value doubleChart = convert(SMFile(text.lines()));
    // A double chart is the case that turns mustHitSection off; its eight columns keep their
    // numbers, so the last is lane 7.
    EXPECT_EQ(doubleChart["notes"][0]["mustHitSection"], false);
    EXPECT_EQ(doubleChart["notes"][0]["sectionNotes"][0][1], 7);

    text.music = "song.mp3";
    // The text still says double, but the music name makes the file invalid. The conversion then
    // gives a complete song object with empty lists instead of failing.
    const Value invalid = convert(SMFile(text.lines()));
    EXPECT_EQ(invalid["notes"], Value::array());
    EXPECT_EQ(invalid["eventObjects"], Value::array());
    EXPECT_EQ(invalid["stage"], "stage");
}

TEST_F(SMConvert, TitlesThatAreNotUtf8StillGiveALoadableChart) {
    SMText text;
    // Two separate bytes that are not valid UTF-8. Each becomes one replacement character and the
    // space between them stays, so the result can be parsed again.
    text.title = "Caf\xe9 \xff";
    const SMFile file(text.lines());
    EXPECT_EQ(Song::loadFromJsonRAW(file.convertToQVT(dir + "converted.json").text)["song"], "Caf\uFFFD \uFFFD");
}

TEST_F(SMConvert, TheConversionSaysWhetherTheFileWasWritten) {
    SMText text;
    const SMFile file(text.lines());
    // The parent folders do not exist, so the write fails. This is told through "written" and a
    // trace, not by an exception, and the text remains usable.
    const SMFile::Conversion failed = file.convertToQVT(dir + "no/such/folder/converted.json");
    EXPECT_FALSE(failed.written);
    EXPECT_TRUE(TraceSink::contains("could not write " + dir + "no/such/folder/converted.json"));
    EXPECT_EQ(Json::parse(failed.text)["song"]["notes"].size(), 1u);  // the text is still whole

    const SMFile::Conversion written = file.convertToQVT(dir + "converted.json");
    EXPECT_TRUE(written.written);
    EXPECT_EQ(File::getContent(dir + "converted.json"), written.text);
}

TEST_F(SMRead, TheFourClassesAreKnownToScriptsByTheirNames) {
    // Scripts find the class by its package-style name, and the rest of this test goes through
    // reflection only, as a script would.
    const ClassInfo* fileClass = Type::resolveClass("smTools.SMFile");
    ASSERT_NE(fileClass, nullptr);
    for (const char* name : {"smTools.SMHeader", "smTools.SMMeasure", "smTools.SMNote"})
        EXPECT_NE(Type::resolveClass(name), nullptr) << name;

    SMText text;
    text.measures = {"1000\n0000", "0001"};
    // The constructor gets its one argument, the list of lines, as a single dynamic value.
    const auto file = Type::createInstance(*fileClass, {Dynamic(Value(text.lines()))});
    ASSERT_TRUE(file);
    EXPECT_EQ(Type::getClassName(*file), "smTools.SMFile");
    EXPECT_TRUE(Reflect::getProperty(file, "isValid").toBool());
    EXPECT_FALSE(Reflect::hasField(file, "ID")) << "a plain class: no engine fields";

    const auto header = Reflect::getProperty(file, "header").object();
    ASSERT_TRUE(header);
    EXPECT_EQ(Type::getClassName(*header), "smTools.SMHeader");
    EXPECT_EQ(Reflect::getProperty(header, "TITLE").toString(), "Test Song");
    // Methods are looked up by name first and then called on the object. The second parameter is
    // left out, so its default has to apply in a call from a script too.
    EXPECT_EQ(Reflect::callMethod(header, Reflect::method(header, "getBPM"), {Dynamic(0.0)}).toFloat(), 120);

    const Dynamic measures = Reflect::getProperty(file, "measures");
    ASSERT_EQ(measures.list().size(), 2u);
    const auto second = measures.list()[1].object();
    EXPECT_EQ(Type::getClassName(*second), "smTools.SMMeasure");
    EXPECT_EQ(Reflect::getProperty(second, "_measure").value(), Value::array({"0001", ""}));
    // The first row is "0001", so index 3 is its last character, in lane 3.
    const auto note = Reflect::getProperty(second, "notes").list()[3].object();
    EXPECT_EQ(Type::getClassName(*note), "smTools.SMNote");
    EXPECT_EQ(Reflect::getProperty(note, "data").toString(), "1");
    EXPECT_EQ(Reflect::getProperty(note, "lane").toInt(), 3);

    // A script receives the JSON text itself, while C++ callers get a Conversion with "text" and
    // "written".
    const std::string json =
        Reflect::callMethod(file, Reflect::method(file, "convertToQVT"), {Dynamic(dir + "converted.json")}).toString();
    EXPECT_EQ(Json::parse(json)["song"]["notes"].size(), 2u);
}
