// The gameplay screen. Its statics carry what other screens hand to a song (chart, story progress,
// difficulty, replay mode) and take back from it (judgement counters, the running screen); its fields
// hold the scene of one play. The screen owns the fields and the frame order; the big jobs live in
// helpers of their own files: ChartNotes, NoteScroller, PlayerInput, Judgement, PlayHud, Receptors,
// Countdown, SongTracks, SectionCamera, SongEnd, StageLayout, BeatHandler, StageEffects, SongEvents and
// StoryIntro.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/FlxTypedGroup.h"
#include "reflect/Value.h"
#include "rhythm/Analysis.h"
#include "rhythm/ReplayNote.h"
#include "shell/MusicBeatState.h"

class BackgroundDancer;
class BackgroundGirls;
class Boyfriend;
class Character;
class Countdown;
class DialogueBox;
class FlxBar;
class FlxCamera;
class FlxObject;
class FlxSound;
class FlxSprite;
class FlxText;
class FlxTimer;
class HealthIcon;
class Judgement;
class ModchartState;
class Note;
class NoteScroller;
class PlayHud;
class PlayerInput;
class Replay;
class SMFile;
class SectionCamera;
class SongPreload;
class SongTracks;
class SongEnd;
class SongEvents;
class StageEffects;
class WebmHandler;
class WiggleEffect;
struct KeyboardEvent;

class PlayState : public MusicBeatState {
public:
    explicit PlayState(std::shared_ptr<TransitionData> transIn = nullptr,
                       std::shared_ptr<TransitionData> transOut = nullptr);
    ~PlayState() override;

    // ---- Engine hooks ----
    void create() override;
    void update(double elapsed) override;
    void openSubState(std::shared_ptr<FlxSubState> sub) override;
    void closeSubState() override;
    void stepHit() override;
    void beatHit() override;  // the base hook; stage beat effects build on it
    void destroy() override;

    // ---- The screen's operations (scripts and overlays call them by these names) ----
    void generateSong(const std::string& dataPath);
    void generateStaticArrows(int player);
    void appearStaticArrows();
    void startCountdown();
    void startSong();
    void resyncVocals();
    void handleInput(const KeyboardEvent& event);
    void releaseInput(const KeyboardEvent& event);
    void keyShit();
    void goodNoteHit(const std::shared_ptr<Note>& note, bool resetMashViolation = true);
    void noteMiss(int direction = 1, const std::shared_ptr<Note>& note = nullptr);
    void updateAccuracy();
    void endSong();
    void tweenCamIn();
    void focusOut();
    void focusIn() {}
    // A script's video behind the characters, and its own objects on the screen (BackgroundVideo).
    void backgroundVideo(const std::string& source);
    void addObject(const std::shared_ptr<FlxBasic>& object);
    void removeObject(const std::shared_ptr<FlxBasic>& object);
    void listenToKeys(bool on);  // the stage's key-down and key-up listeners of this screen

    // ---- Stage effects and story intros (StageEffects, StoryIntro) ----
    void lightningStrikeShit();
    void fastCarDrive();
    void resetFastCar();
    void trainStart();
    void updateTrainPos();
    void trainReset();
    void schoolIntro(std::shared_ptr<DialogueBox> box);
    void spaceIntro(std::shared_ptr<DialogueBox> box);

    // The song key: the chart's title as its data folder ("Dad Battle" -> "dadbattle").
    static std::string songKey();
    // A key that can name a data folder: no separator, no NUL, not "." or "..".
    static bool isPlainFolderName(const std::string& key);
    // The school layouts ("school", "schoolEvil") are pixel art: pixel receptors, ratings and countdown.
    static bool isPixelStage();
    // The girlfriend the song's set-up builds: the chart's gfVersion, else by week.
    static std::string girlfriendKey();
    // The images the set-up of a song screen for the statics (SONG, storyWeek, isSM) decodes: its
    // stage, characters, receptors, bars and dialogue box, so they can be decoded ahead (LoadingState).
    static std::vector<std::string> setUpImages();
    // The sounds that set-up loads: the stage's, the dialogue's music and sounds.
    static std::vector<std::string> setUpSounds();

    // ---- Song and story hand-over (statics) ----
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
    static bool theFunne;                        // a player tap that runs out unhit also counts through noteMiss
    static double songOffset;                    // ms, from the song's offset marker file
    static double startTime;                     // ms, song position the song starts at (used once)
    static std::shared_ptr<ModchartState> luaModchart;
    static std::shared_ptr<WebmHandler> webmHandler;

    // Judgement counters (of the week in story mode).
    static int shits;
    static int bads;
    static int goods;
    static int sicks;
    static int misses;          // combo breaks of the current song
    static int campaignMisses;  // misses of the latest song of a story week
    static int campaignScore;   // score summed over a story week
    static int highestCombo;
    static int repPresses;
    static int repReleases;

    // Scene objects shared with other classes.
    static std::shared_ptr<FlxSprite> songPosBG;
    static std::shared_ptr<FlxBar> songPosBar;
    static std::shared_ptr<Character> dad;
    static std::shared_ptr<Character> gf;
    static std::shared_ptr<Boyfriend> boyfriend;
    static std::shared_ptr<FlxTypedGroup<FlxSprite>> strumLineNotes;  // opponent's receptors, then the player's
    static std::shared_ptr<FlxTypedGroup<FlxSprite>> playerStrums;
    static std::shared_ptr<FlxTypedGroup<FlxSprite>> cpuStrums;

    // ---- Song, flow and timing ----
    double songLength = 0;  // ms of the instrumental
    std::string storyDifficultyText;
    std::string iconRPC;
    std::string detailsText;
    std::string detailsPausedText;
    std::shared_ptr<FlxSound> vocals;
    std::shared_ptr<FlxTypedGroup<Note>> notes;     // notes on screen
    std::deque<std::shared_ptr<Note>> unspawnNotes;  // notes not yet on screen, by strumTime
    std::string curSong;
    bool generatedMusic = false;
    bool startingSong = false;
    bool cannotDie = false;
    bool isSMFile = false;
    int currentFrames = 0;
    std::vector<std::string> dialogue{"dad:blah blah blah", "bf:coolswag"};
    bool talking = true;
    bool inCutscene = false;
    bool usedTimeTravel = false;
    bool executeModchart = false;
    std::shared_ptr<FlxTimer> startTimer;
    bool perfectMode = false;
    std::vector<std::shared_ptr<WiggleEffect>> luaWiggles;
    int previousFrameTime = 0;  // ms of game ticks
    int lastReportedPlayheadPosition = 0;
    double songTime = 0;  // ms, smoothed song time
    bool songStarted = false;
    int debugNum = 0;
    bool paused = false;
    bool startedCountdown = false;
    bool canPause = true;
    bool stopUpdate = false;
    int currentBPM = 0;
    int updateFrame = 0;  // frames counted up to 5; the tempo segments are built on the fifth
    bool endingSong = false;

    // ---- Score, accuracy and judgement ----
    int curSection = 0;
    double health = 1;  // 0..2 on the bar; at or below 0 the song is lost
    int combo = 0;
    double accuracy = 0;  // percent
    double accuracyDefault = 0;
    double totalNotesHit = 0;
    double totalNotesHitDefault = 0;
    int totalPlayed = 0;
    bool ss = false;
    std::vector<double> notesHitArray;  // ms since 1970 of each tap hit, newest first
    bool fc = true;
    int songScore = 0;
    int songScoreDef = 0;
    int nps = 0;
    int maxNPS = 0;
    std::vector<double> hits;  // ms timing errors of a calibration run
    double offsetTest = 0;
    int mashing = 0;
    int mashViolations = 0;
    int complexModeScore = 0;

    // ---- Replay recording and input ----
    std::vector<ReplayNote> saveNotes;
    std::vector<std::string> saveJudge;
    Analysis replayAna;
    std::array<bool, 4> keys{false, false, false, false};  // lanes held, kept by the key listeners
    bool upHold = false;
    bool downHold = false;
    bool rightHold = false;
    bool leftHold = false;

    // ---- HUD and cameras ----
    std::shared_ptr<FlxText> veskEngineWatermark;
    double originalX = 0;  // x of the score line when it was made
    std::shared_ptr<FlxSprite> strumLine;  // its y is the receptor row's y
    std::shared_ptr<FlxObject> camFollow;
    bool camZooming = false;
    std::shared_ptr<FlxSprite> healthBarBG;
    std::shared_ptr<FlxBar> healthBar;
    double songPositionBar = 0;  // ms shown by the song position bar
    std::shared_ptr<HealthIcon> iconP1;
    std::shared_ptr<HealthIcon> iconP2;
    std::shared_ptr<FlxCamera> camHUD;
    std::shared_ptr<FlxCamera> camGame;
    std::shared_ptr<FlxText> songName;  // nothing sets it
    std::shared_ptr<FlxText> scoreTxt;
    std::shared_ptr<FlxText> replayTxt;
    double defaultCamZoom = 1.05;
    std::shared_ptr<FlxText> botPlayState;
    std::array<std::string, 4> dataSuffix{"LEFT", "DOWN", "UP", "RIGHT"};
    std::array<std::string, 4> dataColor{"purple", "blue", "green", "red"};
    int timeShown = 0;
    std::shared_ptr<FlxText> currentTimingShown;

    // ---- Characters' dancing and background video ----
    int gfSpeed = 1;
    bool idleToBeat = true;
    int idleBeat = 2;
    bool triggeredAlready = false;
    bool allowedToHeadbang = false;
    bool danced = false;
    bool removedVideo = false;
    double fuckingVolume = 1;
    bool useVideo = false;
    bool playingDathing = false;
    std::shared_ptr<FlxSprite> videoSprite;

    // ---- Stage props (null unless their layout is built) ----
    bool halloweenLevel = false;
    std::shared_ptr<FlxSprite> halloweenBG;
    bool isHalloween = false;
    std::shared_ptr<FlxTypedGroup<FlxSprite>> phillyCityLights;
    std::shared_ptr<FlxSprite> phillyTrain;
    std::shared_ptr<FlxSound> trainSound;
    std::shared_ptr<FlxSprite> limo;
    std::shared_ptr<FlxTypedGroup<BackgroundDancer>> grpLimoDancers;
    std::shared_ptr<FlxSprite> fastCar;
    std::shared_ptr<FlxSprite> upperBoppers;
    std::shared_ptr<FlxSprite> bottomBoppers;
    std::shared_ptr<FlxSprite> santa;
    std::shared_ptr<BackgroundGirls> bgGirls;
    std::shared_ptr<WiggleEffect> wiggleShit;
    std::shared_ptr<FlxSprite> spaceBGflash;
    std::shared_ptr<FlxSprite> holoBoppers;
    std::shared_ptr<FlxSprite> spacestage;
    std::shared_ptr<FlxSprite> spacestageAlt;
    std::shared_ptr<FlxSprite> darkSpaceBG;
    std::shared_ptr<FlxSprite> bgBreak;
    std::shared_ptr<FlxSprite> holoEmpty;
    std::shared_ptr<FlxSprite> holoEmptyAlt;
    std::shared_ptr<FlxSprite> holoEmptyV;
    std::shared_ptr<FlxSprite> holoBroken;
    std::shared_ptr<FlxSprite> oblivionDark1;
    std::shared_ptr<FlxSprite> oblivionDark2;
    std::shared_ptr<FlxSprite> oblivionDark3;
    std::shared_ptr<FlxSprite> bgGlitch;
    std::shared_ptr<FlxSprite> neoBoppin;
    std::shared_ptr<FlxSprite> specialAnim;
    std::shared_ptr<FlxSprite> camTint;
    std::shared_ptr<FlxSprite> funneEffect;
    bool fastCarCanDrive = true;
    bool trainMoving = false;
    double trainFrameTiming = 0;  // s since the last train step
    int trainCars = 8;
    bool trainFinishing = false;
    int trainCooldown = 0;
    bool startedMoving = false;
    int lightningStrikeBeat = 0;
    int lightningOffset = 8;
    int curLight = 0;

    // The dialogue box made at set-up (the story openings show it).
    std::shared_ptr<DialogueBox> dialogueBox;

    // The helpers, for tests and for the later stage, script and replay code.
    PlayHud& hud() { return *hud_; }
    Judgement& judgement() { return *judgement_; }
    SongTracks& tracks() { return *tracks_; }
    NoteScroller& scroller() { return *scroller_; }
    StageEffects& stageEffects() { return *stageEffects_; }
    SongEvents& songEvents() { return *songEvents_; }
    // What the song loads from its countdown on. A stage layout (or any set-up step) that shows or
    // plays something later lists it here: play.preload().addSound(Paths::sound("...")).
    SongPreload& preload() { return *preload_; }

private:
    // ---- Set-up steps ----
    void resetSongStatistics();
    void describePresence();
    void makeCameras();
    void loadChart();
    void chooseDialogue();
    void makeCharacters();
    void followCamera();
    void openSong();
    void startCountdownWhenLoaded();

    // ---- Frame steps ----
    void rebuildTimingsOnce();
    void applyTempoAndSpeedEvents();
    void exchangeWithScript(double elapsed);
    void countNotesPerSecond();
    void handlePauseAndEditorKeys();
    void advanceSongClock();
    void easeZoom();
    void checkDeath();
    void gameOver();
    void pause();

    std::unique_ptr<PlayHud> hud_;
    std::unique_ptr<Judgement> judgement_;
    std::unique_ptr<PlayerInput> input_;
    std::unique_ptr<NoteScroller> scroller_;
    std::unique_ptr<Countdown> countdown_;
    std::unique_ptr<SongTracks> tracks_;
    std::unique_ptr<SectionCamera> sectionCamera_;
    std::unique_ptr<SongEnd> songEnd_;
    std::unique_ptr<StageEffects> stageEffects_;
    std::unique_ptr<SongEvents> songEvents_;
    std::unique_ptr<SongPreload> preload_;
    bool countdownWaiting_ = false;  // asked for; starts once the preload is ready
};
