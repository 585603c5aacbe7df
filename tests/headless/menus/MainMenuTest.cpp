// Main menu: the version line both ways, wrap-around selection with its sound, ACCEPT during the
// slide-in, the donate item and its opener, BACK, and the confirm without flashing.
#include "headless/menus/MenusFixture.h"

#include "app/Application.h"
#include "display/FlxSprite.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "options/OptionsMenu.h"
#include "save/FlxSave.h"
#include "shell/Main.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "support/TextInk.h"
#include "text/FlxText.h"

namespace {
// Presses keys on the main menu and steps frames until the screen they lead to is current. open()
// chooses through two static flags whether the items slide in first; until that is done the arrows
// do nothing, while ACCEPT already works. Those flags, the watermark switch, the store address and
// the opener are all static: the base SetUp resets the first two and TearDown the others.
class MainMenu : public MenusHeadless {
protected:
    void TearDown() override {
        // The donate test's opener holds a reference to a local vector, so it must not outlive
        // that test.
        Application::urlOpener = nullptr;
        MainMenuState::storeUrl = "";
        Main::watermarks = true;
        MenusHeadless::TearDown();
    }
    std::shared_ptr<MainMenuState> open(bool slideIn = false) {
        // The two flags are always set as opposites: a first start still has its slide ahead, any
        // other counts it as finished.
        MainMenuState::firstStart = slideIn;
        MainMenuState::finishedFunnyMove = !slideIn;
        return switchTo(std::make_shared<MainMenuState>());
    }
};
}  // namespace

TEST_F(MainMenu, TheVersionLineNamesTheModAndEngineOnlyWithWatermarks) {
    auto menu = open(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->versionShit->text(), "0.2.7.1 QVT Vs Zarn Mod by KelvaneMusic - 1.6 Vesk Engine");
    wait(2);
    EXPECT_TRUE(MainMenuState::finishedFunnyMove);
    EXPECT_EQ(menu->menuItems->members[3]->y, 540);
    picture("main-menu");
    Main::watermarks = false;
    EXPECT_EQ(open()->versionShit->text(), "0.2.7.1");
}

// Its ink at the bottom edge is as tall and wide as the same line's ink 100 px higher: no row of it cut.
TEST_F(MainMenu, TheVersionLineShowsWholeAtThePicturesBottomEdge) {
    auto menu = open();
    ASSERT_NE(menu, nullptr);
    wait(1);  // past the fade-in
    const auto ink = inkInPlaceAndLifted(*harness, *menu->versionShit);
    expectShowsWhole(ink);
    EXPECT_EQ(ink.inPlace.top, ink.lifted.top + 100);
    EXPECT_LT(ink.inPlace.bottom, FlxG::height);
}

TEST_F(MainMenu, TheSelectionWrapsAndEveryArrowPlaysTheScrollSound) {
    auto menu = open();
    auto scrolls = [] {
        // Counts every playing sound in the list without asking which it is, so the check is for
        // at least one.
        int n = 0;
        for (const auto& sound : FlxG::sound.list.members()) n += sound->playing();
        return n;
    };
    press(FlxKey::UP);
    EXPECT_EQ(menu->curSelected, 3) << "up on story mode selects options";
    EXPECT_GE(scrolls(), 1);
    EXPECT_EQ(menu->menuItems->members[3]->animation.name(), "selected");
    EXPECT_EQ(menu->menuItems->members[0]->animation.name(), "idle");
    press(FlxKey::DOWN);
    EXPECT_EQ(menu->curSelected, 0) << "down on options selects story mode";
}

TEST_F(MainMenu, AcceptDuringTheSlideInConfirmsStoryMode) {
    auto menu = open(true);
    press(FlxKey::DOWN);
    EXPECT_EQ(menu->curSelected, 0) << "the arrows move nothing while the items slide in";
    // The ignored DOWN left the selection at 0, so this confirms story mode.
    press(FlxKey::ENTER);
    EXPECT_TRUE(menu->selectedSomethin);
    ASSERT_NE(waitFor<StoryMenuState>(3), nullptr);
    EXPECT_TRUE(harness->traced("Story Menu Selected"));
}

TEST_F(MainMenu, DonateOpensTheStorePageThroughTheOpenerAndLeavesTheMenuUsable) {
    std::vector<std::string> opened;
    Application::urlOpener = [&](const std::string& url) { opened.push_back(url); };
    auto menu = open();
    press(FlxKey::DOWN);
    press(FlxKey::DOWN);
    // Ties the two presses to the item itself: if the order of the items changed, the test would
    // stop here instead of confirming another one.
    ASSERT_EQ(menu->optionShit[static_cast<std::size_t>(menu->curSelected)], "donate");
    press(FlxKey::ENTER);
    EXPECT_TRUE(opened.empty()) << "no address: nothing opens";
    EXPECT_TRUE(harness->traced("donate: no store address is set"));

    // Set while the menu is already open, so the address has to be read at each press.
    MainMenuState::storeUrl = "https://store.example/quavertide";
    press(FlxKey::ENTER);
    press(FlxKey::ENTER);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/quavertide", "https://store.example/quavertide"}));
    // Unlike the other items, donate leaves this flag unset, so a second ENTER opens the page
    // again and the arrows go on working.
    EXPECT_FALSE(menu->selectedSomethin);
    press(FlxKey::DOWN);
    EXPECT_EQ(menu->curSelected, 3);
}

TEST_F(MainMenu, WithoutFlashingTheChosenItemStaysAndTheScreenFollowsASecondLater) {
    // Written after the base SetUp has set up the save and before the menu opens.
    FlxG::save.data["flashing"] = false;
    auto menu = open();
    press(FlxKey::UP);  // options
    press(FlxKey::ENTER);
    harness->steps(20);
    EXPECT_TRUE(menu->menuItems->members[3]->visible);
    EXPECT_FALSE(menu->magenta->visible);
    // Together with the 20 frames above this stays under the second after which the screen
    // changes, so the menu must still be current.
    wait(0.6);
    EXPECT_EQ(harness->state(), menu);
    ASSERT_NE(waitFor<OptionsMenu>(2), nullptr);
    wait(1.1);  // its entry fade
    press(FlxKey::ESCAPE);
    EXPECT_NE(waitFor<MainMenuState>(2), nullptr) << "the options stand-in goes back";
}

TEST_F(MainMenu, BackReturnsToTheTitle) {
    open();
    press(FlxKey::ESCAPE);
    auto title = waitFor<TitleState>(2);
    ASSERT_NE(title, nullptr);
    // This is the second title screen of the run, after the one SetUp waited for, and it comes up
    // past its intro.
    EXPECT_TRUE(title->skippedIntro);
}
