// Reading a .sm file (header, first chart block) and converting it to the game's chart JSON.
#include "rhythm/smTools/SMFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "core/Trace.h"
#include "json/Json.h"
#include "reflect/Boxed.h"
#include "reflect/ClassRegistry.h"
#include "rhythm/Section.h"
#include "rhythm/Song.h"
#include "rhythm/TimingStruct.h"
#include "shell/AlertBox.h"
#include "sys/File.h"
#include "sys/FileSystem.h"
#include "sys/IOError.h"
#include "sys/StringTools.h"

namespace {
const std::string kLoadingTitle = "SM File loading";

bool contains(const std::string& text, const char* fragment) { return text.find(fragment) != std::string::npos; }

// Editors on some systems open a UTF-8 file with the byte order mark EF BB BF.
std::string withoutByteOrderMark(const std::string& line) {
    return StringTools::startsWith(line, "\xEF\xBB\xBF") ? line.substr(3) : line;
}

bool isCommentLine(const std::string& line) { return StringTools::startsWith(StringTools::ltrim(line), "//"); }

// A note data line without its comment ("//" to the end) and the blanks before the comment.
std::string withoutComment(const std::string& line) {
    const auto comment = line.find("//");
    if (comment == std::string::npos) return line;
    std::size_t end = comment;
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    return line.substr(0, end);
}

// A name beside the chart that is a link to a file elsewhere (a linked folder is refused the same way).
bool leadsOutOfItsFolder(const std::filesystem::path& file) {
    std::error_code error;
    const auto folder = std::filesystem::weakly_canonical(file.parent_path(), error);
    if (error) return true;
    const auto resolved = std::filesystem::weakly_canonical(file, error);
    return error || resolved.parent_path() != folder;
}

bool isNoteHead(char step) { return step == '1' || step == '2' || step == '4'; }

std::string lineAt(const std::vector<std::string>& lines, std::size_t index) {
    return index < lines.size() ? lines[index] : std::string();
}

// Song time in ms of a beat, from the timing segment holding it, plus the stops before it. A beat before
// every segment is timed with the first one (extrapolated backwards); without segments it has no time (NaN).
double timeOfBeat(double beat, const SMHeader& header) {
    auto segment = TimingStruct::getTimingAtBeat(beat);
    if (!segment && !TimingStruct::AllTimings.empty()) segment = TimingStruct::AllTimings.front();
    if (!segment) return std::numeric_limits<double>::quiet_NaN();
    return ((beat - segment->startBeat) / (segment->bpm / 60) + segment->startTime + header.stopSecondsBefore(beat)) *
           1000;
}

Value noteEntry(double strumTimeMs, int lane, double sustainMs) { return Value::array({strumTimeMs, lane, sustainMs}); }
}  // namespace

std::string SMFile::songsRoot = "assets/sm/";

SMFile::SMFile(std::vector<std::string> data, std::string path)
    : _fileData(std::move(data)), filePath(std::move(path)) {
    try {
        read();
    } catch (const std::exception& error) {
        isValid = false;
        measures.reset();  // a refused chart keeps none of what was read before the refusal
        AlertBox::show("Failure to load file.\n" + std::string(error.what()), kLoadingTitle);
    }
}

std::shared_ptr<SMFile> SMFile::loadFile(const std::string& path) {
    if (FileSystem::fileSize(path) > static_cast<long long>(maxFileBytes))
        throw IOError(path + " is larger than " + std::to_string(maxFileBytes >> 20) + " MiB; no StepMania song is");
    return std::make_shared<SMFile>(StringTools::split(File::getContent(path), "\n"), path);
}

bool SMFile::isAllowedMusic(const std::string& music, const std::string& smPath) {
    namespace fs = std::filesystem;
    if (music.size() <= 4 || music.compare(music.size() - 4, 4, ".ogg") != 0) return false;
    for (char c : music)
        if (c == '\\' || c == ':' || c == '\0') return false;
    const bool bare = music.find('/') == std::string::npos;
    // Without a file there is nothing to resolve against: only a bare name (beside the chart) is allowed.
    if (smPath.empty()) return bare;
    if (bare) return !leadsOutOfItsFolder(fs::path(smPath).parent_path() / music);
    if (music.front() == '/') return false;
    fs::path root = fs::path(songsRoot).lexically_normal();
    if (root.filename().empty()) root = root.parent_path();
    std::error_code error;
    root = fs::weakly_canonical(root, error);
    if (error) return false;
    const fs::path file = fs::weakly_canonical(fs::path(smPath).parent_path() / music, error);
    if (error) return false;
    // Inside: the root's components are a proper prefix of the file's (links resolved, "..": gone).
    const auto [rootEnd, fileRest] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end() && fileRest != file.end();
}

void SMFile::read() {
    // The chart block opens at the first "#NOTES" line; the header is every line before it except comments.
    std::size_t notesLine = 0;
    while (notesLine < _fileData.size() && !StringTools::startsWith(StringTools::ltrim(_fileData[notesLine]), "#NOTES"))
        ++notesLine;
    if (notesLine >= _fileData.size()) {
        isValid = false;
        throw std::runtime_error("no chart found in " + displayName());
    }
    std::string headerText;
    for (std::size_t i = 0; i < notesLine; ++i) {
        const std::string& line = i == 0 ? withoutByteOrderMark(_fileData[0]) : _fileData[i];
        if (!isCommentLine(line)) headerText += line;
    }
    header = std::make_shared<SMHeader>(StringTools::split(headerText, ";"));

    if (!checkMusic()) return;
    const std::string typeLine = lineAt(_fileData, notesLine + 1);
    if (!contains(typeLine, "dance-double:") && !contains(typeLine, "dance-single")) {
        AlertBox::show("The file you are loading is neither a Dance Double chart or a Dance Single chart",
                       kLoadingTitle + " (" + header->TITLE + ")");
        isValid = false;
        return;
    }
    if (contains(typeLine, "dance-double:")) {
        isDouble = true;
        trace("this is dance double");
    }
    trace(lineAt(_fileData, notesLine + 5));  // the groove radar values
    readMeasures(notesLine + 6);
    trace(std::to_string(measures->size()) + " Measures");
}

bool SMFile::checkMusic() {
    const std::string title = kLoadingTitle + " (" + header->TITLE + ")";
    if (!contains(header->MUSIC, "ogg")) {
        AlertBox::show("The music MUST be an OGG File.", title);
        isValid = false;
    } else if (!isAllowedMusic(header->MUSIC, filePath)) {
        AlertBox::show("The music MUST be an OGG File in the StepMania songs folder (beside the .sm file, or in a "
                       "folder next to it named by a relative path).",
                       title);
        isValid = false;
    }
    return isValid;
}

void SMFile::readMeasures(std::size_t firstRow) {
    // A measure ends at its ",", wherever on a line it stands ("0001," ends with the row 0001); the chart
    // block (the only one used) ends at ";". Comments ("//" to the end of the line) and blank text are no rows.
    measures.emplace();
    std::string measureText;
    std::size_t heads = 0;  // taps, holds and rolls so far
    for (std::size_t i = firstRow; i < _fileData.size(); ++i) {
        const std::string line = withoutComment(_fileData[i]);
        std::size_t from = 0;
        while (true) {
            const std::size_t mark = line.find_first_of(",;", from);
            const std::string row = line.substr(from, mark == std::string::npos ? std::string::npos : mark - from);
            if (!StringTools::trim(row).empty()) measureText += row + "\n";
            heads += static_cast<std::size_t>(std::count_if(row.begin(), row.end(), isNoteHead));
            if (heads > Song::maxNotes)
                throw std::runtime_error(displayName() + " holds more than " + std::to_string(Song::maxNotes) +
                                         " notes; no song has that many");
            if (mark == std::string::npos) break;
            measures->emplace_back(StringTools::split(measureText, "\n"));
            measureText.clear();
            if (line[mark] == ';') return;
            from = mark + 1;
        }
    }
    if (!measureText.empty()) measures->emplace_back(StringTools::split(measureText, "\n"));
    trace(displayName() + " ends before its chart is closed with \";\"; the notes up to the end are kept");
}

SMFile::Conversion SMFile::convertToQVT(const std::string& outputPath) const {
    const double startBpm = header ? header->getBPM(0) : 0;
    Value song = Value::object();
    song["song"] = header ? header->TITLE : std::string();  // the JSON writer replaces bytes that are not UTF-8
    song["notes"] = Value::array();
    song["bpm"] = startBpm;
    song["needsVoices"] = true;
    song["speed"] = 1;
    song["player1"] = "bf";
    song["player2"] = "gf";
    song["gfVersion"] = "gf";
    song["noteStyle"] = "normal";
    song["stage"] = "stage";
    song["validScore"] = false;
    song["eventObjects"] = Value::array();

    if (isValid && measures) {
        trace("Converting measures");
        if (header->stopCount() > 0)
            trace(std::to_string(header->stopCount()) + " stops applied: the notes after each are later by its length");
        std::vector<std::optional<double>> pendingHeads(isDouble ? 8 : 4);  // ms of each lane's open hold
        for (std::size_t m = 0; m < measures->size(); ++m) {
            const std::vector<std::string>& rows = (*measures)[m]._measure;
            const std::size_t rowCount = rows.empty() ? 0 : rows.size() - 1;
            Value section = Section::make(startBpm);  // its times are set once every section exists
            section["mustHitSection"] = !isDouble;
            Value& sectionNotes = section["sectionNotes"];
            for (std::size_t r = 0; r < rowCount; ++r) {
                // A measure is 192 units, a beat 48.
                const double position = r * (192.0 / rowCount) + m * 192.0;
                const double time = timeOfBeat(position / 48, *header);
                const std::string& row = rows[r];
                for (std::size_t c = 0; c < row.size(); ++c) {
                    const char step = row[c];
                    if (step == '1') {
                        sectionNotes.push_back(noteEntry(time, static_cast<int>(c), 0));
                    } else if (step == '2' || step == '4') {
                        if (c >= pendingHeads.size()) pendingHeads.resize(c + 1);
                        pendingHeads[c] = time;
                    } else if (step == '3' && c < pendingHeads.size() && pendingHeads[c]) {  // a tail without a head is ignored
                        sectionNotes.push_back(noteEntry(*pendingHeads[c], static_cast<int>(c), time - *pendingHeads[c]));
                        pendingHeads[c].reset();
                    }
                }
            }
            song["notes"].push_back(std::move(section));
        }
        Value& sections = song["notes"];
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const double start = timeOfBeat(4.0 * i, *header);
            sections[i]["startTime"] = start;
            if (i > 0) sections[i - 1]["endTime"] = start;
            sections[i]["endTime"] = std::numeric_limits<double>::infinity();
        }
        for (const Event& event : header->changeEvents) song["eventObjects"].push_back(event.toValue());
    }

    Value wrapper = Value::object();
    wrapper["song"] = std::move(song);
    Conversion result{Json::stringify(wrapper, " "), true};
    try {
        File::saveContent(outputPath, result.text);
    } catch (const std::exception& error) {
        trace("could not write " + outputPath + ": " + error.what());
        result.written = false;
    }
    return result;
}

void SMFile::registerReflection() {
    static const bool registered = [] {
        SMHeader::registerReflection();
        SMMeasure::registerReflection();
        using Box = Boxed<SMFile>;
        ClassRegistry::define<Box>("smTools.SMFile", "")
            .field("_fileData", [](Box& b) { return b.object->_fileData; })
            .field("isDouble", [](Box& b) { return b.object->isDouble; })
            .field("isValid", [](Box& b) { return b.object->isValid; })
            .field("header", [](Box& b) { return boxed(b.object->header); })
            .field("measures",
                   [](Box& b) {
                       if (!b.object->measures) return Dynamic();
                       std::vector<Dynamic> measures;  // each measure shares the file's life
                       for (SMMeasure& measure : *b.object->measures)
                           measures.push_back(boxed(std::shared_ptr<SMMeasure>(b.object, &measure)));
                       return Dynamic(std::move(measures));
                   })
            .method("convertToQVT",
                    [](Box& b, const std::vector<Dynamic>& a) {
                        return b.object->convertToQVT(a.empty() ? std::string() : a[0].toString()).text;
                    })
            .factory([](const std::vector<Dynamic>& a) {
                return std::make_shared<Box>(std::make_shared<SMFile>(ReflectConvert::from<std::vector<std::string>>(a[0])));
            }, 1);
        return true;
    }();
    (void)registered;
}

namespace {
const bool fileReflected = (SMFile::registerReflection(), true);
}  // namespace
