// The menus as a player goes through them, with a picture at every stop: the title's intro to the
// first story song, main menu to a free-play chart; and many switches around the menus that leave
// the engine's counts level.
#include "headless/menus/MenusFixture.h"

#include "core/EngineCounts.h"
#include "core/FlxTransitionableState.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "options/OptionsMenu.h"
#include "play/PlayState.h"
#include "scenes/Cutscene1SubState.h"
#include "settings/Highscore.h"
#include "text/FlxText.h"

namespace {
using MenusJourney = MenusHeadless;
}  // namespace

TEST_F(MenusJourney, FromTheIntroToTheFirstSongOfWeek0OnHard) {
    stepToBeat(2);
    picture("road-1-intro");
    press(FlxKey::ENTER);  // skips
    wait(3.5);
    picture("road-2-title");
    press(FlxKey::ENTER);  // confirms
    wait(0.2);
    picture("road-3-confirm");
    auto menu = waitFor<MainMenuState>(4);
    ASSERT_NE(menu, nullptr);
    wait(2.5);
    picture("road-4-main-menu");
    press(FlxKey::ENTER);
    auto story = waitFor<StoryMenuState>(3);
    ASSERT_NE(story, nullptr);
    wait(1.2);
    press(FlxKey::LEFT);
    press(FlxKey::LEFT);
    wait(0.3);
    picture("road-5-story-hard");
    press(FlxKey::ENTER);
    ASSERT_NE(waitFor<Cutscene1SubState>(3), nullptr);
    wait(8);  // the cutscene fades in from black
    picture("road-6-cutscene");
    press(FlxKey::ENTER);  // skips the rest of the cutscene
    ASSERT_NE(waitFor<PlayState>(5), nullptr);
    EXPECT_EQ(PlayState::SONG["song"], "Asteroids");
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    wait(1.5);
    picture("road-7-asteroids");
}

TEST_F(MenusJourney, FromTheMainMenuToAFreePlayChartOnHard) {
    Highscore::setScore("Tutorial-hard", 4321);
    FreeplayState::curSelected = 0;
    FreeplayState::curDifficulty = 1;
    MainMenuState::firstStart = false;
    MainMenuState::finishedFunnyMove = true;
    switchTo(std::make_shared<MainMenuState>());
    press(FlxKey::DOWN);
    press(FlxKey::ENTER);
    auto list = waitFor<FreeplayState>(3);
    ASSERT_NE(list, nullptr);
    wait(1.2);
    picture("free-1-list");
    EXPECT_EQ(list->scoreText->text(), "PERSONAL BEST:0");
    press(FlxKey::RIGHT);
    wait(1);
    EXPECT_EQ(list->diffText->text(), "HARD");
    EXPECT_EQ(list->scoreText->text(), "PERSONAL BEST:4321");
    picture("free-2-hard");
    press(FlxKey::ENTER);
    ASSERT_NE(waitFor<PlayState>(3), nullptr);
    EXPECT_EQ(PlayState::SONG["song"], "Tutorial");
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    wait(1.5);
    picture("free-3-song");
}

TEST_F(MenusJourney, FiftySwitchesAroundTheMenusLeaveTheCountsLevel) {
    constexpr double stepS = 0.1;
    auto visit = [&](std::shared_ptr<FlxState> screen) {
        FlxG::switchState(screen);
        for (int i = 0; i < 40 && harness->state() != screen; ++i) harness->step(stepS);
        ASSERT_EQ(harness->state(), screen);
        harness->steps(3, stepS);
    };
    std::vector<EngineCounts> atMainMenu;
    int switches = 0;
    for (int cycle = 0; cycle < 8; ++cycle) {
        for (auto next : std::vector<std::shared_ptr<FlxState>>{
                 std::make_shared<StoryMenuState>(), std::make_shared<MainMenuState>(),
                 std::make_shared<FreeplayState>(), std::make_shared<MainMenuState>(), std::make_shared<OptionsMenu>(),
                 std::make_shared<MainMenuState>(), std::make_shared<TitleState>(), std::make_shared<MainMenuState>()}) {
            // The title draws one of five character pictures at random; the asset cache keeps each
            // picture once drawn, so every visit draws the same one.
            if (std::dynamic_pointer_cast<TitleState>(next)) harness->seed(5);
            visit(next);
            ++switches;
        }
        atMainMenu.push_back(EngineCounts::now());
    }
    EXPECT_GE(switches, 50);
    for (std::size_t i = 2; i < atMainMenu.size(); ++i)
        EXPECT_EQ(atMainMenu[i], atMainMenu[1]) << "cycle " << i << ": " << atMainMenu[i].toString() << " vs "
                                                << atMainMenu[1].toString();
}
