// Where the offset marker lives, how its name is read and how it is renamed or first written.
#include "play/SongOffsetFile.h"

#include <charconv>
#include <cmath>

#include "core/Trace.h"
#include "play/PlayState.h"
#include "rhythm/Record.h"
#include "shell/Paths.h"
#include "sys/File.h"
#include "sys/FileSystem.h"
#include "sys/IOError.h"
#include "sys/Path.h"

std::optional<std::string> SongOffsetFile::folder() {
    if (PlayState::isSM && !PlayState::isStoryMode) {
        if (PlayState::pathToSm.empty()) return std::nullopt;
        return PlayState::pathToSm + "/";
    }
    const std::string key = Paths::songFolder(Dyn::toString(Record::get(PlayState::SONG, "song")));
    if (!Path::isSingleComponent(key)) return std::nullopt;
    return "assets/data/" + key + "/";
}

std::string SongOffsetFile::markerName(double offsetMs) { return Dyn::formatFloat(offsetMs) + ".offset"; }

std::optional<double> SongOffsetFile::offsetOf(const std::string& fileName) {
    const std::string number = fileName.substr(0, fileName.find(".off"));
    double offsetMs = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, offsetMs);
    if (number.empty() || error != std::errc() || stop != end || !std::isfinite(offsetMs)) return std::nullopt;
    return offsetMs;
}

namespace {
constexpr double kMaxOffsetMs = 3600000;  // an hour: no song is offset further

struct Marker {
    std::string name;  // the file name in the marker folder
    double offsetMs;
};

// The marker the song's offset comes from: the first file in name order whose name is an offset within
// an hour; the others are skipped, traced.
std::optional<Marker> firstMarker(const std::string& dir) {
    for (const std::string& entry : FileSystem::readDirectory(dir)) {
        const std::string path = dir + entry;
        if (FileSystem::isDirectory(path) || !path.ends_with(".offset")) continue;
        const auto offsetMs = SongOffsetFile::offsetOf(entry);
        if (!offsetMs) {
            trace("Not an offset file: its name is no number: " + path);
        } else if (std::abs(*offsetMs) > kMaxOffsetMs) {
            trace("Not an offset file: its offset is more than an hour: " + path);
        } else {
            return Marker{entry, *offsetMs};
        }
    }
    return std::nullopt;
}
}  // namespace

std::optional<double> SongOffsetFile::read() {
    const auto dir = folder();
    if (!dir) {
        trace("No offset file: the song has no marker folder");
        return std::nullopt;
    }
    if (const auto marker = firstMarker(*dir)) {
        trace("Found offset file: " + *dir + marker->name);
        return marker->offsetMs;
    }
    trace("Offset file not found in " + *dir + "; the song plays without an offset");
    return std::nullopt;
}

SongOffsetFile::Rename SongOffsetFile::rename(double fromMs, double toMs) {
    Rename result;
    const auto dir = folder();
    if (!dir) return result;
    // The marker read is the one renamed, whatever its name's spelling ("5e2.offset" for 500).
    const auto marker = firstMarker(*dir);
    result.from = *dir + (marker && marker->offsetMs == fromMs ? marker->name : markerName(fromMs));
    result.to = *dir + markerName(toMs);
    // The file system's rename would replace a marker already there: refuse instead.
    if (FileSystem::exists(result.to)) return result;
    if (FileSystem::exists(result.from)) {
        result.ok = FileSystem::rename(result.from, result.to);
        return result;
    }
    // A song plays without a marker until its offset is first changed; then the first one is written.
    // A marker of another offset stays the song's offset, so nothing is written beside it.
    if (marker) return result;
    try {
        File::saveContent(result.to, "");
        result.ok = true;
    } catch (const IOError& error) {
        trace(error.what());
    }
    return result;
}
