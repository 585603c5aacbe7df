// Replay loader: listing, labels and details, and the checks before a replay's song starts.
#include "options/LoadReplayState.h"

#include <algorithm>

#include "core/FlxG.h"
#include "core/Trace.h"
#include "menus/Alphabet.h"
#include "menus/MenuList.h"
#include "menus/MenuText.h"
#include "options/OptionsMenu.h"
#include "play/PlayState.h"
#include "rhythm/Record.h"
#include "rhythm/Replay.h"
#include "rhythm/Song.h"
#include "rhythm/smTools/SMFile.h"
#include "scenes/ResultsScreen.h"
#include "settings/Highscore.h"
#include "shell/AlertBox.h"
#include "shell/CoolUtil.h"
#include "shell/LoadingState.h"
#include "shell/Paths.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sys/FileSystem.h"
#include "sys/Path.h"
#include "sys/StringTools.h"
#include "text/FlxText.h"

namespace {

// How a song's name is compared with the week table: blanks as "-", case ignored.
std::string folderKey(const std::string& name) { return StringTools::toLowerCase(StringTools::replace(name, " ", "-")); }

// Reads one field of the replay's record as text, whatever type it is stored in.
std::string text(const Replay& replay, const char* field) { return Dyn::toString(Record::get(replay.replay, field)); }

}  // namespace

LoadReplayState::LoadReplayState(std::shared_ptr<TransitionData> transIn, std::shared_ptr<TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {}

// ---- Set-up ----

void LoadReplayState::create() {
    listReplays();
    // One character stands for the whole week; weeks 5 and 6 name one per song. In this class the
    // table serves to find a song's week number for startReplay().
    addWeek({"Bopeebo", "Fresh", "Dadbattle"}, 1, {"dad"});
    addWeek({"Spookeez", "South", "Monster"}, 2, {"spooky"});
    addWeek({"Joss", "Philly", "Blammed"}, 3, {"joss"});
    addWeek({"Satin-Panties", "High", "Milf"}, 4, {"mom"});
    addWeek({"Cocoa", "Eggnog", "Winter-Horrorland"}, 5, {"parents-christmas", "parents-christmas", "monster-christmas"});
    addWeek({"Senpai", "Roses", "Thorns"}, 6, {"senpai", "senpai", "spirit"});
    addWeek({"Asteroids", "Weightless", "Event-Horizon"}, 7, {"zarn"});

    for (std::size_t i = 0; i < controlsStrings.size(); ++i) {
        // The file name has to be copied before the label overwrites it: controlsStrings holds
        // file names up to here and labels afterwards, with row i and actualNames[i] belonging
        // together.
        actualNames.push_back(controlsStrings[i]);
        controlsStrings[i] = rowLabel(actualNames[i], *readReplay(actualNames[i], Read::Summary));
    }
    // The placeholder gets a label but no file name. actualNames stays empty, and that is what
    // changeSelection() and update() test before they index it.
    if (controlsStrings.empty()) controlsStrings.push_back(NO_REPLAYS);

    add(OptionsMenu::background());
    grpControls = std::make_shared<FlxTypedGroup<Alphabet>>();
    add(grpControls);
    for (std::size_t i = 0; i < controlsStrings.size(); ++i)
        grpControls->add(MenuList::boldRow(controlsStrings[i], static_cast<int>(i)));

    versionShit = MenuText::edgeLine(FlxG::height - 34,
                         "Replay Loader (ESCAPE TO GO BACK)\nNOTICE!!!! Replays are in a beta stage, and they are "
                         "probably not 100% correct. expect misses and other stuff that isn't there!\n");
    add(versionShit);
    poggerDetails = MenuText::edgeLine(34, "Replay Details - \nnone");
    add(poggerDetails);

    // Fills the details and highlights row 0, so the rows and the details text must exist by now.
    changeSelection(0);
    MusicBeatState::create();
}

// Files only (a folder gets no row), in character-code order.
void LoadReplayState::listReplays() {
    const std::string folder = Replay::folder();
    // The name is appended directly to the folder, which therefore has to end with its separator.
    for (const std::string& name : FileSystem::readDirectory(folder))
        if (!FileSystem::isDirectory(folder + name)) controlsStrings.push_back(name);
    // Sorted before create() builds the labels, so the rows and the files behind them share one
    // order.
    std::sort(controlsStrings.begin(), controlsStrings.end());
    std::string listed;
    for (const auto& name : controlsStrings) listed += (listed.empty() ? "" : ",") + name;
    trace("[" + listed + "]");
}

// A single character is used for every song. Otherwise there must be at least one per song: at()
// throws std::out_of_range when the list is shorter.
void LoadReplayState::addWeek(const std::vector<std::string>& weekSongs, int week,
                              const std::vector<std::string>& characters) {
    for (std::size_t i = 0; i < weekSongs.size(); ++i)
        addSong(weekSongs[i], week, characters.size() == 1 ? characters[0] : characters.at(i));
}

void LoadReplayState::addSong(const std::string& songName, int week, const std::string& character) {
    songs.emplace_back(songName, week, character);
}

// Returns 0 for a song that is not in the table, and the last match if a name occurs twice. "satin
// panties" and "Satin-Panties" both become "satin-panties" and give week 4.
int LoadReplayState::getWeekNumbFromSong(const std::string& name) const {
    int week = 0;
    for (const SongMetadata& song : songs)
        if (folderKey(song.songName) == folderKey(name)) week = song.week;
    return week;
}

// ---- Replays, labels and details ----

std::shared_ptr<Replay> LoadReplayState::readReplay(const std::string& fileName, Read read) {
    return read == Read::Summary ? Replay::LoadSummary(fileName) : Replay::LoadReplay(fileName);
}

// Cuts at the first "time" anywhere in the name, so "Fresh-time5" gives "Fresh-" and a name
// without it is kept whole. An unknown difficulty adds nothing after the blank.
std::string LoadReplayState::rowLabel(const std::string& fileName, const Replay& replay) {
    const auto difficulty = CoolUtil::difficultyFromInt(Record::getInt(replay.replay, "songDiff"));
    return fileName.substr(0, fileName.find("time")) + " " + StringTools::toUpperCase(difficulty.value_or(""));
}

std::string LoadReplayState::details(const Replay& replay) {
    // startReplay() makes the same comparison, so a replay marked OUTDATED here is not started
    // there.
    const std::string version = text(replay, "replayGameVer");
    return "Replay Details - \nDate Created: " + text(replay, "timestamp") + "\nSong: " + text(replay, "songName") +
           "\nReplay Version: " + version + " (" + (version == Replay::version ? "Latest" : "OUTDATED not useable!") +
           ")\n";
}

// Wraps past either end: with 5 rows, -1 becomes 4 and 5 becomes 0. There is at least one row,
// because create() adds the placeholder to an empty list.
void LoadReplayState::changeSelection(int change) {
    FlxG::sound.play(Paths::sound("scrollMenu"), 0.4);
    const int rows = static_cast<int>(controlsStrings.size());
    curSelected += change;
    if (curSelected < 0) curSelected = rows - 1;
    if (curSelected >= rows) curSelected = 0;

    // Without files, an unnamed Replay supplies the values for the details. Otherwise the selected
    // file is read again on each call.
    const auto replay =
        actualNames.empty() ? std::make_shared<Replay>("") : readReplay(actualNames[curSelected], Read::Summary);
    poggerDetails->setText(details(*replay));

    MenuList::highlight(*grpControls, curSelected);
}

// ---- Frame loop ----

void LoadReplayState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    const auto player = controls();
    if (!player) return;
    if (player->BACK()) FlxG::switchState(std::make_shared<OptionsMenu>());
    if (player->UP_P()) changeSelection(-1);
    if (player->DOWN_P()) changeSelection(1);
    // With only the placeholder row there is no file to start, and indexing actualNames would run
    // past its end.
    if (player->ACCEPT() && !actualNames.empty()) startReplay(actualNames[curSelected]);
}

// A replay that cannot be played leaves no replay mode behind.
void LoadReplayState::dropReplay() {
    PlayState::rep = nullptr;
    PlayState::loadRep = false;
    PlayState::isSM = false;
}

void LoadReplayState::startReplay(const std::string& fileName) {
    trace("loading " + fileName);
    // The replay and its mode are set before the checks, so each early return below has to go
    // through dropReplay().
    PlayState::rep = readReplay(fileName);
    PlayState::loadRep = true;
    // Comes first because a replay that could not be read holds default values, which the later
    // checks would take for real ones.
    if (!PlayState::rep->readError.empty()) {
        AlertBox::show("The replay " + fileName + " cannot be played: " + PlayState::rep->readError, "Replays");
        return dropReplay();
    }
    // Refers into the object held by PlayState::rep. dropReplay() lets go of that object, so
    // record must not be read after it.
    const Value& record = PlayState::rep->replay;
    if (text(*PlayState::rep, "replayGameVer") != Replay::version) return dropReplay();

    const std::string songName = text(*PlayState::rep, "songName");
    const int difficulty = Record::getInt(record, "songDiff");
    const bool isSM = Record::getBool(record, "sm");
    Value song;
    std::shared_ptr<SMFile> smFile;
    std::string smFolder;
    if (isSM) {
        const auto chart = Replay::readStepManiaChart(text(*PlayState::rep, "chartPath"));
        if (!chart) return dropReplay();
        // Blanks become underscores: "My Song" is looked for as "My_Song.sm" in the chart's
        // folder.
        const std::string smName = StringTools::replace(songName, " ", "_") + ".sm";
        const std::string smPath = chart->folder + "/" + smName;
        try {
            // The song's name becomes a file name inside the chart's folder: one path part, nothing more.
            if (!Path::isSingleComponent(smName)) throw std::runtime_error("not a file name: " + smName);
            smFile = SMFile::loadFile(smPath);
            // Thrown inside the try block so that an unplayable chart ends in the same alert and
            // clean-up as an unreadable one.
            if (!smFile->isValid) throw std::runtime_error("not a chart this game plays");
        } catch (const std::exception& error) {
            trace(error.what());
            AlertBox::show("Make sure that the SM file is called " + smPath + "!\nAs I couldn't read it.", Replay::stepManiaAlertTitle);
            return dropReplay();
        }
        // The notes to play come from the chart already read above; smFile is passed on separately
        // through PlayState::sm.
        song = chart->song;
        smFolder = chart->folder;
    } else {
        try {
            song = Song::loadFromJson(Highscore::formatSong(ResultsScreen::chartName(songName), difficulty), songName);
        } catch (const std::exception& error) {
            trace(error.what());
            AlertBox::show("Failed to load the song! Does the JSON exist?", "Replays");
            return dropReplay();
        }
    }

    // Reached once the replay, its version and its chart have all passed. Until here SONG, sm and
    // pathToSm are untouched, so a failed start leaves their earlier values in place.
    PlayState::isSM = isSM;
    if (isSM) {
        PlayState::sm = smFile;
        PlayState::pathToSm = smFolder;
    }
    PlayState::SONG = std::move(song);
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = difficulty;
    PlayState::storyWeek = getWeekNumbFromSong(songName);
    // Comes last because the play state takes its song and mode from the static fields set above.
    LoadingState::loadAndSwitchState(std::make_shared<PlayState>());
}
