// Story menu: the screen's texts, week and difficulty sequences, the score count, rebound keys,
// choosing a week (statics, chart key, cutscene, the song), BACK against ACCEPT, and a week whose
// chart cannot be read.
#include "headless/menus/MenusFixture.h"

#include "assets/Polymod.h"
#include "characters/MenuCharacter.h"
#include "display/FlxSprite.h"
#include "menus/MenuItem.h"
#include "menus/StoryMenuState.h"
#include "play/PlayState.h"
#include "save/FlxSave.h"
#include "scenes/Cutscene1SubState.h"
#include "settings/Highscore.h"
#include "support/TestPaths.h"
#include "text/FlxText.h"

#include <filesystem>
#include <fstream>

namespace {
// Drives a real story menu with key presses and stepped frames, then compares its members with the
// expected screen. open() switches the running game to a new menu, and the tests act on the
// pointer it returns. Choosing a week fills the PlayState statics, which outlive the menu, so a
// test that checks a static first gives it a value that the expected one can be told from. The
// choice then leads through a cutscene to the song, while a failed chart leaves the player
// browsing.
class StoryMenu : public MenusHeadless {
protected:
    std::shared_ptr<StoryMenuState> open() { return switchTo(std::make_shared<StoryMenuState>()); }
    static std::string leftCharacter(const StoryMenuState& menu) { return menu.grpWeekCharacters->members[0]->character; }
};
}  // namespace

TEST_F(StoryMenu, ShowsTheWeekWithItsTracksScoreTitleAndCharacters) {
    // Saved under week 0 at difficulty 1, the one the menu opens on, so this is the score it
    // counts up to.
    Highscore::setScore(Highscore::formatWeek(0, 1), 350);
    auto menu = open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->txtTracklist->text(), "TRACKS\n\nASTEROIDS\nWEIGHTLESS\nEVENT HORIZON\n");
    EXPECT_EQ(leftCharacter(*menu), "zarn");
    EXPECT_EQ(menu->grpWeekCharacters->members[1]->character, "bf");
    EXPECT_EQ(menu->grpWeekCharacters->members[2]->character, "gf");
    EXPECT_TRUE(menu->grpLocks->members.empty());
    EXPECT_EQ(StoryMenuState::weekUnlocked.size(), 10u) << "3 + the default 7";
    EXPECT_EQ(menu->leftArrow->y, 476);
    // Starts the count from a known value, whatever frames the switch has already run.
    menu->lerpScore = 0;
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) {
        menu->update(1.0 / 60);
        shown.push_back(menu->lerpScore);
    }
    // Each update covers half of what is left, rounded down: 0, 175, 262, 306, 328, 339. At 339
    // the count is 11 short and still shown as it is; the next half step gives 344, only 6 short,
    // and the count jumps to 350 instead of creeping.
    EXPECT_EQ(shown, (std::vector<int>{175, 262, 306, 328, 339, 350}));
    EXPECT_EQ(menu->scoreText->text(), "WEEK SCORE:350");
    EXPECT_EQ(menu->txtWeekTitle->text(), "STELLAR DRIFT");
    // The title is aligned by its right edge, so x alone would change with the length of the
    // week's name.
    EXPECT_NEAR(menu->txtWeekTitle->x + menu->txtWeekTitle->width, 1270, 0.01);
    wait(1.5);
    EXPECT_NEAR(menu->grpWeekText->members[0]->y, 480, 1);
    EXPECT_NEAR(menu->grpWeekText->members[1]->y, 600, 1);
    picture("story-menu");
}

TEST_F(StoryMenu, WeeksAndDifficultiesWrapAndOnlyTheBoundSideKeysChangeTheDifficulty) {
    auto menu = open();
    // UP on week 0 does not stop there but lands on week 1, and the characters and tracks follow
    // the week.
    press(FlxKey::UP);
    EXPECT_EQ(menu->curWeek, 1);
    EXPECT_EQ(leftCharacter(*menu), "ac-zarn");
    EXPECT_EQ(menu->txtTracklist->text(), "TRACKS\n\nULTRAVIOLET\nGRAVITY\nSINGULARITY\n");
    press(FlxKey::DOWN);
    EXPECT_EQ(menu->curWeek, 0);
    EXPECT_EQ(leftCharacter(*menu), "zarn");

    // The expected state after one press. The presses add up, so a row depends on the rows before
    // it.
    struct Step {
        int key, difficulty;
        const char* animation;
        double offsetX;
    };
    // From the opening difficulty 1 the sequence is 0, 2, 0, 1, which crosses the wrap between
    // easy and hard once in each direction.
    for (const Step& s : {Step{FlxKey::LEFT, 0, "easy", 20}, Step{FlxKey::LEFT, 2, "hard", 20},
                          Step{FlxKey::RIGHT, 0, "easy", 20}, Step{FlxKey::RIGHT, 1, "normal", 70}}) {
        press(s.key);
        EXPECT_EQ(menu->curDifficulty, s.difficulty);
        EXPECT_EQ(menu->sprDifficulty->animation.name(), s.animation);
        // The offset is subtracted when drawing, so the 70 of "normal" puts it 50 px further left
        // than the 20 of the other two.
        EXPECT_EQ(menu->sprDifficulty->offset.x, s.offsetX);
        // The drawn name sits between the arrows, whichever its width.
        const double drawnLeft = menu->sprDifficulty->x - s.offsetX;
        EXPECT_GE(drawnLeft, menu->leftArrow->x + menu->leftArrow->frameWidth) << s.animation;
        EXPECT_LE(drawnLeft + menu->sprDifficulty->frameWidth, menu->rightArrow->x) << s.animation;
    }
    EXPECT_LE(menu->rightArrow->x + menu->rightArrow->frameWidth, FlxG::width) << "the right arrow stays on screen";
    harness->steps(10);
    // An exact comparison works because the ten frames let the drop finish: the arrow is at 476,
    // so the name rests at 491.
    EXPECT_EQ(menu->sprDifficulty->y, menu->leftArrow->y + 15) << "dropped from 15 above to 15 below";
    EXPECT_EQ(menu->sprDifficulty->alpha, 1);

    // Rebound: W and S on up and down, A and D on left and right (the saved bindings).
    FlxG::save.set("upBind", "W");
    FlxG::save.set("downBind", "S");
    FlxG::save.set("leftBind", "A");
    FlxG::save.set("rightBind", "D");
    // The menu is already open, so its controls have to take up the bindings just saved.
    menu->controls()->loadKeyBinds();
    press(FlxKey::W);
    press(FlxKey::S);
    EXPECT_EQ(menu->curWeek, 0) << "the up and down actions do not change the week";
    press(FlxKey::D);
    EXPECT_EQ(menu->curDifficulty, 2);
    press(FlxKey::A);
    EXPECT_EQ(menu->curDifficulty, 1);
}

TEST_F(StoryMenu, Week0OnHardFillsTheStaticsAndGoesThroughItsCutsceneToTheFirstSong) {
    // Starting from 5 tells a counter that choosing a week resets from one that it leaves alone.
    PlayState::sicks = PlayState::misses = PlayState::campaignScore = 5;
    auto menu = open();
    press(FlxKey::LEFT);
    press(FlxKey::LEFT);  // hard
    wait(0.5);
    picture("story-week0-hard");
    press(FlxKey::ENTER);
    // The flags, the statics and the chart are all in place right after the press, before the
    // delay that leads to the cutscene.
    EXPECT_TRUE(menu->selectedWeek);
    EXPECT_TRUE(menu->grpWeekText->members[0]->isFlashing);
    EXPECT_EQ(menu->grpWeekCharacters->members[1]->animation.name(), "bfConfirm");
    EXPECT_TRUE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::storyWeek, 0);
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    EXPECT_EQ(PlayState::storyPlaylist, (std::vector<std::string>{"Asteroids", "Weightless", "Event Horizon"}));
    EXPECT_EQ(PlayState::SONG["song"], "Asteroids");
    // The chart key is the song name in lower case with "-hard" added for difficulty 2.
    EXPECT_TRUE(harness->traced("loading asteroids/asteroids-hard"));
    EXPECT_EQ(PlayState::sicks, 0);
    EXPECT_EQ(PlayState::campaignScore, 0);
    EXPECT_EQ(PlayState::misses, 5) << "misses are the song's own";
    // Falls into the delay between the choice and the cutscene, when the menu is still the current
    // state.
    press(FlxKey::ESCAPE);
    EXPECT_FALSE(menu->movedBack) << "BACK after ACCEPT does nothing";
    wait(0.8);
    EXPECT_EQ(harness->state(), menu) << "one second before the cutscene";
    ASSERT_NE(waitFor<Cutscene1SubState>(2), nullptr);
    wait(1.5);
    press(FlxKey::ENTER);  // skips the cutscene
    ASSERT_NE(waitFor<PlayState>(5), nullptr);
    EXPECT_EQ(PlayState::SONG["song"], "Asteroids");
    wait(1);
    picture("story-asteroids");
}

TEST_F(StoryMenu, AcceptAfterBackDoesNothing) {
    auto menu = open();
    // Leaving takes time too: movedBack is set at once, but the menu stays up long enough to
    // receive the ENTER below.
    press(FlxKey::ESCAPE);
    EXPECT_TRUE(menu->movedBack);
    // The static may still be true from an earlier story run, which would hide whether ENTER set
    // it.
    PlayState::isStoryMode = false;
    press(FlxKey::ENTER);
    EXPECT_FALSE(menu->selectedWeek);
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_NE(waitFor<MainMenuState>(2), nullptr);
}

TEST_F(StoryMenu, AWeekWhoseChartCannotBeReadKeepsBrowsingAndNamesIt) {
    const std::string root = TestPaths::freshTempDir("mods");
    std::filesystem::create_directories(root + "/over/data/asteroids");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // menu reads it. The file name has no suffix because the menu opens on normal.
    std::ofstream(root + "/over/data/asteroids/asteroids.json") << "not a chart";
    Polymod::init({root, {"over"}});
    PlayState::isStoryMode = false;
    auto menu = open();
    press(FlxKey::ENTER);
    // The chart is read as part of the choice, so a failure leaves both flags down and the keys
    // still work.
    EXPECT_FALSE(menu->selectedWeek);
    EXPECT_FALSE(PlayState::isStoryMode);
    ASSERT_FALSE(harness->alerts().empty());
    EXPECT_NE(harness->alerts().back().message.find("data/asteroids/asteroids.json"), std::string::npos)
        << harness->alerts().back().message;
    press(FlxKey::UP);
    EXPECT_EQ(menu->curWeek, 1) << "still browsing";
    // The mod list is shared by the whole program, so the broken chart is taken out again for
    // later tests.
    Polymod::clear();
}
