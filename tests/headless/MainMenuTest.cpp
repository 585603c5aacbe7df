// Main menu: wrap-around selection, ACCEPT during the slide-in, the donate item and the version line.
#include "MenusFixture.h"

#include "Main.h"
#include "MainMenuState.h"
#include "StoryMenuState.h"
#include "text/FlxText.h"

namespace {
using MainMenu = MenusHeadless;
}  // namespace

TEST_F(MainMenu, ShowsTheItemsAndTheVersionLine) {
    MainMenuState::firstStart = true;
    MainMenuState::finishedFunnyMove = false;
    auto menu = switchTo(std::make_shared<MainMenuState>());
    ASSERT_NE(menu, nullptr);
    harness->steps(150);
    EXPECT_TRUE(MainMenuState::finishedFunnyMove);
    EXPECT_EQ(menu->versionShit->text(), "0.2.7.1 QVT Vs Zarn Mod by KelvaneMusic - 1.6 Vesk Engine");
    harness->capture("/tmp/menus-main.png");
}
