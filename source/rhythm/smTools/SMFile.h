// A StepMania chart read from a .sm file: header, the measures of its first chart block and
// whether it is a double-pad chart; converts itself to the game's chart JSON.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rhythm/smTools/SMHeader.h"
#include "rhythm/smTools/SMMeasure.h"

class SMFile {
public:
    std::vector<std::string> _fileData;
    bool isDouble = false;
    bool isValid = true;
    std::shared_ptr<SMHeader> header;
    std::optional<std::vector<SMMeasure>> measures;  // unset when a validity check failed
    std::string filePath;  // the file the lines came from; "" when the caller read them itself

    // Where StepMania songs live, one folder each: a MUSIC path may reach into a sibling folder but
    // never out of here.
    static std::string songsRoot;

    // Reads the lines; never throws (problems are shown in the "SM File loading" alert). `path` names
    // the file in messages and lets MUSIC name a file in a sibling folder.
    explicit SMFile(std::vector<std::string> data, std::string path = "");
    // Reads the file at `path` split at "\n"; throws IOError when it cannot be read or is larger than
    // maxFileBytes. A chart of more than Song::maxNotes notes is refused (the alert says so).
    static std::shared_ptr<SMFile> loadFile(const std::string& path);
    static constexpr std::size_t maxFileBytes = 16u << 20;
    // A song's music file is not read beyond this (an hour of music at 140 kbps): decoded whole, a
    // larger one would take gigabytes.
    static constexpr long long maxMusicBytes = 64ll << 20;

    struct Conversion {
        std::string text;  // the chart JSON ({"song": ...}, one space indent)
        bool written;      // false: the output file could not be written (traced); the song is best left out
    };
    // The chart JSON, also written to `outputPath`. Times come from the current timing segments, so call
    // it right after reading this file.
    Conversion convertToQVT(const std::string& outputPath) const;

    // MUSIC must end in ".ogg" and name a file beside the .sm file, or, for a file read from `smPath`,
    // a relative path whose file lies inside songsRoot. A bare name must stay beside the chart: a link
    // there that leads elsewhere is refused.
    static bool isAllowedMusic(const std::string& music, const std::string& smPath);

    static void registerReflection();  // "smTools.SMFile"

private:
    void read();
    bool checkMusic();
    void readMeasures(std::size_t firstRow);
    std::string displayName() const { return filePath.empty() ? "the StepMania file" : filePath; }
};
