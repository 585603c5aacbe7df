// The two story endings opened directly: picture and text, the bobbing from 3.4 s, the true ending's
// flash and second press, and the return to the main menu at 120 bpm.
#include <algorithm>

#include "display/FlxSprite.h"
#include "headless/scenes/SceneFixture.h"
#include "menus/MainMenuState.h"
#include "rhythm/Conductor.h"
#include "scenes/EndTrueSubState.h"
#include "scenes/EndWeekSubState.h"
#include "text/FlxText.h"

namespace {

// Fixture shared by the ending tests. openEnding takes either screen type, so a test names the
// ending it wants and gets it back already past its entry fade, ready for a key press. Later
// stepTo calls name a moment, while stepFor adds a duration.
struct StoryEndingTest : SceneTest {
    template <class T>
    std::shared_ptr<T> openEnding() {
        Conductor::changeBPM(120);  // as the results screen leaves it
        auto screen = open(std::make_shared<T>());
        stepTo(1.1);  // past the entry fade
        return screen;
    }
};

}  // namespace

TEST_F(StoryEndingTest, BothEndingsShowTheirTextCentredAndBobFifteenPixelsFromThreePointFourSeconds) {
    struct Case {
        // Opens the ending only when its turn in the loop comes, so the first screen is fully
        // checked before the second is created.
        std::function<std::shared_ptr<StoryEndingScreen>()> open;
        const std::string& text;
        double topY;
        size_t members;  // picture(s), text, flash
    };
    const std::vector<Case> cases = {
        {[this] { return std::static_pointer_cast<StoryEndingScreen>(openEnding<EndWeekSubState>()); },
         EndWeekSubState::storyText, 380, 2},
        {[this] { return std::static_pointer_cast<StoryEndingScreen>(openEnding<EndTrueSubState>()); },
         EndTrueSubState::storyText, 370, 4},
    };
    for (const Case& c : cases) {
        auto screen = c.open();
        const auto& txt = screen->txt;
        drawing(false);
        EXPECT_EQ(screen->members.size(), c.members);
        EXPECT_EQ(txt->text(), c.text);
        // Every line whole, the last one on screen at the bob's lowest point: 28 px, or smaller with a
        // font too wide or tall for that.
        EXPECT_LE(txt->size(), 28);
        // One laid-out line per line of the text: three line breaks must give four lines, and a
        // line wrapped by a narrow field would make a fifth.
        EXPECT_EQ(txt->layout().lines.size(), size_t(std::count(c.text.begin(), c.text.end(), '\n') + 1));
        // The bob moves the text 15 px down, so the room is measured from there: in a game 720 px
        // high, a text starting at 380 may be at most 325 px tall.
        EXPECT_LE(c.topY + 15 + txt->height, FlxG::height);
        EXPECT_EQ(txt->alignment(), "center");
        EXPECT_EQ(uint32_t(txt->color) & 0xFFFFFFu, 0xC8C8C8u);
        EXPECT_EQ(txt->borderStyle(), FlxTextBorderStyle::OUTLINE);
        EXPECT_EQ(txt->borderSize(), 4);
        EXPECT_EQ(txt->fieldWidth(), FlxG::width);
        // Counts on the picture being the first member of the screen; the text comes after it.
        auto picture = std::dynamic_pointer_cast<FlxSprite>(screen->members.front());
        EXPECT_NEAR(picture->x, (FlxG::width - picture->width) / 2, 0.5);
        EXPECT_NEAR(picture->y, (FlxG::height - picture->height) / 2, 0.5);

        stepTo(3.4 - frameS);
        EXPECT_EQ(txt->y, c.topY) << "rests at its start for 3.4 s";
        stepTo(3.4 + 2 * frameS);
        EXPECT_GT(txt->y, c.topY);
        // The move starts at 3.4 s and takes 3.3 s, so it ends at 6.7 s. The two extra frames let
        // the summed frame times pass that point before the exact position is compared.
        stepTo(6.7 + 2 * frameS);
        EXPECT_EQ(txt->y, c.topY + 15) << "down in 3.3 s";
        stepTo(6.8 - frameS);
        EXPECT_EQ(txt->y, c.topY + 15) << "a 0.1 s rest";
        stepTo(6.8 + 2 * frameS);
        EXPECT_LT(txt->y, c.topY + 15) << "and back";
    }
}

TEST_F(StoryEndingTest, TheWeekEndingLeavesAtTheFirstAcceptAndSetsOneHundredTwentyBpm) {
    // Starts from another tempo, so that the 120 found after the press can only come from the
    // screen's leave. For the same reason openEnding, which sets 120 itself, is not used here.
    Conductor::changeBPM(150);
    open(std::make_shared<EndWeekSubState>());
    stepTo(1.1);
    press();
    EXPECT_EQ(Conductor::bpm, 120);
    stepFor(0.8);
    EXPECT_TRUE(h->stateAs<MainMenuState>());
}

TEST_F(StoryEndingTest, TheTrueEndingFlashesOnTheFirstAcceptAndLeavesOnTheSecondEvenDuringTheFlash) {
    auto screen = openEnding<EndTrueSubState>();
    EXPECT_EQ(screen->thankyou->alpha, 0);
    EXPECT_EQ(screen->white->alpha, 0);
    EXPECT_EQ(screen->white->width, 3 * FlxG::width);
    press();
    EXPECT_EQ(screen->thankyou->alpha, 1);
    EXPECT_EQ(screen->txt->alpha, 0);
    EXPECT_GT(screen->white->alpha, 0.9) << "the flash starts";
    EXPECT_FALSE(screen->exiting());
    stepFor(0.3);
    EXPECT_GT(screen->white->alpha, 0) << "still flashing";
    press();
    EXPECT_TRUE(screen->exiting());
    EXPECT_EQ(Conductor::bpm, 120);
    stepFor(0.8);
    EXPECT_TRUE(h->stateAs<MainMenuState>());
}

TEST_F(StoryEndingTest, TheBobbingRunsOnWhileTheTrueEndingsTextIsHidden) {
    auto screen = openEnding<EndTrueSubState>();
    press();
    stepTo(6.7 + 2 * frameS);
    // 370 px at rest plus the 15 px of the bob.
    EXPECT_EQ(screen->txt->y, 385);
    EXPECT_EQ(screen->white->alpha, 0) << "the flash fades in 1 s";
}

TEST_F(StoryEndingTest, PicturesOfBothEndingsAndTheThankYou) {
    openEnding<EndWeekSubState>();
    picture("end-week.png");
    auto screen = open(std::make_shared<EndTrueSubState>());
    stepTo(1.1);
    picture("end-true.png");
    press();
    // Longer than the 1 s flash, so no white is left over the picture.
    stepFor(1.2);
    picture("end-true-thankyou.png");
}
