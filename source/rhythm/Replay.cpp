// Replay files: the record written at the end of a song, the file name rule and reading back.
#include "rhythm/Replay.h"

#include <cmath>
#include <cstdio>

#include "core/Trace.h"
#include "json/Json.h"
#include "play/ChartNotes.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "rhythm/Record.h"
#include "rhythm/Song.h"
#include "settings/VeskEngineData.h"
#include "shell/AlertBox.h"
#include "sys/Date.h"
#include "sys/DateTools.h"
#include "sys/File.h"
#include "sys/FileSystem.h"
#include "sys/Path.h"
#include "sys/Sys.h"

// Builds, names, writes and reads back the record of a play, and finds recorded notes for
// playback. SaveReplay gathers the record with recordFor, picks a name with freeFileName, writes
// the text and loads it again through readFile, which LoadReplay and LoadSummary also go through.
// A new object touches no file and starts with the default record; readFile replaces it only after
// the whole read has succeeded, so the members can be looked up even when the file is bad.
Replay::Replay(std::string path_) : path(std::move(path_)), replay(ReplayRecord::fresh()) {}

// The static null gives the reference something to point to when there is no replay. With one, the
// reference leads into that object, so it must not outlive the replay.
const Value& Replay::recordOf(const std::shared_ptr<Replay>& replay) {
    static const Value none;
    return replay ? replay->replay : none;
}

std::optional<Replay::StepManiaChart> Replay::readStepManiaChart(const std::string& chartPath) {
    const std::string prefix = "assets/sm/", suffix = "/converted.json";
    // The length test comes first so that the subtraction in substr cannot wrap around and the
    // middle part has at least one character. For "assets/sm/abc/converted.json" (28 characters,
    // 10 + 15 of them fixed) the part checked is "abc".
    const bool shaped = chartPath.size() > prefix.size() + suffix.size() && chartPath.starts_with(prefix) &&
                        chartPath.ends_with(suffix) &&
                        Path::isSingleComponent(chartPath.substr(prefix.size(), chartPath.size() - prefix.size() - suffix.size()));
    if (!shaped) {
        AlertBox::show("This replay's chart is not a converted chart in a folder of assets/sm/: " + chartPath,
                       stepManiaAlertTitle);
        return std::nullopt;
    }
    StepManiaChart chart{Value(), Path::directory(chartPath)};
    // Checked before reading so that a missing folder gets its own message instead of a general
    // read error.
    if (!FileSystem::isDirectory(chart.folder)) {
        AlertBox::show("The SM file in this replay does not exist!", stepManiaAlertTitle);
        return std::nullopt;
    }
    // SongError derives from std::exception, so a file that is read but holds no usable chart also
    // ends in the alert below.
    try {
        chart.song = Song::loadFromJsonRAW(File::getContent(chartPath), chartPath);
    } catch (const std::exception& error) {
        AlertBox::show("Could not read the chart " + chartPath + ":\n" + error.what(), stepManiaAlertTitle);
        return std::nullopt;
    }
    return chart;
}

std::string Replay::folder() { return "assets/replays/"; }

std::string Replay::safeFileName(const std::string& songName) {
    constexpr std::string_view kForbidden = "<>:\"/\\|?*";  // separators and what Windows refuses
    std::string safe;
    for (char c : songName) {
        // Without the cast, bytes from 0x80 up are negative where char is signed, would count as
        // below 32 and turn every non-ASCII letter into underscores.
        const bool forbidden = static_cast<unsigned char>(c) < 32 || kForbidden.find(c) != std::string_view::npos;
        safe += forbidden ? '_' : c;
    }
    // The search restarts after each replacement until no pair is left: "a...b" becomes "a_.b".
    // Each pass shortens the text by one character, so the loop ends.
    for (std::size_t dots = safe.find(".."); dots != std::string::npos; dots = safe.find(".."))
        safe.replace(dots, 2, "_");
    // File names end at 255 bytes on common file systems: a long title is cut (at a character start).
    constexpr std::size_t kMaxBytes = 160;
    if (safe.size() > kMaxBytes) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character. If byte 160 continues a character
        // begun at byte 159, the cut moves back to 159 and the whole character is dropped rather
        // than half of it kept.
        std::size_t cut = kMaxBytes;
        while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80) --cut;
        safe.resize(cut);
    }
    return safe;
}

Value Replay::recordFor(const std::vector<ReplayNote>& notes, const std::vector<std::string>& judgements,
                        const Analysis& analysis) const {
    const double savedSpeed = VeskEngineData::get<double>("scrollSpeed");
    // A saved speed of 1 or less means the chart's own speed was in use: 2.3 is recorded as 2.3,
    // while 1 records the chart's "speed".
    const bool speedSet = savedSpeed > 1;
    Value songNotes = Value::array();
    for (const ReplayNote& note : notes) songNotes.push_back(note.toValue());
    Value record = Value::object();
    record["timestamp"] = DateTools::format(Date::now(), "%Y-%m-%d %H:%M:%S");
    record["noteSpeed"] = speedSet ? savedSpeed : Record::getFloat(PlayState::SONG, "speed");
    record["replayGameVer"] = version;
    record["songNotes"] = std::move(songNotes);
    record["sf"] = Conductor::safeFrames;
    record["sm"] = PlayState::isSM;
    record["ana"] = analysis.toValue();
    record["isDownscroll"] = VeskEngineData::get<bool>("downscroll");
    // readStepManiaChart accepts only paths with this ending, so the two must be changed together.
    record["chartPath"] = PlayState::isSM ? PlayState::pathToSm + "/converted.json" : std::string();
    record["songDiff"] = PlayState::storyDifficulty;
    record["songName"] = Record::get(PlayState::SONG, "song");
    record["songJudgements"] = judgements;
    record["noteOffset"] = ChartNotes::offsetMs();  // playback finds the notes by chart time
    return record;
}

// The file name for a play saved at `timeMs`; a later millisecond when a file that is not a replay
// already holds the name (an earlier replay of the same millisecond is replaced). nullopt when no
// free name is found.
std::optional<std::string> Replay::freeFileName(const std::string& song, double timeMs) {
    for (int attempt = 0; attempt < 1000; ++attempt, timeMs += 1) {
        char stamp[32];
        // "%.0f" rounds to the nearest whole number, so the fraction is dropped first: 1500.7
        // gives "1500", and the next attempt "1501".
        std::snprintf(stamp, sizeof stamp, "%.0f", std::floor(timeMs));
        const std::string name = "replay-" + safeFileName(song) + "-time" + stamp + ".veskReplay";
        const std::string full = folder() + name;
        if (!FileSystem::exists(full)) return name;
        // A file that cannot be parsed counts as not being a replay: the error is swallowed, the
        // file is left alone and the next millisecond is tried.
        try {
            if (ReplayRecord::looksLikeReplay(Json::parse(File::getContent(full)))) return name;
        } catch (const std::exception&) {
        }
        trace("not replacing " + full + ": it is not a replay");
    }
    return std::nullopt;
}

void Replay::SaveReplay(const std::vector<ReplayNote>& notes, const std::vector<std::string>& judgements,
                        const Analysis& analysis) {
    const Value record = recordFor(notes, judgements, analysis);
    const std::string text = Json::stringify(record, std::string(), Json::NumberForm::Exact);
    const auto name = freeFileName(Dyn::toString(record["songName"]), Date::nowMs());
    try {
        if (!FileSystem::createDirectory(folder())) throw std::runtime_error("cannot create " + folder());
        // The missing name is raised only here, inside the try, so that it is handled like a
        // failed write and the record is still kept.
        if (!name) throw std::runtime_error("no free file name in " + folder());
        File::saveContent(folder() + *name, text);
    } catch (const std::exception& error) {
        trace("could not save the replay " + name.value_or("") + ": " + error.what());
        // path keeps its former value on this way out, since no file was written under the new
        // name.
        replay = record;
        return;
    }
    // Must be set before LoadFromJSON, which finds the file through path.
    path = *name;
    LoadFromJSON();
    // Has to follow the load, which replaces the whole record and would discard a value set
    // earlier.
    replay["ana"] = analysis.toValue();
}

void Replay::LoadFromJSON() {
    trace("loading " + Sys::getCwd() + folder() + path + " replay...");
    // A null field list asks readFile to parse every member.
    readFile(nullptr);
}

void Replay::readFile(const std::vector<std::string_view>* fields) {
    try {
        // An empty result becomes an error at once, before the size is asked for or the file is
        // opened.
        const auto file = Path::within(folder(), path);
        if (!file) throw std::runtime_error("not a file name inside " + folder() + ": " + path);
        // The size is tested before the content is fetched, so an oversized file is never held in
        // memory. A file of exactly 16 MiB (16777216 bytes) is still read.
        if (FileSystem::fileSize(*file) > maxFileBytes)
            throw std::runtime_error(path + " is larger than " + std::to_string(maxFileBytes >> 20) + " MiB and is not read");
        const std::string text = File::getContent(*file);
        Value record = fields ? Json::parseMembers(text, *fields) : Json::parse(text);
        if (!record.is_object()) throw std::runtime_error("the file holds no replay record");
        replay = std::move(record);
        readError.clear();
    } catch (const std::exception& error) {
        readError = error.what();
        trace("failed!\n" + readError);
    }
}

// The result is never null. After a failed read it holds the default record, so callers must look
// at readError to tell a failure from a loaded replay.
std::shared_ptr<Replay> Replay::LoadReplay(const std::string& path) {
    auto rep = std::make_shared<Replay>(path);
    rep->LoadFromJSON();
    trace("basic replay data:\nSong Name: " + Dyn::toString(Record::get(rep->replay, "songName")) +
          "\nSong Diff: " + Dyn::toString(Record::get(rep->replay, "songDiff")));
    return rep;
}

std::shared_ptr<Replay> Replay::LoadSummary(const std::string& path) {
    // songNotes is left out, so findNote on a summary returns nullopt; playback needs LoadReplay.
    static const std::vector<std::string_view> scalars{"timestamp", "noteSpeed", "replayGameVer", "sf", "sm",
                                                       "isDownscroll", "chartPath", "songDiff", "songName"};
    auto rep = std::make_shared<Replay>(path);
    rep->readFile(&scalars);
    return rep;
}

std::optional<std::size_t> Replay::findNote(double strumTimeMs, int lane, double noteOffsetMs) const {
    const Value& entries = Record::get(replay, "songNotes");
    if (!entries.is_array()) return std::nullopt;
    const Value& recordedOffset = Record::get(replay, "noteOffset");
    // A missing, non-numeric or infinite offset falls back to comparing raw strum times.
    const bool byChartTime = Dyn::isNumber(recordedOffset) && std::isfinite(Dyn::toFloat(recordedOffset));
    const double chartTimeMs = strumTimeMs - noteOffsetMs;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Value& entry = entries[i];
        // Entries that are not arrays are skipped, but an array too short to hold a lane reads as
        // null there and so counts as lane 0.
        if (!entry.is_array() || Dyn::toInt(Record::at(entry, 2)) != lane) continue;
        const double entryMs = Dyn::toFloat(Record::at(entry, 0));
        // Taking each side's own offset away lets a replay match after the offset setting changed:
        // an entry at 1020 recorded with offset 20 and a note at 1035 under offset 35 both come to
        // chart time 1000.
        const bool same = byChartTime ? std::abs(entryMs - Dyn::toFloat(recordedOffset) - chartTimeMs) <= chartTimeToleranceMs
                                      : entryMs == strumTimeMs;
        if (same) return i;
    }
    return std::nullopt;
}
