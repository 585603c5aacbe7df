// The gameplay screen's statics through which the menus hand it a song and the rhythm core reads
// the song being played. The screen itself (set-up, frame loop, input, judgement, end) joins this class.
#pragma once

#include <memory>
#include <string>

#include "reflect/Value.h"

class SMFile;
class Replay;

class PlayState {
public:
    static Value SONG;             // the chart being played or edited (the "song" object); null at start
    static int storyWeek;          // 0 at start
    static int storyDifficulty;    // 0 easy, 1 normal, 2 hard; 1 at start
    static bool isSM;              // the chart comes from a StepMania file
    static std::shared_ptr<SMFile> sm;
    static std::string pathToSm;   // "assets/sm/<folder>", no trailing "/"
    static double songOffset;      // ms, from the song's offset marker file
    static double daPixelZoom;     // scale of pixel-art sprites
    static int misses;             // combo breaks of the current song
    static int goods;
    static int bads;
    static int shits;
    static bool loadRep;           // a replay is being played back
    static std::shared_ptr<Replay> rep;
};
