// Where the offset marker lives and how it is renamed.
#include "SongOffsetFile.h"

#include "Paths.h"
#include "PlayState.h"
#include "Record.h"
#include "sys/FileSystem.h"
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

SongOffsetFile::Rename SongOffsetFile::rename(double fromMs, double toMs) {
    Rename result;
    const auto dir = folder();
    if (!dir) return result;
    result.from = *dir + markerName(fromMs);
    result.to = *dir + markerName(toMs);
    // The file system's rename would replace a marker already there: refuse instead.
    result.ok = FileSystem::exists(result.from) && !FileSystem::exists(result.to) &&
                FileSystem::rename(result.from, result.to);
    return result;
}
