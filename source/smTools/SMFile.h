// A StepMania chart read from a .sm file: header, the measures of its first chart block and
// whether it is a double-pad chart; converts itself to the game's chart JSON.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "smTools/SMHeader.h"
#include "smTools/SMMeasure.h"

class SMFile {
public:
    std::vector<std::string> _fileData;
    bool isDouble = false;
    bool isValid = true;
    std::shared_ptr<SMHeader> header;
    std::optional<std::vector<SMMeasure>> measures;  // unset when a validity check failed

    // Reads the lines; never throws (problems are shown in the "SM File loading" alert).
    explicit SMFile(std::vector<std::string> data);
    // Reads the file at `path` split at "\n"; throws IOError when it cannot be read.
    static std::shared_ptr<SMFile> loadFile(const std::string& path);

    // The chart JSON text ({"song": ...}, one space indent), also written to `outputPath`.
    // Times come from the current timing segments, so call it right after reading this file.
    std::string convertToQVT(const std::string& outputPath) const;

    // MUSIC must name an OGG file directly inside the .sm file's own folder.
    static bool isPlainOggName(const std::string& music);

private:
    void read();
    bool checkMusic();
    void readMeasures(std::size_t firstRow);
};
