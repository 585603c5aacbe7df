// One entry of the free-play and replay song lists; the character key "sm" marks a StepMania song.
#pragma once

#include <memory>
#include <string>
#include <utility>

class SMFile;

class SongMetadata {
public:
    std::string songName;
    int week = 0;
    std::shared_ptr<SMFile> sm;  // the StepMania file, or null
    std::string path;            // "assets/sm/<folder>" of a StepMania song, else ""
    std::string songCharacter;   // health icon key

    SongMetadata(std::string song, int week_, std::string songCharacter_, std::shared_ptr<SMFile> sm_ = nullptr,
                 std::string path_ = "")
        : songName(std::move(song)), week(week_), sm(std::move(sm_)), path(std::move(path_)),
          songCharacter(std::move(songCharacter_)) {}
};
