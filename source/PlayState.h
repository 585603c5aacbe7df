// The gameplay screen. Its statics carry what other screens hand to a song (chart, story progress,
// difficulty, replay mode) and take back from it (judgement counters, the running screen); they live
// for the whole run. The screen itself (set-up, frame loop, input, judgement, end) builds on them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MusicBeatState.h"
#include "core/FlxTypedGroup.h"
#include "reflect/Value.h"

class Boyfriend;
class Character;
class FlxBar;
class FlxObject;
class FlxSprite;
class ModchartState;
class Replay;
class SMFile;
class WebmHandler;

class PlayState : public MusicBeatState {
public:
    using MusicBeatState::MusicBeatState;

    void create() override;

    // Stand-ins of the running screen's fields the overlays read, until the screen lands.
    int songScore = 0;
    double accuracy = 0;  // percent
    bool useVideo = false;
    std::shared_ptr<FlxSprite> videoSprite;
    bool removedVideo = false;

    // Song and story hand-over.
    static std::shared_ptr<PlayState> instance;  // the most recently created song screen; never cleared
    static std::string curStage;                 // layout built for the song
    static Value SONG;                           // the chart being played (the "song" object); null at start
    static bool isStoryMode;
    static int storyWeek;
    static std::vector<std::string> storyPlaylist;  // songs of the running week still to play
    static int storyDifficulty;                  // 0 easy, 1 normal, 2 hard; 1 at start
    static std::shared_ptr<Replay> rep;          // replay of the current play, or the one played back
    static bool loadRep;                         // a replay is being played back
    static bool inResults;                       // the results screen has been opened for this play
    static bool isSM;                            // the chart comes from a StepMania file
    static std::shared_ptr<SMFile> sm;
    static std::string pathToSm;                 // "assets/sm/<folder>", no trailing "/"
    static std::shared_ptr<FlxObject> prevCamFollow;  // camera target handed to the next story song
    static bool offsetTesting;                   // the song is an offset calibration run
    static double daPixelZoom;                   // scale of pixel-art sprites
    static bool theFunne;
    static double songOffset;                    // ms, from the song's offset marker file
    static double startTime;                     // ms, song position the song starts at
    static std::shared_ptr<ModchartState> luaModchart;
    static std::shared_ptr<WebmHandler> webmHandler;

    // Judgement counters (of the week in story mode).
    static int shits;
    static int bads;
    static int goods;
    static int sicks;
    static int misses;                           // combo breaks of the current song
    static int campaignMisses;                   // misses of the latest song of a story week
    static int campaignScore;                    // score summed over a story week
    static int highestCombo;

    // Scene objects shared with other classes.
    static std::shared_ptr<FlxSprite> songPosBG;
    static std::shared_ptr<FlxBar> songPosBar;
    static std::shared_ptr<Character> dad;
    static std::shared_ptr<Character> gf;
    static std::shared_ptr<Boyfriend> boyfriend;
    static std::shared_ptr<FlxTypedGroup<FlxSprite>> strumLineNotes;  // opponent's receptors, then the player's
    static std::shared_ptr<FlxTypedGroup<FlxSprite>> playerStrums;
    static std::shared_ptr<FlxTypedGroup<FlxSprite>> cpuStrums;
};
