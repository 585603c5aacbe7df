// Song options of qvt-screenshot: start a song directly, report what was played.
#include "SongRun.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "app/Application.h"
#include "core/FlxG.h"
#include "core/FlxState.h"
#include "core/FlxSubState.h"
#include "json/Json.h"
#include "play/PlayState.h"
#include "rhythm/Record.h"
#include "rhythm/Replay.h"
#include "rhythm/ReplayRecord.h"
#include "rhythm/Song.h"
#include "save/FlxSave.h"
#include "settings/Highscore.h"
#include "shell/LoadingState.h"
#include "shell/Paths.h"
#include "sound/AudioDevice.h"
#include "sys/AppStorage.h"
#include "sys/File.h"
#include "sys/Path.h"

namespace {

// Starts a song or replay directly and records what the run showed. After parse has taken the
// options, beforeFrame starts the song once, as soon as a state exists, and calls watch on every
// frame. That notes changes of screen and keeps the newest song's entry up to date, and
// writeReport finally dumps both lists as JSON. PlayState's static fields carry the chosen song
// into the gameplay screen, and its judgement counters back out.
std::string className(const FlxBasic& object) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    std::string readable = status == 0 && name ? name : typeid(object).name();
    // The demangler allocates the name with malloc, so it needs free, which also accepts the null
    // of a failed call.
    std::free(name);
    return readable;
}

// The screen and its open overlays, outermost first: "PlayState > ResultsScreen".
std::string screenName() {
    if (!FlxG::state) return "";
    std::string name = className(*FlxG::state);
    for (auto sub = FlxG::state->subState(); sub; sub = sub->subState()) name += " > " + className(*sub);
    return name;
}

// Mixes static counters with fields of this one screen. The key "ended" is simply the inverse of
// canPause.
Value counters(const PlayState& play) {
    return {{"sicks", PlayState::sicks}, {"goods", PlayState::goods}, {"bads", PlayState::bads},
            {"shits", PlayState::shits}, {"misses", PlayState::misses},       {"score", play.songScore},
            {"accuracy", play.accuracy}, {"highestCombo", PlayState::highestCombo}, {"health", play.health},
            {"ended", !play.canPause}};
}

}  // namespace

bool SongRun::parse(std::vector<std::string>& args, std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        const bool takesValue = flag == "--song" || flag == "--difficulty" || flag == "--report" || flag == "--replay";
        // The comma operator sets the message first and then returns false; the other errors here
        // use the same form.
        if (takesValue && i + 1 >= args.size()) return error = "missing value after " + flag, false;
        if (flag == "--song") {
            song_ = args[++i];
        } else if (flag == "--difficulty") {
            const std::string& value = args[++i];
            // Comparing whole strings rejects input such as "12" or "1x", so the digit arithmetic
            // below can only give 0, 1 or 2.
            if (value != "0" && value != "1" && value != "2") return error = "--difficulty needs 0, 1 or 2", false;
            difficulty_ = value[0] - '0';
        } else if (flag == "--botplay") {
            botplay_ = true;
        } else if (flag == "--report") {
            reportPath_ = args[++i];
        } else if (flag == "--replay") {
            replayFile_ = args[++i];
        } else {
            rest.push_back(flag);
        }
    }
    // Checked after the loop so that the options may come in any order. args is replaced only once
    // these checks pass.
    if ((difficulty_ != 1 || botplay_) && song_.empty()) return error = "--difficulty and --botplay need --song", false;
    if (!song_.empty() && !replayFile_.empty()) return error = "--song and --replay exclude each other", false;
    args = std::move(rest);
    return true;
}

void SongRun::useFreshUserFolder() {
    // A writable array, because mkdtemp replaces the X characters in place with the name it
    // creates.
    char folder[] = "/tmp/qvt-screenshot-XXXXXX";
    if (mkdtemp(folder)) AppStorage::setOverride(folder);
}

void SongRun::beforeFrame(Application& app, int) {
    // The song starts as soon as the program's first screen is up.
    if (!started_ && startsSong() && FlxG::state) {
        // Set before the attempt, so a song that fails to load is not tried again on the next
        // frame.
        started_ = true;
        try {
            startSong();
        } catch (const std::exception& failure) {
            const std::string option = song_.empty() ? "--replay " + replayFile_ : "--song " + song_;
            std::fprintf(stderr, "qvt-screenshot: %s: %s\n", option.c_str(), failure.what());
            app.exit(2);
        }
    }
    watch();
}

void SongRun::startSong() {
    // The first screen has bound the save slot and set up the players; the song takes over from it.
    // The sound then runs on the frame clock like everything else in the run.
    AudioDevice::close();
    AudioDevice::open(AudioDevice::Mode::Loopback);
    FlxG::save.set("botplay", botplay_);
    PlayState::isStoryMode = false;
    PlayState::isSM = false;
    if (!replayFile_.empty()) {
        loadReplay();
    } else {
        PlayState::SONG = Song::loadFromJson(Highscore::formatSong(song_, difficulty_), song_);
        PlayState::storyDifficulty = difficulty_;
    }
    // PlayState is created last, after its static fields have been filled for the song or replay.
    LoadingState::loadAndSwitchState(std::make_shared<PlayState>());
}

void SongRun::loadReplay() {
    // The replay keeps the bare file name, while its content is read from the full path given on
    // the command line.
    auto rep = std::make_shared<Replay>(Path::withoutDirectory(replayFile_));
    rep->replay = Json::parse(File::getContent(replayFile_));
    // These checks throw before SONG, rep or loadRep is touched, so a bad file leaves those as
    // they were; beforeFrame reports the message and exits with code 2.
    if (!ReplayRecord::looksLikeReplay(rep->replay)) throw std::runtime_error("not a replay file");
    if (Record::getBool(rep->replay, "sm")) throw std::runtime_error("StepMania replays are not played here");
    const int difficulty = Record::getInt(rep->replay, "songDiff");
    if (difficulty < 0 || difficulty > 2) throw std::runtime_error("its difficulty is not 0, 1 or 2");
    const std::string key = Paths::songFolder(Dyn::toString(Record::get(rep->replay, "songName")));
    PlayState::SONG = Song::loadFromJson(Highscore::formatSong(key, difficulty), key);
    PlayState::storyDifficulty = difficulty;
    PlayState::storyWeek = 0;
    PlayState::rep = std::move(rep);
    PlayState::loadRep = true;
}

void SongRun::watch() {
    // Records changes only: a screen that stays up for many frames is listed once, but going from
    // A to B and back to A gives three entries.
    if (const std::string name = screenName(); !name.empty() && name != lastScreen_) {
        screens_.push_back(name);
        lastScreen_ = name;
    }
    const auto play = std::dynamic_pointer_cast<PlayState>(FlxG::state);
    // A different address means a different gameplay screen and opens a new song entry. Leaving
    // gameplay resets it to null, so the next PlayState is counted as new. The pointer is only
    // compared, never followed.
    if (play.get() != currentPlay_) {
        currentPlay_ = play.get();
        if (play) {
            // The snapshot is taken when the screen is first seen, as the base for the subtraction
            // below.
            songStart_ = counters(*play);
            songs_.push_back({{"song", play->curSong}, {"difficulty", PlayState::storyDifficulty}});
            if (PlayState::loadRep) songs_.back()["replayed"] = PlayState::rep->path;
        }
    }
    if (!play) return;
    // Judgement counters of this song alone: a story week keeps counting from song to song.
    Value song = counters(*play);
    // With 120 sicks at the start and 200 now, the song reports 80. Misses, score and the other
    // values are reported as read.
    for (const char* counter : {"sicks", "goods", "bads", "shits"})
        song[counter] = song[counter].get<int>() - songStart_[counter].get<int>();
    // Overwrites the entry on each frame, so the report holds the values of the last frame on
    // which this screen was watched. An entry exists here, because a PlayState first seen above
    // has just added one.
    for (auto& [key, value] : song.items()) songs_.back()[key] = value;
    // The file this play was saved in, once the song has ended ("na" before).
    if (!PlayState::loadRep && PlayState::rep) songs_.back()["replay"] = PlayState::rep->path;
}

bool SongRun::writeReport(std::string& error) const {
    if (reportPath_.empty()) return true;
    std::ofstream out(reportPath_);
    if (!out) return error = "cannot write " + reportPath_, false;
    out << Value{{"screens", screens_}, {"songs", songs_}}.dump(2) << "\n";
    // The stream's state is tested after writing, so a write error seen by then also returns false
    // with the message set.
    return static_cast<bool>(out) || (error = "cannot write " + reportPath_, false);
}
