// The gameplay screen: its statics, the set-up that turns the hand-over statics into a scene, and the
// frame order. Each big job is a helper of its own file; this file says when each one runs.
#include "play/PlayState.h"

#include <algorithm>

#include "addons/FlxBar.h"
#include "assets/Assets.h"
#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "characters/HealthIcon.h"
#include "characters/WiggleEffect.h"
#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "core/FlxSubState.h"
#include "core/Trace.h"
#include "display/FlxSprite.h"
#include "editor/ChartingState.h"
#include "flash/Lib.h"
#include "flash/Stage.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "input/KeyboardEvent.h"
#include "lua/LuaArgs.h"
#include "math/FlxRandom.h"
#include "math/FlxRect.h"
#include "media/Discord.h"
#include "modchart/ModchartState.h"
#include "play/BackgroundVideo.h"
#include "play/ChartNotes.h"
#include "play/Countdown.h"
#include "play/Judgement.h"
#include "play/NoteScroller.h"
#include "play/PlayHud.h"
#include "play/PlayPresence.h"
#include "play/PlayStateFields.h"
#include "play/PlayerInput.h"
#include "play/Receptors.h"
#include "play/ReplayPlayback.h"
#include "play/SectionCamera.h"
#include "play/SongEnd.h"
#include "play/SongOffsetFile.h"
#include "play/SongPreload.h"
#include "play/SongTracks.h"
#include "play/stage/BeatHandler.h"
#include "play/stage/SongEvents.h"
#include "play/stage/StageEffects.h"
#include "play/stage/StageLayout.h"
#include "play/stage/StoryIntro.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "rhythm/Conductor.h"
#include "rhythm/Note.h"
#include "rhythm/Record.h"
#include "rhythm/Replay.h"
#include "rhythm/Song.h"
#include "rhythm/SongError.h"
#include "rhythm/TimingStruct.h"
#include "rhythm/smTools/SMFile.h"
#include "save/FlxSave.h"
#include "scenes/AltPauseState.h"
#include "scenes/DialogueBox.h"
#include "scenes/GameOverSubstate.h"
#include "scenes/PauseSubState.h"
#include "settings/PlayStateChangeables.h"
#include "settings/VeskEngineData.h"
#include "shell/CoolUtil.h"
#include "shell/HelperFunctions.h"
#include "shell/Main.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sys/Date.h"
#include "sys/FileSystem.h"
#include "sys/Std.h"
#include "sys/StringTools.h"
#include "text/FlxText.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"

// Runs one song from set-up to tear-down. create() turns the statics into cameras, stage, singers,
// receptors, notes and HUD, starts the preload and opens the song; the count-in begins once it has
// been asked for and the preload is ready. From then on update() takes each frame through script,
// scene, clock, camera, notes and input, in that order. Pausing, losing focus and dying set
// `paused` and go through openSubState, and closeSubState brings the tracks and the playing mode
// back. The statics outlive the screen, so create() resets what must not carry over and destroy()
// lets go of the rest.
std::shared_ptr<PlayState> PlayState::instance;
std::string PlayState::curStage;
Value PlayState::SONG;
bool PlayState::isStoryMode = false;
int PlayState::storyWeek = 0;
std::vector<std::string> PlayState::storyPlaylist;
int PlayState::storyDifficulty = 1;
std::shared_ptr<Replay> PlayState::rep;
bool PlayState::loadRep = false;
bool PlayState::inResults = false;
bool PlayState::isSM = false;
std::shared_ptr<SMFile> PlayState::sm;
std::string PlayState::pathToSm;
// A camera target left here by an earlier screen; followCamera takes it over once and clears it.
std::shared_ptr<FlxObject> PlayState::prevCamFollow;
bool PlayState::offsetTesting = false;
double PlayState::daPixelZoom = 6;
bool PlayState::theFunne = true;
double PlayState::songOffset = 0;
double PlayState::startTime = 0;
std::shared_ptr<ModchartState> PlayState::luaModchart;
std::shared_ptr<WebmHandler> PlayState::webmHandler;

int PlayState::shits = 0;
int PlayState::bads = 0;
int PlayState::goods = 0;
int PlayState::sicks = 0;
int PlayState::misses = 0;
int PlayState::campaignMisses = 0;
int PlayState::campaignScore = 0;
int PlayState::highestCombo = 0;
int PlayState::repPresses = 0;
int PlayState::repReleases = 0;

std::shared_ptr<FlxSprite> PlayState::songPosBG;
std::shared_ptr<FlxBar> PlayState::songPosBar;
std::shared_ptr<Character> PlayState::dad;
std::shared_ptr<Character> PlayState::gf;
std::shared_ptr<Boyfriend> PlayState::boyfriend;
std::shared_ptr<FlxTypedGroup<FlxSprite>> PlayState::strumLineNotes;
std::shared_ptr<FlxTypedGroup<FlxSprite>> PlayState::playerStrums;
std::shared_ptr<FlxTypedGroup<FlxSprite>> PlayState::cpuStrums;

namespace {


// The frame-rate counter's reading; the cap while it reads 0 (the first second) or has no counter.
double framesPerSecond() {
    const auto root = Lib::current();
    // The child is asked for only when there is one, and a first child that is no Main casts to
    // null, which reads as 0 and falls through to the cap.
    const auto main = root && root->numChildren() > 0 ? std::dynamic_pointer_cast<Main>(root->getChildAt(0)) : nullptr;
    const double fps = main ? main->getFPS() : 0;
    if (fps > 0) return fps;
    const double cap = Main::getFPSCap();
    // The last resort of 60 keeps the result above zero, which followCamera needs because it
    // divides by it.
    return cap > 0 ? cap : 60;
}

}  // namespace

// All helpers but the preload get a reference to this screen, whose scene objects do not exist
// before create(); a helper must not reach for them while it is being constructed.
PlayState::PlayState(std::shared_ptr<TransitionData> transIn, std::shared_ptr<TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)),
      wiggleShit(std::make_shared<WiggleEffect>()),
      hud_(std::make_unique<PlayHud>(*this)),
      judgement_(std::make_unique<Judgement>(*this)),
      input_(std::make_unique<PlayerInput>(*this)),
      scroller_(std::make_unique<NoteScroller>(*this)),
      countdown_(std::make_unique<Countdown>(*this)),
      tracks_(std::make_unique<SongTracks>(*this)),
      sectionCamera_(std::make_unique<SectionCamera>(*this)),
      songEnd_(std::make_unique<SongEnd>(*this)),
      stageEffects_(std::make_unique<StageEffects>(*this)),
      songEvents_(std::make_unique<SongEvents>(*this)),
      preload_(std::make_unique<SongPreload>()) {
    PlayStateFields::registerClass();
}

// Defaulted here because destroying the helpers needs their complete types, which this file
// includes.
PlayState::~PlayState() = default;

// The chart's song name in its folder form, the key for the script and dialogue paths. It reads
// SONG, so loadChart has to run first when the static may still be null.
std::string PlayState::songKey() { return Paths::songFolder(Dyn::toString(Record::get(SONG, "song"))); }

// Accepts a key only if it names a single folder, so a path built from it stays directly under
// data/: "senpai" passes, while "", ".." and "a/b" do not. The explicit length of 3 keeps the NUL
// character in the searched set, where a plain literal would end before it.
bool PlayState::isPlainFolderName(const std::string& key) {
    if (key.empty() || key == "." || key == "..") return false;
    return key.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Goes by the prefix, so each stage whose key begins with "school" counts. It is meaningful only
// once curStage has been set.
bool PlayState::isPixelStage() { return StringTools::startsWith(curStage, "school"); }

// =====================================================================================================
// [SECTION] Set-up
// =====================================================================================================

void PlayState::create() {
    FlxG::mouse.visible = false;
    // shared_from_this() needs a shared_ptr that already owns the screen, so this is done here and
    // not in the constructor.
    instance = std::static_pointer_cast<PlayState>(shared_from_this());
    if (FlxG::sound.music) FlxG::sound.music->stop();

    resetSongStatistics();
    // Has to come before the script check and the replay's takeSettings below: both override
    // copied settings, and a later copy would undo them.
    PlayStateChangeables::copyFromSave();
    loadChart();
    removedVideo = false;

    // The song's script: its presence decides whether the scene is built in full.
    const std::string key = songKey();
    const std::string scriptPath = Paths::getPath("data/" + key + "/modchart.lua", AssetType::TEXT, std::nullopt);
    executeModchart = isPlainFolderName(key) && FileSystem::exists(Assets::rootPath() + scriptPath);
    // With Optimize off, the stage is built and makeCharacters adds the singers to the scene, so a
    // script finds them there.
    if (executeModchart) PlayStateChangeables::Optimize = false;
    trace("Mod chart: " + std::string(executeModchart ? "true" : "false") + " - " + scriptPath);

    describePresence();
    makeCameras();
    trace("INFORMATION ABOUT WHAT U PLAYIN WIT:\nFRAMES: " + std::to_string(PlayStateChangeables::safeFrames) +
          "\nZONE: " + Std::string(Conductor::safeZoneOffset) + "\nTS: " + Std::string(Conductor::timeScale) +
          "\nBotPlay : " + (PlayStateChangeables::botPlay ? "true" : "false"));
    chooseDialogue();
    if (!PlayStateChangeables::Optimize) StageLayout::build(*this);
    makeCharacters();
    songEvents_->prepare();
    if (loadRep) ReplayPlayback::takeSettings();  // scroll direction, safe frames and bot play
    trace("uh " + std::to_string(PlayStateChangeables::safeFrames));
    trace("SF CALC: " + std::to_string(static_cast<int>(std::floor(PlayStateChangeables::safeFrames / 60.0 * 1000))));

    dialogueBox = std::make_shared<DialogueBox>(false, dialogue);
    dialogueBox->scrollFactor.set(0, 0);
    // The callback holds a plain pointer to the screen, so it must not be called after the screen
    // is gone. Ending the dialogue early is fine: startCountdown only records the request while
    // the preload is still busy.
    dialogueBox->finishThing = [this] { startCountdown(); };

    // Five seconds before the song's start. Negative positions are the time before the music;
    // advanceSongClock starts the song when the position reaches 0.
    Conductor::songPosition = -5000;
    hud_->buildReceptorRows();
    trace(Record::get(SONG, "song").is_null() ? "song is null???" : "song looks gucci");
    generateSong(Dyn::toString(Record::get(SONG, "song")));
    trace("generated");
    followCamera();
    FlxG::worldBounds.set(0, 0, FlxG::width, FlxG::height);
    FlxG::fixedTimestep = false;
    hud_->buildBarsAndTexts();

    // Everything the song plays or shows from its countdown on that set-up has not built yet is
    // decoded on loader threads from here; the countdown waits for them.
    tracks_->listAssets(*preload_);
    judgement_->listAssets(*preload_);
    countdown_->listAssets(*preload_);
    stageEffects_->listAssets(*preload_);
    BeatHandler::listAssets(*this, *preload_);
    preload_->start();

    // While this is set, advanceSongClock stays in its count-in branch, and closing an overlay
    // holds the clock instead of resyncing the vocals.
    startingSong = true;
    trace("starting");
    // When a replay is being played, rep already holds it and must be kept; otherwise a new one is
    // made for this run.
    if (!loadRep) rep = std::make_shared<Replay>("na");
    listenToKeys(true);
    MusicBeatState::create();
    // Comes last because a song without an intro asks for its count-in right here, which relies on
    // the scene being built and the preload started.
    openSong();
}

// The four rating counts survive from song to song in story mode and start at 0 otherwise. Misses,
// the highest combo and the replay's press and release counts start over with each song in both
// modes.
void PlayState::resetSongStatistics() {
    if (!isStoryMode) sicks = bads = shits = goods = 0;
    misses = highestCombo = repPresses = repReleases = 0;
    inResults = false;
}

// The fallback to the tutorial comes first, so the tempo map, the starting tempo and the events
// are all taken from a chart that exists.
void PlayState::loadChart() {
    if (SONG.is_null()) SONG = Song::loadFromJson("tutorial", "tutorial");
    Conductor::mapBPMChanges(SONG);
    Conductor::changeBPM(Record::getFloat(SONG, "bpm"));
    Song::rebuildEvents(SONG);
}

void PlayState::describePresence() {
    // A difficulty number without a name becomes an empty text, which songLine shows as empty
    // parentheses.
    storyDifficultyText = CoolUtil::difficultyFromInt(storyDifficulty).value_or("");
    iconRPC = PlayPresence::icon(Dyn::toString(Record::get(SONG, "player2")));
    detailsText = isStoryMode ? "Story Mode: Week " + std::to_string(storyWeek) : "Freeplay";
    detailsPausedText = "Paused - " + detailsText;
    DiscordClient::changePresence(PlayPresence::details(*this), PlayPresence::state(*this, true), iconRPC);
}

void PlayState::makeCameras() {
    camGame = std::make_shared<FlxCamera>();
    camHUD = std::make_shared<FlxCamera>();
    // Clears the alpha byte and keeps the colour, so 0xFF000000 becomes 0x00000000. With an opaque
    // background the HUD camera would cover the game camera beneath it.
    camHUD->bgColor = camHUD->bgColor & 0x00FFFFFF;
    // reset() drops the cameras of the previous screen and makes camGame the main one. The HUD
    // camera is added after it and so draws on top.
    FlxG::cameras.reset(camGame);
    FlxG::cameras.add(camHUD);
    // Objects that name no camera are drawn by camGame alone; whatever belongs to the HUD has to
    // be given camHUD itself.
    FlxCamera::defaultCameras = {camGame};
    persistentUpdate = true;
    persistentDraw = true;
}

// Must run before the dialogue box is made from these lines. Songs outside both lists leave
// `dialogue` as it was, as does a listed song whose file is missing.
void PlayState::chooseDialogue() {
    const std::string key = songKey();
    if (key == "bopeebo") {
        dialogue = {"HEY!", "You think you can just sing\nwith my daughter like that?", "If you want to date her...",
                    "You're going to have to go \nthrough ME first!"};
    } else if (key == "dadbattle") {
        dialogue = {"gah you think you're hot stuff?", "If you can beat me here...",
                    "Only then I will even CONSIDER letting you\ndate my daughter!"};
    } else if (key == "fresh") {
        dialogue = {"Not too shabby boy.", ""};
    } else if (key == "tutorial") {
        dialogue = {"Hey you're pretty cute.", "Use the arrow keys to keep up \nwith me singing."};
    } else {
        static const std::vector<std::string> fromFile{"asteroids", "event-horizon", "gravity", "roses", "senpai",
                                                       "singularity", "thorns", "ultraviolet", "weightless"};
        if (std::find(fromFile.begin(), fromFile.end(), key) == fromFile.end()) return;
        const std::string path = Paths::getPath("data/" + key + "/" + key + "Dialogue.txt", AssetType::TEXT, std::nullopt);
        if (!Assets::exists(path, AssetType::TEXT)) {
            trace("no dialogue file " + path + "; the default lines stay");
            return;
        }
        dialogue = CoolUtil::coolTextFile(path);
    }
}

// The chart's own gfVersion wins; without one the week decides, so week 5 gives "gf-christmas".
// The result is then checked against the known keys and anything else becomes "gf". A new variant
// has to be added to that check as well, or it is replaced even when the chart names it.
std::string PlayState::girlfriendKey() {
    std::string gfKey = Dyn::toString(Record::get(SONG, "gfVersion"));
    if (Record::get(SONG, "gfVersion").is_null()) {
        switch (storyWeek) {
            case 4: gfKey = "gf-car"; break;
            case 5: gfKey = "gf-christmas"; break;
            case 6: gfKey = "gf-pixel"; break;
            default: gfKey = "gf";
        }
    }
    if (gfKey != "gf-car" && gfKey != "gf-christmas" && gfKey != "gf-night" && gfKey != "gf-pixel") gfKey = "gf";
    return gfKey;
}

// Names the pictures the set-up is going to show, without decoding them. The singers come from the
// same chart fields makeCharacters reads, so a change to one has to be matched in the other.
std::vector<std::string> PlayState::setUpImages() {
    std::vector<std::string> ids = StageLayout::pictures(StageLayout::stageKey());
    std::vector<std::string> characters{girlfriendKey(), Dyn::toString(Record::get(SONG, "player2")),
                                        Dyn::toString(Record::get(SONG, "player1"))};
    // Opponents that take the stage later in the song are listed along with those present from the
    // start.
    for (auto& key : SongEvents::swappedInOpponents(Dyn::toString(Record::get(SONG, "song")))) characters.push_back(key);
    // A character without an atlas image gives an empty id, which is left out.
    for (const auto& key : characters)
        if (auto image = Character::atlasImage(key); !image.empty()) ids.push_back(image);
    for (auto& image : Receptors::skinImages()) ids.push_back(std::move(image));
    for (const char* hud : {"healthBar", "iconGrid"}) ids.push_back(Paths::image(hud));
    for (auto& image : DialogueBox::pictures(Dyn::toString(Record::get(SONG, "song")))) ids.push_back(std::move(image));
    if (isSM) ids.push_back(Paths::image("stepmania-icon"));
    // One decode per picture, first listing first.
    std::vector<std::string> unique;
    // Searches the kept ids rather than the source list, whose entries are emptied as they are
    // moved. The ids a, b, a become a, b, as when two singers share an atlas.
    for (auto& id : ids)
        if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(std::move(id));
    return unique;
}

// Stage sounds first, then the dialogue's. Unlike the pictures, ids that occur twice are not
// merged.
std::vector<std::string> PlayState::setUpSounds() {
    std::vector<std::string> ids = StageLayout::sounds(StageLayout::stageKey());
    for (auto& id : DialogueBox::sounds(Dyn::toString(Record::get(SONG, "song")))) ids.push_back(std::move(id));
    return ids;
}

void PlayState::makeCharacters() {
    gf = std::make_shared<Character>(400, 130, girlfriendKey());
    gf->scrollFactor.set(0.95, 0.95);
    dad = std::make_shared<Character>(100, 100, Dyn::toString(Record::get(SONG, "player2")));
    boyfriend = std::make_shared<Boyfriend>(770, 450, Dyn::toString(Record::get(SONG, "player1")));
    // Runs after all three singers have been made and before any is added to the scene.
    sectionCamera_->placeCharacters();

    // The singers exist even when they are not shown: pause, focusOut and gameOver read
    // boyfriend's screen position and would fail on a null pointer.
    if (PlayStateChangeables::Optimize) return;
    // The order of adding is the order of drawing: the limo covers gf but passes behind dad and
    // boyfriend, and the tint lies over them all.
    add(gf);
    if (curStage == "limo" && limo) add(limo);
    add(dad);
    add(boyfriend);
    if (specialAnim) add(specialAnim);
    if (camTint) add(camTint);
}

void PlayState::followCamera() {
    camFollow = std::make_shared<FlxObject>(0, 0, 1, 1);
    const FlxPoint start = sectionCamera_->startPoint();
    camFollow->setPosition(start.x, start.y);
    // A target handed over replaces the one just placed, so the camera begins where it was left
    // instead of at the start point. Clearing the static keeps a later screen from picking it up
    // again.
    if (prevCamFollow) {
        camFollow = prevCamFollow;
        prevCamFollow = nullptr;
    }
    add(camFollow);
    // The follow factor is divided by the frame rate so that the camera moves at about the same
    // speed per second on any machine: 0.04 * 30 / 60 gives 0.02 a frame, and at 120 frames it is
    // 0.01. It is worked out once, at set-up.
    FlxG::camera->follow(camFollow, FlxCameraFollowStyle::LOCKON, 0.04 * 30 / framesPerSecond());
    FlxG::camera->setZoom(defaultCamZoom);
    // Puts the camera on its target at once; otherwise it would begin the song by gliding there at
    // the follow speed.
    FlxG::camera->focusOn(camFollow->getMidpoint());
}

// The song's opening. The story intros and dialogue come before the countdown on the songs that have
// them; every other song counts in at once.
void PlayState::openSong() { StoryIntro::open(*this); }

// Adding and removing must name the same events, object and methods for a listener to be matched.
// Turning the keys off can happen twice, first on leaving for the editor or the alternative pause
// screen and again in destroy().
void PlayState::listenToKeys(bool on) {
    auto self = std::static_pointer_cast<PlayState>(shared_from_this());
    if (on) {
        FlxG::stage().addEventListener(KeyboardEvent::KEY_DOWN, self, &PlayState::handleInput);
        FlxG::stage().addEventListener(KeyboardEvent::KEY_UP, self, &PlayState::releaseInput);
    } else {
        FlxG::stage().removeEventListener(KeyboardEvent::KEY_DOWN, self, &PlayState::handleInput);
        FlxG::stage().removeEventListener(KeyboardEvent::KEY_UP, self, &PlayState::releaseInput);
    }
}

// The argument is not used; the name comes from the chart. Sets curSong, which the paused and
// game-over texts need.
void PlayState::generateSong(const std::string&) {
    Conductor::changeBPM(Record::getFloat(SONG, "bpm"));
    curSong = Dyn::toString(Record::get(SONG, "song"));
    tracks_->loadVocals();
    notes = std::make_shared<FlxTypedGroup<Note>>();
    add(notes);
    // The song's own offset comes from its marker; a song without one plays at 0, whatever the last song had.
    songOffset = SongOffsetFile::read().value_or(0);
    // These notes wait outside the scene until the scroller spawns them, so the group's own update
    // and clean-up do not reach them; destroy() deals with those left over.
    for (auto& note : ChartNotes::build(SONG, PlayStateChangeables::Optimize)) unspawnNotes.push_back(std::move(note));
    // Opens the parts of update() that need notes to exist: replay taps, the section camera and
    // note stepping.
    generatedMusic = true;
}

void PlayState::generateStaticArrows(int player) { Receptors::generate(*this, player); }
void PlayState::appearStaticArrows() { Receptors::appear(); }
// Only records the request and tries once. If the preload is not ready, update() tries again every
// frame.
void PlayState::startCountdown() {
    countdownWaiting_ = true;
    startCountdownWhenLoaded();
}

// Waits for what the preload said at the top of the frame, not for the loaders themselves: the frame
// the count-in starts on then does not depend on how fast they were (headless runs wait for them
// before each frame, so a song whose assets are already cached counts in on its first frame too).
// From here until the song ends nothing is decoded on the main thread: an uncached sound or image is
// traced and comes out empty.
void PlayState::startCountdownWhenLoaded() {
    if (!countdownWaiting_ || !preload_->isReady()) return;
    // Cleared first, so one request starts one count-in although this is called each frame. The
    // playing mode is on before the count-in starts, so that already runs on loaded assets.
    countdownWaiting_ = false;
    tracks_->takePreloaded();
    Assets::setPlaying(true);
    countdown_->start();
}
void PlayState::startSong() { tracks_->startSong(); }
void PlayState::resyncVocals() {
    if (!songEnd_->ended()) tracks_->resync();  // an ended song's stopped tracks must not start again
}

void PlayState::addObject(const std::shared_ptr<FlxBasic>& object) { BackgroundVideo::addObject(*this, object); }
void PlayState::removeObject(const std::shared_ptr<FlxBasic>& object) { BackgroundVideo::removeObject(*this, object); }
void PlayState::backgroundVideo(const std::string& source) { BackgroundVideo::start(*this, source); }

void PlayState::tweenCamIn() {
    FlxTween::tween(FlxG::camera, {{"zoom", 1.3}}, Conductor::stepCrochet * 4 / 1000, {.ease = FlxEase::elasticInOut});
}

// =====================================================================================================
// [SECTION] Frame loop
// =====================================================================================================

void PlayState::update(double elapsed) {
    // Polled before the next call, which goes by the answer this one leaves for the frame.
    preload_->ready();
    startCountdownWhenLoaded();
    // A replay's taps come where key events do: before the frame.
    if (loadRep && generatedMusic && songStarted)
        ReplayPlayback::playTaps(*this, tracks_->positionAt(FlxG::frameClock));
    perfectMode = false;
    rebuildTimingsOnce();
    applyTempoAndSpeedEvents();
    if (PlayStateChangeables::botPlay && FlxG::keys.justPressed(FlxKey::ONE)) camHUD->visible = !camHUD->visible;
    BackgroundVideo::removeIfEnded(*this);
    if (executeModchart && luaModchart && songStarted) exchangeWithScript(elapsed);
    countNotesPerSecond();
    // Switches the player's icon between "bf-old" and the chart's player1, judged by the animation
    // playing now, so a second press switches back.
    if (FlxG::keys.justPressed(FlxKey::NINE))
        iconP1->animation.play(iconP1->animation.name() == "bf-old" ? Dyn::toString(Record::get(SONG, "player1"))
                                                                    : "bf-old");
    stageEffects_->updateTrain(elapsed);

    MusicBeatState::update(elapsed);

    hud_->updateScoreLine();
    handlePauseAndEditorKeys();
    hud_->updateIcons();
    // Caps health at the full bar between the two icon calls, so the faces are chosen from the
    // capped value. The lower end is left to checkDeath.
    if (health > 2) health = 2;
    hud_->updateIconFaces();
    // Moves the clock before the section camera, the song events and the notes, so that all of
    // them work with this frame's position.
    advanceSongClock();
    if (generatedMusic) sectionCamera_->update();
    easeZoom();
    songEvents_->update();
    checkDeath();
    if (!inCutscene && VeskEngineData::get<bool>("resetButton") && FlxG::keys.justPressed(FlxKey::R)) gameOver();

    // Spawning before stepping gives a note that has just come due its first step in the same
    // frame. Held keys are polled after that, against notes already in place.
    scroller_->spawnDue();
    if (generatedMusic) scroller_->stepNotes();
    if (VeskEngineData::get<bool>("cpuStrums")) scroller_->restCpuStrums();
    if (!inCutscene && songStarted) keyShit();
}

// Counts frames in updateFrame, builds the timing segments on the call that finds 4 and then rests
// at 5. Starting from 0, that is the fifth frame; setting the counter back to 4 or less brings
// about another build.
void PlayState::rebuildTimingsOnce() {
    if (updateFrame == 4) {
        TimingStruct::buildFromEvents(Record::get(SONG, "eventObjects"));
        updateFrame = 5;
    } else if (updateFrame != 5) {
        ++updateFrame;
    }
}

void PlayState::applyTempoAndSpeedEvents() {
    // There may be no segment for the position, in which case the tempo stays. Comparing with the
    // current tempo makes the change, and its trace, happen once per segment and not every frame.
    if (const auto segment = TimingStruct::getTimingAtTimestamp(Conductor::songPosition);
        segment && segment->bpm != Conductor::bpm) {
        trace("BPM CHANGE to " + Std::string(segment->bpm));
        Conductor::changeBPM(segment->bpm, false);
    }
    double speed = PlayStateChangeables::scrollSpeed;
    // The last event in list order that lies behind the current beat wins, so the list has to be
    // sorted by position. With speeds 2 at beat 16 and 3 at beat 32, beat 20 gives 2 and beat 33
    // gives 3. An event exactly on the current beat waits for a later frame, and with none behind,
    // the speed stays as it is.
    for (const Value& event : Record::get(SONG, "eventObjects")) {
        if (Dyn::toString(Record::get(event, "type")) == "Scroll Speed Change" &&
            Record::getFloat(event, "position") < curDecimalBeat)
            speed = Record::getFloat(event, "value");
    }
    PlayStateChangeables::scrollSpeed = speed;
}

// Gives the script its inputs, runs its update and only then reads back what it set. The clock is
// advanced further down in update(), so songPos is still the position of the frame before.
void PlayState::exchangeWithScript(double elapsed) {
    luaModchart->setVar("songPos", Conductor::songPosition);
    luaModchart->setVar("hudZoom", camHUD->zoom());
    luaModchart->setVar("cameraZoom", FlxG::camera->zoom());
    luaModchart->executeState("update", {elapsed});
    if (!luaModchart->running()) return;  // a closed script leaves the screen as it last read it
    for (const auto& wiggle : luaWiggles) {
        trace("wiggle le gaming");
        wiggle->update(elapsed);
    }
    FlxG::camera->angle = Dyn::toFloat(luaModchart->getVar("cameraAngle", "float"));
    camHUD->angle = Dyn::toFloat(luaModchart->getVar("camHudAngle", "float"));
    // A number counts by its whole part: 0.5 is false.
    const bool onlyStrums = LuaArgs::toBool(luaModchart->getVar("showOnlyStrums", "bool"));
    // Written in both directions every frame, so while a script runs, any other change to the
    // visibility of these six is overwritten.
    for (const std::shared_ptr<FlxBasic>& shown : std::initializer_list<std::shared_ptr<FlxBasic>>{
             healthBarBG, veskEngineWatermark, healthBar, iconP1, iconP2, scoreTxt})
        shown->visible = !onlyStrums;
    const bool opponentRow = LuaArgs::toBool(luaModchart->getVar("strumLine1Visible", "bool"));
    const bool playerRow = LuaArgs::toBool(luaModchart->getVar("strumLine2Visible", "bool"));
    // Lanes 0 to 3 of strumLineNotes are the opponent's row. The length and null checks let a row
    // that is incomplete pass without harm.
    for (int lane = 0; lane < 4; ++lane) {
        if (lane < strumLineNotes->length() && strumLineNotes->members[lane])
            strumLineNotes->members[lane]->visible = opponentRow;
        if (lane < playerStrums->length() && playerStrums->members[lane])
            playerStrums->members[lane]->visible = playerRow;
    }
}

// Expects the newest hit at the front: it drops hits from the back and stops at the first that is
// young enough. At 5000 ms with hits at 4900, 4200 and 3900, the last goes and nps is 2. The times
// are wall-clock, not song position.
void PlayState::countNotesPerSecond() {
    const double now = Date::nowMs();
    while (!notesHitArray.empty() && notesHitArray.back() + 1000 < now) notesHitArray.pop_back();
    nps = static_cast<int>(notesHitArray.size());
    if (nps > maxNPS) maxNPS = nps;
}

void PlayState::handlePauseAndEditorKeys() {
    const auto input = controls();
    // Needs a count-in that has begun as well as canPause, so the menu cannot open over an intro
    // or its dialogue.
    if (input && input->PAUSE() && startedCountdown && canPause) pause();
    if (FlxG::keys.justPressed(FlxKey::SEVEN)) {
        BackgroundVideo::stopForEditor(*this);
        // The rest of update() still runs after the switch is requested; this keeps checkDeath
        // from opening the game-over overlay in that time.
        cannotDie = true;
        DiscordClient::changePresence("Chart Editor", "", "", true);
        FlxG::switchState(std::make_shared<ChartingState>());
        listenToKeys(false);
        if (luaModchart) {
            // The pointer is cleared along with the script because stepHit and update() test it
            // before they use it.
            luaModchart->die();
            luaModchart = nullptr;
        }
    }
}

void PlayState::pause() {
    Assets::setPlaying(false);  // before the menu is made: it loads what it shows
    persistentUpdate = false;
    persistentDraw = true;
    // Has to be set before openSubState, which halts the tracks and the count-in timer only when
    // it finds this flag.
    paused = true;
    // A draw from 0 to 100 falls below 0.1 about once in a thousand pauses; then the whole screen
    // is left and no menu is opened.
    if (FlxG::random.float_(0, 100) < 0.1) {
        trace("ALT PAUSE EASTER EGG");
        listenToKeys(false);
        FlxG::switchState(std::make_shared<AltPauseState>());
        return;
    }
    const FlxPoint at = boyfriend->getScreenPosition();
    openSubState(std::make_shared<PauseSubState>(at.x, at.y));
}

void PlayState::advanceSongClock() {
    // Past the end the clock holds: no beat, step, resync or scripted event runs behind the results.
    if (songEnd_->ended()) return;
    // During the count-in the clock moves only once the countdown has started, and crossing 0
    // starts the music. The early return keeps the position bar and songTime untouched until then.
    if (startingSong) {
        if (!startedCountdown) return;
        tracks_->advanceClock();
        if (Conductor::songPosition >= 0) startSong();
        return;
    }
    tracks_->advanceClock();
    songPositionBar = Conductor::songPosition;
    if (paused) return;
    const int ticks = FlxG::game ? FlxG::game->ticks() : 0;
    // songTime runs on by the game's ticks and, when the song position has moved, is averaged with
    // it, which smooths uneven steps. From 1000, a frame of 16 ticks gives 1016, and with the
    // position at 1010 the result is 1013.
    songTime += ticks - previousFrameTime;
    previousFrameTime = ticks;
    if (Conductor::lastSongPos != Conductor::songPosition) {
        songTime = (songTime + Conductor::songPosition) / 2;
        Conductor::lastSongPos = Conductor::songPosition;
    }
}

void PlayState::easeZoom() {
    if (!camZooming) return;
    FlxG::camera->setZoom(defaultCamZoom + (FlxG::camera->zoom() - defaultCamZoom) * 0.95);
    camHUD->setZoom(1 + (camHUD->zoom() - 1) * 0.95);
}

// Health of exactly 0 counts as dead. After time travel the player is put back to 1, half of the
// full 2, instead of dying.
void PlayState::checkDeath() {
    if (health > 0 || cannotDie) return;
    if (usedTimeTravel) {
        health = 1;
        return;
    }
    gameOver();
}

void PlayState::gameOver() {
    Assets::setPlaying(false);  // before the overlay is made: it loads what it shows
    boyfriend->stunned = true;
    persistentUpdate = false;
    persistentDraw = false;
    paused = true;
    tracks_->stopTracks();
    const FlxPoint at = boyfriend->getScreenPosition();
    openSubState(std::make_shared<GameOverSubstate>(at.x, at.y));
    // Sent after openSubState on purpose: with `paused` set, that call sends the paused text,
    // which would otherwise replace this one.
    DiscordClient::changePresence(PlayPresence::gameOver(*this), PlayPresence::state(*this, true), iconRPC);
}

// =====================================================================================================
// [SECTION] Pause, focus and steps
// =====================================================================================================

void PlayState::openSubState(std::shared_ptr<FlxSubState> sub) {
    Assets::setPlaying(false);  // an overlay loads what it shows as it is created
    // The flag separates a pause or a death from other overlays; one opened without it leaves the
    // tracks, the presence and the count-in timer running.
    if (paused) {
        tracks_->pauseTracks();
        DiscordClient::changePresence(PlayPresence::paused(*this), PlayPresence::state(*this, false), iconRPC);
        if (startTimer && !startTimer->finished) startTimer->active = false;
    }
    MusicBeatState::openSubState(std::move(sub));
}

void PlayState::closeSubState() {
    if (paused) {
        if (FlxG::sound.music && !startingSong) resyncVocals();
        if (startingSong) tracks_->holdClock();  // the count-in goes on from where it was paused
        if (startTimer && !startTimer->finished) startTimer->active = true;
        paused = false;
        // A finished count-in timer means the song is under way, so the presence shows the time
        // left. With the timer unfinished or never made, it shows just the mode and the song line.
        if (startTimer && startTimer->finished) {
            DiscordClient::changePresence(PlayPresence::details(*this), PlayPresence::state(*this, true), iconRPC, true,
                                          songLength - Conductor::songPosition);
        } else {
            DiscordClient::changePresence(detailsText, PlayPresence::songLine(*this, curSong), iconRPC);
        }
    }
    MusicBeatState::closeSubState();
    // Goes back to the playing mode only between the count-in's start and the song's end; before
    // and after that the screen may still load what it shows.
    if (startedCountdown && !songEnd_->ended()) Assets::setPlaying(true);
}

void PlayState::focusOut() {
    // Keeps a second menu from opening over a pause or the game-over overlay. Unlike pause(), this
    // path asks for neither canPause nor a started countdown.
    if (paused) return;
    Assets::setPlaying(false);  // before the menu is made: it loads what it shows
    persistentUpdate = false;
    persistentDraw = true;
    paused = true;
    tracks_->pauseTracks();
    const FlxPoint at = boyfriend->getScreenPosition();
    openSubState(std::make_shared<PauseSubState>(at.x, at.y));
}

void PlayState::stepHit() {
    MusicBeatState::stepHit();
    if (!songEnd_->ended()) tracks_->resyncIfDrifted();
    if (executeModchart && luaModchart) {
        luaModchart->setVar("curStep", curStep);
        luaModchart->executeState("stepHit", {curStep});
    }
    // Read again on every step, so the time left sent below follows the music that is loaded now;
    // without music the last length stays.
    if (FlxG::sound.music) songLength = FlxG::sound.music->length();
    DiscordClient::changePresence(PlayPresence::details(*this), PlayPresence::state(*this, false), iconRPC, true,
                                  songLength - Conductor::songPosition);
}

void PlayState::beatHit() {
    MusicBeatState::beatHit();
    BeatHandler::beatHit(*this);
}

// =====================================================================================================
// [SECTION] Input and judgement (PlayerInput, Judgement)
// =====================================================================================================

void PlayState::handleInput(const KeyboardEvent& event) { input_->keyDown(event); }
void PlayState::releaseInput(const KeyboardEvent& event) { input_->keyUp(event); }
void PlayState::keyShit() { input_->poll(); }

// Takes the song position at the moment of the call as the time of the hit, as noteMiss does for a
// miss.
void PlayState::goodNoteHit(const std::shared_ptr<Note>& note, bool resetMashViolation) {
    judgement_->goodNoteHit(note, Conductor::songPosition, resetMashViolation);
}

void PlayState::noteMiss(int direction, const std::shared_ptr<Note>& note) {
    judgement_->noteMiss(direction, note, Conductor::songPosition);
}

void PlayState::updateAccuracy() { judgement_->updateAccuracy(); }

// =====================================================================================================
// [SECTION] End
// =====================================================================================================

void PlayState::endSong() { songEnd_->run(); }

// =====================================================================================================
// [SECTION] Stage effects and story intros (StageEffects, StoryIntro)
// =====================================================================================================

void PlayState::lightningStrikeShit() { stageEffects_->lightningStrikeShit(); }
void PlayState::fastCarDrive() { stageEffects_->fastCarDrive(); }
void PlayState::resetFastCar() { stageEffects_->resetFastCar(); }
void PlayState::trainStart() { stageEffects_->trainStart(); }
void PlayState::updateTrainPos() { stageEffects_->updateTrainPos(); }
void PlayState::trainReset() { stageEffects_->trainReset(); }
void PlayState::schoolIntro(std::shared_ptr<DialogueBox> box) { StoryIntro::schoolIntro(*this, std::move(box)); }
void PlayState::spaceIntro(std::shared_ptr<DialogueBox> box) { StoryIntro::spaceIntro(*this, std::move(box)); }

// The video, script, events, tracks and preload are let go while the scene's members still exist;
// the base class destroys those afterwards.
void PlayState::destroy() {
    Assets::setPlaying(false);  // every way off the screen comes here
    Conductor::recalculateTimings();  // a replay's own hit windows end with its screen
    BackgroundVideo::stopOnLeaving(*this);
    ModchartState::closeFor(*this);
    songEvents_->release();
    listenToKeys(false);
    tracks_->release();
    preload_->release();
    MusicBeatState::destroy();
    // `instance` names this screen after it is gone: what it holds outside its members goes now,
    // so their pictures leave the caches at this switch.
    for (FlxBasic* loose : {static_cast<FlxBasic*>(dialogueBox.get()), static_cast<FlxBasic*>(strumLine.get())})
        if (loose && !loose->destroyed()) loose->destroy();
    // Notes that never came due were not added to the scene, so the base class has not destroyed
    // them. The list is emptied too, since `instance` would keep them alive.
    for (const auto& note : unspawnNotes) note->destroy();
    unspawnNotes.clear();
}
