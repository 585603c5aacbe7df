// The song offset marker: an empty file named after the song's additive note offset ("<ms>.offset")
// in the song's marker folder. The gameplay screen reads the offset from it; the pause menu renames
// it, or writes the first one.
#pragma once

#include <optional>
#include <string>

class SongOffsetFile {
public:
    // The marker folder of PlayState::SONG, ending in "/": "assets/data/<song key>/", or for a StepMania
    // song outside story mode PlayState::pathToSm + "/". Nullopt when the song key cannot be one path
    // part inside assets/data/ (a separator, "..", an empty name), or a StepMania song has no folder.
    static std::optional<std::string> folder();
    // "<offset>.offset", the offset in ms written as %.15g (0, -3, 12.5).
    static std::string markerName(double offsetMs);
    // The offset a marker's file name gives: its text before the first ".off" as a whole decimal
    // number ("-5.offset" -> -5); nullopt when that text is not a finite number ("abc.offset").
    static std::optional<double> offsetOf(const std::string& fileName);

    // The song's offset from the first marker in its folder (entries in name order; folders, markers
    // whose name is no number and offsets beyond an hour are skipped, traced). Nullopt, traced, when
    // there is no folder, it cannot be listed or it holds no marker. Nothing is written.
    static std::optional<double> read();

    struct Rename {
        bool ok = false;
        std::string from, to;  // the marker paths tried (empty when there is no folder)
    };
    // Renames the marker for fromMs (the one read, however its name spells the number) to the one for
    // toMs; a folder holding no marker gets the one for toMs written. Fails, leaving every file as it
    // was, when there is no folder (or it cannot be written), a file of the new name is already there,
    // or the old marker is missing while another marker stands in the folder.
    static Rename rename(double fromMs, double toMs);
};
