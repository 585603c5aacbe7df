// The story-mode week menu: week titles in a column, the selected week's three characters on a
// coloured band, its track list, best score and title, and a difficulty selector. ACCEPT fills the
// gameplay statics with the week and opens the week's cutscene a second later; BACK returns to the
// main menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/FlxTypedGroup.h"
#include "shell/MusicBeatState.h"

class FlxSprite;
class FlxText;
class MenuCharacter;
class MenuItem;

class StoryMenuState : public MusicBeatState {
public:
    StoryMenuState();

    // Unlocked flags by week; a week without a true entry is locked. Rebuilt by every create.
    static std::vector<bool> weekUnlocked;
    // The songs of each week, in play order, made afresh on every call.
    static std::vector<std::vector<std::string>> weekData();
    // After a week's last song: records a newly unlocked week and stores the extra weeks.
    static void unlockNextWeek(int week);

    std::shared_ptr<FlxText> scoreText, txtWeekTitle, txtTracklist;
    int curDifficulty = 1;  // 0 easy, 1 normal, 2 hard
    std::vector<std::vector<std::string>> weekCharacters;  // left, middle, right per week
    std::vector<std::string> weekNames;
    int curWeek = 0;
    std::shared_ptr<FlxTypedGroup<MenuItem>> grpWeekText;
    std::shared_ptr<FlxTypedGroup<MenuCharacter>> grpWeekCharacters;
    std::shared_ptr<FlxTypedGroup<FlxSprite>> grpLocks;
    std::shared_ptr<FlxTypedGroup<FlxSprite>> difficultySelectors;
    std::shared_ptr<FlxSprite> sprDifficulty, leftArrow, rightArrow;
    bool movedBack = false;     // BACK taken: leaving
    bool selectedWeek = false;  // a week chosen: leaving
    bool stopspamming = false;  // the confirm effects have played
    int lerpScore = 0;
    int intendedScore = 0;

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;

    void changeWeek(int step = 0);
    void changeDifficulty(int step = 0);
    void selectWeek();
    void updateText();
    std::vector<bool> unlockWeeks() const;

    static constexpr int alwaysUnlocked = 3;  // leading flags that are always true

private:
    bool unlocked(int week) const;
    void highlightTitles();
    void handleInput();
    void startWeek();
};
