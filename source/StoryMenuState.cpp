// Story menu stand-in.
#include "StoryMenuState.h"

#include "Highscore.h"
#include "LoadingState.h"
#include "PlayState.h"
#include "Song.h"
#include "SongEnd.h"
#include "core/FlxG.h"
#include "text/FlxText.h"

std::vector<std::vector<std::string>> StoryMenuState::weekData() {
    return {{"Asteroids", "Weightless", "Event Horizon"}, {"Ultraviolet", "Gravity", "Singularity"}};
}

void StoryMenuState::create() {
    auto text = std::make_shared<FlxText>(0, FlxG::height / 2.0 - 20, FlxG::width, "STORY MODE", 32);
    text->setAlignment("center");
    add(text);
    MusicBeatState::create();
}

void StoryMenuState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    if (const auto input = controls(); input && input->ACCEPT()) startWeek(0, 1);
}

void StoryMenuState::startWeek(int week, int difficulty) {
    const auto weeks = weekData();
    PlayState::storyPlaylist = weeks.at(static_cast<std::size_t>(week));
    PlayState::isStoryMode = true;
    PlayState::storyDifficulty = difficulty;
    PlayState::sicks = PlayState::goods = PlayState::bads = PlayState::shits = 0;
    PlayState::campaignMisses = 0;
    const std::string& first = PlayState::storyPlaylist.front();
    PlayState::SONG = Song::loadFromJson(Highscore::formatSong(SongEnd::scoreKey(first), difficulty), first);
    PlayState::storyWeek = week;
    PlayState::campaignScore = 0;
    LoadingState::loadAndSwitchState(std::make_shared<PlayState>());
}

void StoryMenuState::unlockNextWeek(int week) { unlockedAfter.push_back(week); }
