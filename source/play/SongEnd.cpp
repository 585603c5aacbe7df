// End of song: saving and the roads to the next screen.
#include "play/SongEnd.h"

#include <algorithm>
#include <cmath>

#include "app/Application.h"
#include "app/Window.h"
#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "core/Trace.h"
#include "display/FlxSprite.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "modchart/ModchartState.h"
#include "play/BackgroundVideo.h"
#include "play/OffsetCalibration.h"
#include "play/PlayState.h"
#include "play/SongTracks.h"
#include "render/FlxCamera.h"
#include "rhythm/Conductor.h"
#include "rhythm/Ratings.h"
#include "rhythm/Record.h"
#include "rhythm/Replay.h"
#include "rhythm/Song.h"
#include "rhythm/SongError.h"
#include "scenes/Cutscene3SubState.h"
#include "scenes/ResultsScreen.h"
#include "settings/Highscore.h"
#include "settings/PlayStateChangeables.h"
#include "settings/VeskEngineData.h"
#include "shell/HelperFunctions.h"
#include "shell/LoadingState.h"
#include "shell/Main.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sys/StringTools.h"
#include "tween/FlxTimer.h"

namespace {

// Closes a finished song and chooses the screen that follows. run is the single way in: it stops
// input, script and sound, stores the replay and scores, then branches to offset calibration, the
// story week or freeplay. A story week goes on through nextStorySong while the playlist has songs
// left and finishes in endWeek. The order matters, since the branches rely on the scores being
// saved and the playlist being already shortened.
void closeScript() {
    if (!PlayState::luaModchart) return;
    PlayState::luaModchart->die();
    // Cleared after die, so the other tests of luaModchart see that no script is running.
    PlayState::luaModchart = nullptr;
}

void playMenuMusic() { FlxG::sound.playMusic(Paths::music("freakyMenu")); }

}  // namespace

SongEnd::SongEnd(PlayState& play) : play_(play) {}

std::string SongEnd::scoreKey(const std::string& title) {
    // Spaces go first, so "Dad Battle" and "Dad-Battle" both meet the comparison below and end as
    // "Dadbattle".
    std::string key = StringTools::replace(title, " ", "-");
    if (key == "Dad-Battle") return "Dadbattle";
    if (key == "Philly-Nice") return "Philly";
    return key;
}

void SongEnd::run() {
    // A second pass would save the scores again and take another song off the playlist.
    if (ended_) return;
    ended_ = true;
    Assets::setPlaying(false);  // the song is over: what comes next may load as it likes
    play_.listenToKeys(false);
    BackgroundVideo::stopAtSongEnd(play_);
    if (PlayState::isStoryMode) PlayState::campaignMisses = PlayState::misses;
    // A watched replay is not saved again; only the settings it replaced are reset.
    if (PlayState::loadRep) {
        PlayStateChangeables::resetAfterReplay();
    } else {
        PlayState::rep->SaveReplay(play_.saveNotes, play_.saveJudge, play_.replayAna);
    }
    // A cap of 500 drops to 290 for the screens that follow, while 240 stays as it is.
    if (VeskEngineData::get<double>("fpsCap") > 290) Main::setFPSCap(290);
    closeScript();

    play_.canPause = false;
    if (FlxG::sound.music) {
        FlxG::sound.music->volume = 0;
        FlxG::sound.music->pause();
    }
    play_.vocals->volume = 0;
    play_.vocals->pause();
    // Done ahead of the branches, so the scores are stored whichever screen comes next.
    saveScores();

    // Calibration leaves here, before the campaign score and the playlist are touched.
    if (PlayState::offsetTesting) return OffsetCalibration::finish(play_);
    if (PlayState::isStoryMode) {
        PlayState::campaignScore += HelperFunctions::roundHalfUp(play_.songScore);
        // The front entry is the song just played: with two songs left, one remains and becomes
        // the next. The test is needed because erasing from an empty vector is undefined.
        if (!PlayState::storyPlaylist.empty()) PlayState::storyPlaylist.erase(PlayState::storyPlaylist.begin());
        if (PlayState::storyPlaylist.empty()) {
            endWeek();
        } else {
            nextStorySong();
        }
    } else {
        backToFreeplay();
    }
}

void SongEnd::saveScores() {
    // A chart without a valid score leaves both the high score and the combo rank untouched.
    if (!Record::getBool(PlayState::SONG, "validScore")) return;
    const std::string key = scoreKey(Dyn::toString(Record::get(PlayState::SONG, "song")));
    Highscore::saveScore(key, HelperFunctions::roundHalfUp(play_.songScore), PlayState::storyDifficulty);
    Highscore::saveCombo(key, Ratings::GenerateLetterRank(play_.accuracy), PlayState::storyDifficulty);
}

void SongEnd::openResults() {
    play_.openSubState(std::make_shared<ResultsScreen>());
    // The flag goes up one second after the results open, not together with them.
    std::make_shared<FlxTimer>()->start(1, [](FlxTimer&) { PlayState::inResults = true; });
}

void SongEnd::endWeek() {
    play_.transIn = FlxTransitionableState::defaultTransIn;
    play_.transOut = FlxTransitionableState::defaultTransOut;
    play_.paused = true;
    play_.tracks().stopTracks();
    // The results open on top of this screen, so the menu music and the switch to the story menu
    // belong only to the other branch.
    if (VeskEngineData::get<bool>("scoreScreen")) {
        openResults();
    } else {
        playMenuMusic();
        Conductor::changeBPM(120);
        FlxG::switchState(std::make_shared<StoryMenuState>());
    }
    // run has already closed the script, so this call normally finds none and returns at once.
    closeScript();
    // campaignScore already includes the last song, since run added it before coming here.
    if (Record::getBool(PlayState::SONG, "validScore"))
        Highscore::saveWeekScore(PlayState::storyWeek, PlayState::campaignScore, PlayState::storyDifficulty);
    StoryMenuState::unlockNextWeek(PlayState::storyWeek);
}

void SongEnd::nextStorySong() {
    const std::string next = PlayState::storyPlaylist.front();
    // The chart name is built from the same key the scores are kept under, plus the difficulty,
    // while the title itself goes to the loader unchanged.
    const std::string chart = Highscore::formatSong(scoreKey(next), PlayState::storyDifficulty);
    trace("LOADING NEXT SONG");
    trace(chart);
    const std::string folder = StringTools::toLowerCase(StringTools::replace(next, " ", "-"));
    if (folder == "eggnog") {
        // Starts one screen up and to the left and spans three each way: at 1280 px and zoom 1 it
        // covers -1280 to 2560. The zero scroll factor keeps it there when the camera moves. The
        // HUD has its own camera and is hidden separately.
        auto blackout = std::make_shared<FlxSprite>(-FlxG::width * FlxG::camera->zoom(),
                                                    -FlxG::height * FlxG::camera->zoom());
        blackout->makeGraphic(FlxG::width * 3, FlxG::height * 3, FlxColor::BLACK);
        blackout->scrollFactor.set(0, 0);
        play_.add(blackout);
        play_.camHUD->visible = false;
        FlxG::sound.play(Paths::sound("Lights_Shut_off"));
    }
    try {
        // SONG is assigned only once loading succeeds. If it throws, the old chart stays, and the
        // return below leaves before the skip flags are set.
        PlayState::SONG = Song::loadFromJson(chart, next);
    } catch (const std::exception& error) {
        trace(error.what());
        if (auto* app = Application::current(); app && app->window())
            app->window()->alert("The next song's chart cannot be loaded:\n" + std::string(error.what()), "Vesk Engine");
        FlxG::switchState(std::make_shared<StoryMenuState>());
        return;
    }
    if (FlxG::sound.music) FlxG::sound.music->stop();
    // The transformation cutscene comes before the week's last song and starts it itself. It is asked
    // for before the skip flags are set, so this screen leaves with its exit fade and the flags act on
    // the cutscene (no fades of its own); the next song then fades in as usual.
    const bool cutscene = folder == "singularity";
    if (cutscene) FlxG::switchState(std::make_shared<Cutscene3SubState>());
    FlxTransitionableState::skipNextTransIn = true;
    FlxTransitionableState::skipNextTransOut = true;
    // Kept in a static, so the follow point outlives this screen.
    PlayState::prevCamFollow = play_.camFollow;
    // With the cutscene the switch has already been asked for, and a second request here would
    // compete with it.
    if (!cutscene) LoadingState::loadAndSwitchState(std::make_shared<PlayState>());
}

void SongEnd::backToFreeplay() {
    trace("WENT BACK TO FREEPLAY??");
    play_.paused = true;
    play_.tracks().stopTracks();
    // As at the end of a week, the results open over this screen; without them freeplay follows
    // directly.
    if (VeskEngineData::get<bool>("scoreScreen")) {
        openResults();
    } else {
        FlxG::switchState(std::make_shared<FreeplayState>());
    }
}
