// Free-play list stand-in.
#include "FreeplayState.h"

#include "ChoiceList.h"
#include "CoolUtil.h"
#include "Highscore.h"
#include "LoadingState.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "PlayState.h"
#include "Song.h"
#include "SongEnd.h"
#include "sys/StringTools.h"
#include "sys/Std.h"
#include "core/FlxG.h"
#include "text/FlxText.h"

// Reads the song list once in create(), then update() turns key presses into a selection and a
// difficulty and hands the chosen pair to playSong(). The rows of list_ keep the order of songs_,
// so a row index from the list indexes songs_ directly. The difficulty tag is part of the selected
// row's text, which is why the rows are rebuilt after a change of either.
FreeplayState::FreeplayState() = default;
FreeplayState::~FreeplayState() = default;

void FreeplayState::create() {
    for (const auto& line : CoolUtil::coolTextFile(Paths::txt("data/freeplaySonglist"))) {
        const auto parts = StringTools::split(line, ":");
        if (parts.empty() || parts[0].empty()) continue;
        // The third field is the week: "name:character:3" gives 3, while a missing or unreadable
        // one gives 0.
        songs_.push_back({parts[0], parts.size() > 2 ? Std::parseInt(parts[2]).value_or(0) : 0});
    }
    list_ = std::make_unique<ChoiceList>(std::vector<std::string>{}, 100, 100);
    showSongs();
    add(list_->text());
    MusicBeatState::create();
}

void FreeplayState::showSongs() {
    std::vector<std::string> rows;
    for (const auto& song : songs_) rows.push_back(song.title);
    if (!rows.empty()) rows[list_->selected()] += "  < " + CoolUtil::difficultyFromInt(difficulty_).value_or("") + " >";
    list_->setItems(rows);
}

void FreeplayState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    const auto input = controls();
    if (!input) return;
    if (input->BACK()) return FlxG::switchState(std::make_shared<MainMenuState>());
    if (songs_.empty()) return;
    // Adding 2 steps back without going negative: 1 becomes 0, and 0 wraps to 2.
    if (input->LEFT_P()) difficulty_ = (difficulty_ + 2) % 3;
    if (input->RIGHT_P()) difficulty_ = (difficulty_ + 1) % 3;
    const auto chosen = list_->handle(*input);
    if (input->LEFT_P() || input->RIGHT_P() || input->UP_P() || input->DOWN_P()) showSongs();
    if (chosen) playSong(songs_[*chosen].title, songs_[*chosen].week, difficulty_);
}

void FreeplayState::playSong(const std::string& title, int week, int difficulty) {
    // Loaded first: if this throws SongError, the statics keep their old values and no switch
    // happens.
    PlayState::SONG = Song::loadFromJson(Highscore::formatSong(SongEnd::scoreKey(title), difficulty), title);
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = difficulty;
    PlayState::storyWeek = week;
    PlayState::isSM = false;
    LoadingState::loadAndSwitchState(std::make_shared<PlayState>());
}
