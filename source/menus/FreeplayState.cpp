// Free-play list: the entries and their chart slots, the StepMania folders, the screen, selection,
// difficulty, the score count, the preview music, the hidden code and the start of a song.
#include "menus/FreeplayState.h"

#include <algorithm>
#include <cstdio>

#include "BuildSettings.h"
#include "assets/Assets.h"
#include "characters/HealthIcon.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "input/FlxGamepad.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxGamepadManager.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "media/Discord.h"
#include "menus/Alphabet.h"
#include "menus/MainMenuState.h"
#include "menus/MenuList.h"
#include "play/PlayState.h"
#include "play/SongEnd.h"
#include "rhythm/Conductor.h"
#include "rhythm/DiffCalc.h"
#include "rhythm/Song.h"
#include "rhythm/smTools/SMFile.h"
#include "settings/Highscore.h"
#include "settings/VeskEngineData.h"
#include "shell/CoolUtil.h"
#include "shell/LoadingState.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "sys/FileSystem.h"
#include "sys/IOError.h"
#include "sys/Std.h"
#include "sys/StringTools.h"
#include "text/FlxText.h"

// Each entry lives in two parallel static lists, its metadata and its three chart slots, so both
// must be filled together and in the same order. Opening the list rebuilds them, builds the rows,
// then selects an entry. A selection change queues the charts around it for one background reader,
// which works on its own copies and hands results back through a locked queue. The main thread
// alone writes to the slots, emptying that queue at the start of each update. The selection,
// difficulty and unlocked flag are static too, so they outlive the screen.
std::vector<SongMetadata> FreeplayState::songs;
std::vector<FreeplayState::ChartSlots> FreeplayState::songData;
int FreeplayState::curSelected = 0;
int FreeplayState::curDifficulty = 1;
bool FreeplayState::secretUnlocked = false;
bool FreeplayState::openedPreview = false;

FreeplayState::FreeplayState() : secret(BuildSettings::freeplayCode) {}

FreeplayState::~FreeplayState() { stopReading(); }

// This key names the chart files in loadList and looks up scores in showScore, so a change here
// moves both and can orphan saved scores.
std::string FreeplayState::songKey(const std::string& name) { return SongEnd::scoreKey(name); }

// ---- Entries and their charts ----

SongMetadata FreeplayState::listEntry(const std::string& line) {
    // The line is cut at every colon, so a song name cannot contain one. "a:b:3" gives song "a",
    // character "b" and week 3; a week that does not parse as a number counts as 0.
    const auto fields = StringTools::split(line, ":");
    const int week = fields.size() > 2 ? Std::parseInt(fields[2]).value_or(0) : 0;
    return SongMetadata(fields[0], week, fields.size() > 1 ? fields[1] : "bf");
}

void FreeplayState::loadList(const std::string& listKey) {
    for (const std::string& line : CoolUtil::coolTextFile(Paths::txt(listKey))) {
        songs.push_back(listEntry(line));
        const std::string& name = songs.back().songName;
        ChartSlots slots;
        const std::string key = songKey(name);
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            ChartSlot& slot = slots[static_cast<std::size_t>(difficulty)];
            slot.file = Highscore::formatSong(key, difficulty);
            const std::string id =
                Paths::json(Paths::songFolder(name) + "/" + StringTools::toLowerCase(slot.file));
            slot.listed = Assets::exists(id);
            // A chart that is not listed starts out as loaded with a null chart. chartAt then
            // reports an empty slot at once, and readAhead passes over it, without either trying
            // the file.
            slot.loaded = !slot.listed;
        }
        songData.push_back(std::move(slots));
        trace("loaded diffs for " + name);
    }
}

// The pointer leads into the static slot itself, so it holds only until songData is next changed
// in size or rebuilt by create. The queued flag is not consulted: a chart still waiting on the
// loader is read here and now, which blocks the calling thread.
const Value* FreeplayState::chartAt(std::size_t entry, int difficulty) {
    if (entry >= songData.size() || difficulty < 0 || difficulty > 2) return nullptr;
    ChartSlot& slot = songData[entry][static_cast<std::size_t>(difficulty)];
    if (!slot.loaded) {
        // Set before the read, so a chart that fails is tried once and then stays an empty slot
        // instead of being read again on each call.
        slot.loaded = true;
        readChart(Song::chartFile(slot.file, songs[entry].songName), slot.chart, slot.rating);
    }
    return slot.chart.is_null() ? nullptr : &slot.chart;
}

void FreeplayState::readChart(const Song::ChartFile& file, Value& chart, double& rating) {
    try {
        chart = Song::loadChartFile(file);
        rating = DiffCalc::CalculateDiff(chart);
    } catch (const std::exception& error) {
        trace("chart left out: " + std::string(error.what()));
        // The rating may throw after the chart itself has loaded, so the chart is cleared here as
        // well. Null is the one sign of failure that callers look at.
        chart = Value();
    }
}

// ---- Charts read ahead ----

void FreeplayState::readAhead() {
    if (!readerDone_ || songs.empty()) return;  // the next selection change tries again
    const int count = static_cast<int>(songs.size());
    std::vector<ChartRead> toRead;
    // The selection first, then outwards: 0, −1, +1, −2, +2, …
    for (int step = 0; step <= 2 * readAheadEntries; ++step) {
        // Steps 0 to 4 give offsets 0, -1, 1, -2, 2. The double modulo keeps the index in range
        // below zero: with 5 entries and entry 0 selected, offset -1 becomes (-1 + 5) % 5 = 4.
        const int offset = step % 2 ? -(step + 1) / 2 : step / 2;
        const auto entry = static_cast<std::size_t>(((curSelected + offset) % count + count) % count);
        if (std::any_of(toRead.begin(), toRead.end(), [&](const ChartRead& read) { return read.entry == entry; }))
            continue;  // a short list wraps onto itself
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            ChartSlot& slot = songData[entry][static_cast<std::size_t>(difficulty)];
            if (slot.loaded || slot.queued) continue;
            // Marks the slot as handed out, so a later pass does not queue it twice and the list
            // shows a blank rating for now. takeChartsRead clears it again.
            slot.queued = true;
            toRead.push_back({entry, difficulty, Song::chartFile(slot.file, songs[entry].songName), Value(), 0});
        }
    }
    if (toRead.empty()) return;
    // Must be cleared before the thread starts. A short batch could otherwise finish first and
    // have its true overwritten, and no further batch would ever start.
    readerDone_ = false;
    // The thread uses this object's queue and flags through the captured pointer, which is why the
    // destructor has to join it before the members go away.
    reader_ = Thread::createLoader([this, toRead = std::move(toRead)]() mutable {
        for (ChartRead& read : toRead) {
            if (stopReading_) break;
            readChart(read.file, read.chart, read.rating);
            chartsRead_.add(std::move(read));
        }
        readerDone_ = true;
    });
}

// Runs on the main thread and drains whatever has arrived since the last update. The score panel
// and the tempo are refreshed once after the loop, and only if the chart on display was among the
// results.
void FreeplayState::takeChartsRead() {
    bool selectionRead = false;
    while (auto read = chartsRead_.pop(false)) {
        if (read->entry >= songData.size()) continue;
        ChartSlot& slot = songData[read->entry][static_cast<std::size_t>(read->difficulty)];
        slot.queued = false;
        // startSong can read a queued chart through chartAt before the loader delivers it. The
        // slot then keeps the chart it has, and the loader's copy is dropped.
        if (slot.loaded) continue;  // read on the spot meanwhile
        slot.loaded = true;
        slot.chart = std::move(read->chart);
        slot.rating = read->rating;
        selectionRead = selectionRead || (static_cast<int>(read->entry) == curSelected && read->difficulty == curDifficulty);
    }
    if (!selectionRead) return;
    showScore();
    followSelectionTempo();
}

// The selection's chart is on the loader: the list shows it (and takes its tempo) once it arrives.
bool FreeplayState::selectionBeingRead() const {
    const ChartSlot& slot = songData[static_cast<std::size_t>(curSelected)][static_cast<std::size_t>(curDifficulty)];
    return slot.queued && !slot.loaded;
}

void FreeplayState::stopReading() {
    // Raised before the join, so the wait lasts at most for the chart in progress and not for the
    // rest of the batch.
    stopReading_ = true;
    reader_.reset();  // joins: the reader stops after the chart it is reading
}

void FreeplayState::loadStepManiaSongs() {
    trace("tryin to load sm files");
    const std::string& root = SMFile::songsRoot;
    if (!FileSystem::isDirectory(root)) {
        trace("no StepMania folder " + root);
        return;
    }
    for (const std::string& name : FileSystem::readDirectory(root)) {
        trace(name);
        // Root and folder name are joined without a separator, here and in addStepManiaFolder, so
        // songsRoot has to end in one.
        if (FileSystem::isDirectory(root + name)) addStepManiaFolder(name);
    }
}

namespace {
// Spaces in a StepMania folder's file names become "_" (the reader names the music that way); all of
// them before anything is read, so a chart finds its music on the first visit. Each rename is traced.
void renameSpacedFiles(const std::string& dir) {
    for (const std::string& file : FileSystem::readDirectory(dir)) {
        if (file.find(' ') == std::string::npos) continue;
        const std::string renamed = StringTools::replace(file, " ", "_");
        // With "a b.sm" and "a_b.sm" side by side, renaming would collide with the second file, so
        // the spaced one keeps its name and addStepManiaFolder later passes over it.
        if (FileSystem::exists(dir + "/" + renamed)) {
            trace("not renaming " + dir + "/" + file + ": " + renamed + " is there already");
        } else if (FileSystem::rename(dir + "/" + file, dir + "/" + renamed)) {
            trace("renamed " + dir + "/" + file + " to " + renamed);
        } else {
            trace("could not rename " + dir + "/" + file);
        }
    }
}
}  // namespace

// One song per folder: the first ".sm" file in listing order. A file that cannot be used is left out.
void FreeplayState::addStepManiaFolder(const std::string& folder) {
    trace("Reading SM file dir " + folder);
    const std::string dir = SMFile::songsRoot + folder;
    renameSpacedFiles(dir);
    bool taken = false;
    // The folder is listed again after the renaming, because the names from before it may no
    // longer exist.
    for (const std::string& file : FileSystem::readDirectory(dir)) {
        if (file.ends_with(".ssc")) {
            trace("skipping " + dir + "/" + file + ": only .sm files are read");
            continue;
        }
        if (!file.ends_with(".sm")) continue;
        if (file.find(' ') != std::string::npos) continue;  // its rename failed (traced)
        if (taken) {
            trace("skipping " + dir + "/" + file + ": one StepMania song per folder");
            continue;
        }
        trace("reading " + file);
        std::shared_ptr<SMFile> sm;
        try {
            sm = SMFile::loadFile(dir + "/" + file);
        } catch (const std::exception& error) {
            trace("skipping " + dir + "/" + file + ": " + error.what());
            continue;
        }
        if (!sm->isValid) {
            trace("skipping " + dir + "/" + file + ": the reader refused it");
            continue;
        }
        if (!FileSystem::exists(dir + "/" + sm->header->MUSIC)) {
            trace("skipping " + dir + "/" + file + ": its music " + sm->header->MUSIC + " is missing");
            continue;
        }
        trace("Converting " + sm->header->TITLE);
        const SMFile::Conversion converted = sm->convertToQVT(dir + "/converted.json");
        if (!converted.written) continue;
        ChartSlots slots;
        try {
            const Value chart = Song::loadFromJsonRAW(converted.text, dir + "/converted.json");
            const double rating = DiffCalc::CalculateDiff(chart);
            // A StepMania song has a single converted chart, so all three difficulties share it
            // and its rating. Marking the slots as loaded keeps chartAt and readAhead from looking
            // for a chart file, as their file name is empty.
            for (ChartSlot& slot : slots) slot = ChartSlot{.listed = true, .loaded = true, .chart = chart, .rating = rating};
        } catch (const std::exception& error) {
            trace("skipping " + dir + "/" + file + ": " + error.what());
            continue;
        }
        // Everything that can reject the file comes before this point, so the two lists grow
        // together and their indexes stay matched. The folder counts as taken only now, which lets
        // a later .sm file stand in for an unusable first one.
        songs.emplace_back(sm->header->TITLE, 0, "sm", sm, dir);
        songData.push_back(std::move(slots));
        taken = true;
    }
}

// ---- Set-up ----

void FreeplayState::create() {
    songs.clear();
    songData.clear();
    loadList(secretUnlocked ? "data/freeplaySonglistAlt" : "data/freeplaySonglist");
    loadStepManiaSongs();
    DiscordClient::changePresence("In the Freeplay Menu", "");
    persistentUpdate = true;
    // The rows, icons and texts must exist before changeSelection and changeDiff, which write to
    // them.
    buildScreen();
    if (!songs.empty()) {
        // With no step this still brings a selection kept from an earlier visit back into range:
        // entry 12 in a list that now has 8 becomes entry 0. It comes first because changeDiff
        // looks up the score of the selected entry.
        changeSelection();
        changeDiff();
    }
    charInputs = "";
    MusicBeatState::create();
}

void FreeplayState::buildScreen() {
    auto bg = std::make_shared<FlxSprite>(0, 0, Paths::image("menuBGBlue"));
    if (VeskEngineData::get<bool>("antialiasing")) bg->antialiasing = true;
    add(bg);

    grpSongs = std::make_shared<FlxTypedGroup<Alphabet>>();
    add(grpSongs);
    for (std::size_t i = 0; i < songs.size(); ++i) {
        auto row = MenuList::boldRow(songs[i].songName, static_cast<int>(i));
        grpSongs->add(row);
        auto icon = std::make_shared<HealthIcon>(songs[i].songCharacter);
        // The icon takes its position from the row it tracks, and its place in iconArray equals
        // the entry's index, which changeSelection relies on when it dims the others.
        icon->sprTracker = row;
        iconArray.push_back(icon);
        add(icon);
    }

    // Created first because the panel and the other texts take their positions from it, but added
    // last so that it is drawn over the panel.
    scoreText = std::make_shared<FlxText>(FlxG::width * 0.7, 5, 0, "", 32);
    scoreText->setFormat(Paths::font("vcr.ttf"), 32, FlxColor::WHITE, "right");
    auto panel = std::make_shared<FlxSprite>(scoreText->x - 6, 0);
    panel->makeGraphic(static_cast<int>(FlxG::width * 0.35), 105, FlxColor::BLACK);
    panel->setAlpha(0.6);
    add(panel);
    diffText = std::make_shared<FlxText>(scoreText->x, scoreText->y + 36, 0, "", 24);
    diffText->setFont(scoreText->font());
    add(diffText);
    diffCalcText = std::make_shared<FlxText>(scoreText->x, scoreText->y + 66, 0, "", 24);
    diffCalcText->setFont(scoreText->font());
    add(diffCalcText);
    comboText = std::make_shared<FlxText>(diffText->x + 100, diffText->y, 0, "", 24);
    comboText->setFont(diffText->font());
    add(comboText);
    add(scoreText);
}

// ---- Selection, difficulty and preview ----

void FreeplayState::changeSelection(int change) {
    FlxG::sound.play(Paths::sound("scrollMenu"), 0.4);
    if (songs.empty()) return;
    curSelected += change;
    if (curSelected < 0) curSelected = static_cast<int>(songs.size()) - 1;
    if (curSelected >= static_cast<int>(songs.size())) curSelected = 0;
    // Queuing comes before showScore and followSelectionTempo, since both skip a chart that is on
    // the loader. In the other order they would read it on the spot and hold up the frame.
    readAhead();  // what the loader cannot take now is read on the spot below
    showScore();
    playPreview();
    followSelectionTempo();

    for (std::size_t i = 0; i < iconArray.size(); ++i)
        iconArray[i]->setAlpha(static_cast<int>(i) == curSelected ? 1 : 0.6);
    MenuList::highlight(*grpSongs, curSelected);
}

// Wraps at both ends, so left from easy (0) gives hard (2). A step of 0 only refreshes the texts,
// which is how create fills them in.
void FreeplayState::changeDiff(int change) {
    curDifficulty += change;
    if (curDifficulty < 0) curDifficulty = 2;
    if (curDifficulty > 2) curDifficulty = 0;
    if (songs.empty()) return;
    showScore();
    diffText->setText(StringTools::toUpperCase(CoolUtil::difficultyFromInt(curDifficulty).value_or("")));
}

// Best score and combo of the selection and its rating ("N/A" for an empty slot).
void FreeplayState::showScore() {
    const std::string key = songKey(songs[static_cast<std::size_t>(curSelected)].songName);
    intendedScore = Highscore::getScore(key, curDifficulty);
    combo = Highscore::getCombo(key, curDifficulty);
    if (selectionBeingRead()) return diffCalcText->setText("RATING: ");
    // This call may be what reads the chart and works out its rating, so the slot's rating is used
    // only after it.
    const Value* chart = chartAt(static_cast<std::size_t>(curSelected), curDifficulty);
    const auto& slot = songData[static_cast<std::size_t>(curSelected)][static_cast<std::size_t>(curDifficulty)];
    diffCalcText->setText("RATING: " + (chart ? Std::string(slot.rating) : std::string("N/A")));
}

void FreeplayState::followSelectionTempo() {
    if (selectionBeingRead()) return;
    if (const Value* chart = chartAt(static_cast<std::size_t>(curSelected), curDifficulty)) {
        const Value& bpm = (*chart)["bpm"];
        // A chart with a missing, non-numeric or non-positive tempo leaves the Conductor at the
        // tempo it had.
        if (bpm.is_number() && bpm.get<double>() > 0) Conductor::changeBPM(bpm.get<double>());
    }
}

void FreeplayState::playPreview() {
    const SongMetadata& entry = songs[static_cast<std::size_t>(curSelected)];
    if (entry.songCharacter != "sm") {
        // Drops a StepMania track requested earlier; arriving late, it would replace the music of
        // the list song now selected. That music starts at volume 0 and update fades it in.
        stepManiaPreview_.cancel();
        FlxG::sound.playMusic(Paths::inst(entry.songName), 0);
        return;
    }
    const std::string path = entry.path + "/" + entry.sm->header->MUSIC;
    trace("Loading " + path);
    if (FlxG::sound.music) FlxG::sound.music->stop();  // the last song's preview ends as this one is chosen
    stepManiaPreview_.request(path);
}

void FreeplayState::startPreviewWhenDecoded() {
    // Yields nothing until the requested track is ready, so this can be polled each update. An
    // empty result means decoding failed, and the list then stays silent.
    const auto music = stepManiaPreview_.takeReady();
    if (!music) return;
    if (music->empty()) return trace("no preview: the music does not decode");
    FlxG::sound.playMusic(music, 1);
}

// ---- Frame loop and input ----

void FreeplayState::update(double elapsed) {
    takeChartsRead();
    MusicBeatState::update(elapsed);
    startPreviewWhenDecoded();
    const auto& music = FlxG::sound.music;
    // Together with the fall below, this brings the volume into the band from 0.7 to 0.8 at 0.5 a
    // second. A list song rises from 0 in about 1.4 seconds; a StepMania track, started at 1,
    // sinks in about 0.4.
    if (music && music->volume < 0.7) music->volume += 0.5 * FlxG::elapsed;
    // Each update covers 40 percent of the remaining gap: from 0 towards 1000 it shows 400, 640,
    // 784. Rounding down would stall the count one or two points short, so the next line jumps to
    // the target within 10.
    lerpScore = static_cast<int>(std::floor(lerpScore + (intendedScore - lerpScore) * 0.4));
    if (std::abs(lerpScore - intendedScore) <= 10) lerpScore = intendedScore;
    scoreText->setText("PERSONAL BEST:" + std::to_string(lerpScore));
    comboText->setText(combo + "\n");
    if (music && music->volume > 0.8) music->volume -= 0.5 * FlxG::elapsed;

    const bool upP = FlxG::keys.justPressed(FlxKey::UP);
    const bool downP = FlxG::keys.justPressed(FlxKey::DOWN);
    const bool accepted = FlxG::keys.justPressed(FlxKey::ENTER);
    checkCodeInput();
    if (songs.empty()) {
        if (const auto player = controls(); player && player->BACK()) FlxG::switchState(std::make_shared<MainMenuState>());
        return;
    }
    if (const auto pad = FlxG::gamepads.lastActive()) {
        if (pad->justPressed(FlxGamepadInputID::DPAD_UP)) changeSelection(-1);
        if (pad->justPressed(FlxGamepadInputID::DPAD_DOWN)) changeSelection(1);
        if (pad->justPressed(FlxGamepadInputID::DPAD_LEFT)) changeDiff(-1);
        if (pad->justPressed(FlxGamepadInputID::DPAD_RIGHT)) changeDiff(1);
    }
    if (upP) changeSelection(-1);
    if (downP) changeSelection(1);
    if (FlxG::keys.justPressed(FlxKey::LEFT)) changeDiff(-1);
    if (FlxG::keys.justPressed(FlxKey::RIGHT)) changeDiff(1);
    if (const auto player = controls(); player && player->BACK()) FlxG::switchState(std::make_shared<MainMenuState>());
    // Comes after the movement keys, so a selection or difficulty change in the same update is
    // already in effect when the song starts.
    if (accepted) startSong();
}

namespace {
// The first of A..Z, then 0..9 of the main row, just pressed in this update; 0 for none.
char firstCodeKey() {
    // The key codes of letters and digits equal their ASCII values, so the cast yields the
    // upper-case letter or the digit itself.
    for (int code = FlxKey::A; code <= FlxKey::Z; ++code)
        if (FlxG::keys.justPressed(code)) return static_cast<char>(code);
    for (int code = FlxKey::ZERO; code <= FlxKey::NINE; ++code)
        if (FlxG::keys.justPressed(code)) return static_cast<char>(code);
    return 0;
}
}  // namespace

void FreeplayState::checkCodeInput() {
    if (!FlxG::keys.justPressedAny()) return;
    if (const char key = firstCodeKey()) charInputs += key;
    // Compared before the length check below, so a fifth character can still complete the code.
    // Other keys add nothing, but a wrong letter stays until five have gathered and the buffer
    // starts again.
    if (charInputs == secret) {
        FlxG::sound.play(Paths::sound("Unlock", "shared"));
        secretUnlocked = true;
        FlxG::switchState(std::make_shared<MainMenuState>());
        return;
    }
    if (charInputs.size() >= 5) charInputs.clear();
}

// An empty slot makes ENTER do nothing. The PlayState fields are static and keep the last song's
// values, so isSM is written in both branches and all of them are set before the switch.
void FreeplayState::startSong() {
    const Value* chart = chartAt(static_cast<std::size_t>(curSelected), curDifficulty);
    if (!chart) return;
    const SongMetadata& entry = songs[static_cast<std::size_t>(curSelected)];
    PlayState::SONG = *chart;
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = curDifficulty;
    PlayState::storyWeek = entry.week;
    trace("CUR WEEK" + std::to_string(PlayState::storyWeek));
    if (entry.songCharacter == "sm") {
        PlayState::isSM = true;
        PlayState::sm = entry.sm;
        PlayState::pathToSm = entry.path;
    } else {
        PlayState::isSM = false;
    }
    LoadingState::loadAndSwitchState(std::make_shared<PlayState>());
}
