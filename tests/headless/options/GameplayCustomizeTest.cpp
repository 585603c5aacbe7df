// The layout screen: the judgement sprite's default place, the receptor rows, the drag in the HUD
// camera's coordinates, the reset key, beat bumps and the way back.
#include <vector>

#include "display/FlxSprite.h"
#include "headless/options/OptionsFixture.h"
#include "input/FlxKey.h"
#include "input/FlxMouse.h"
#include "input/InputSystem.h"
#include "media/Discord.h"
#include "options/GameplayCustomizeState.h"
#include "options/OptionsMenu.h"
#include "render/FlxCamera.h"
#include "support/TextInk.h"

namespace {

// Drives the layout screen with injected pointer moves, mouse buttons and keys, then checks its
// sprites, both cameras and the save slot. Tests begin with openLayout, which keeps the live
// screen in `screen`; the pointer and button helpers inject one event and step one update, so an
// assertion reads the state after the screen has reacted. The save slot outlives a single screen,
// which lets a second openLayout in the same test stand for the player's next visit.
class LayoutScreen : public OptionsFixture {
protected:
    // Null when the screen does not become current within the 60 steps that open allows, so tests
    // assert on the result before they touch `screen`. The extra step gives the screen one more
    // update before the test acts.
    std::shared_ptr<GameplayCustomizeState> openLayout() {
        screen = open(std::make_shared<GameplayCustomizeState>());
        h->step();
        return screen;
    }
    void TearDown() override {
        // Released before the base TearDown destroys the harness and unloads the assets; as a
        // fixture member the screen would otherwise outlive both.
        screen.reset();
        OptionsFixture::TearDown();
    }
    // The pointer at game pixel (x, y), one update later.
    void pointerAt(double x, double y) {
        InputSystem::injectMouseMove(x, y);
        h->step();
    }
    // The button keeps its state until the next call, so a test can press, move the pointer over
    // several updates and then release.
    void button(bool down) {
        InputSystem::injectMouseButton(FlxMouse::LEFT, down);
        h->step();
    }
    static std::vector<double> xs(const FlxTypedGroup<FlxSprite>& group) {
        std::vector<double> out;
        for (const auto& member : group.members) out.push_back(member->x);
        return out;
    }
    static std::vector<double> ys(const FlxTypedGroup<FlxSprite>& group) {
        std::vector<double> out;
        for (const auto& member : group.members) out.push_back(member->y);
        return out;
    }

    std::shared_ptr<GameplayCustomizeState> screen;
};

TEST_F(LayoutScreen, AFirstVisitPlacesTheJudgementAtTheDefaultAndTheReceptorsOnTheStrumLine) {
    ASSERT_NE(openLayout(), nullptr);
    EXPECT_EQ(screen->defaultX, 569);
    EXPECT_EQ(screen->defaultY, 310);
    EXPECT_EQ(FlxG::save.get("changedHitX"), 569);
    EXPECT_EQ(FlxG::save.get("changedHitY"), 310);
    EXPECT_EQ(FlxG::save.get("changedHit"), false) << "only a drop sets it";
    EXPECT_EQ(screen->sick->x, 569);
    EXPECT_EQ(screen->sick->y, 310);
    // Receptors stand 112 px apart, 50 to 386, and the second four repeat the first four 640 px
    // further right: 50 + 640 = 690. playerStrums holds just that second half.
    EXPECT_EQ(xs(*screen->strumLineNotes), (std::vector<double>{50, 162, 274, 386, 690, 802, 914, 1026}));
    EXPECT_EQ(xs(*screen->playerStrums), (std::vector<double>{690, 802, 914, 1026}));
    EXPECT_EQ(ys(*screen->strumLineNotes), std::vector<double>(8, 0));
    EXPECT_TRUE(FlxG::mouse.visible);
    EXPECT_EQ(DiscordClient::lastPresence.details, "Customizing Gameplay Modules");

    // Set after the fixture has filled the slot and before a new screen is built, so the second
    // screen is placed from this value.
    FlxG::save.set("downscroll", true);
    ASSERT_NE(openLayout(), nullptr);
    EXPECT_EQ(screen->strumLine->y, 555);
    EXPECT_EQ(ys(*screen->strumLineNotes), std::vector<double>(8, 555));
}

TEST_F(LayoutScreen, ADragMovesTheSpriteWithThePointerWhateverTheMainCameraDoesAndTheDropStoresIt) {
    ASSERT_NE(openLayout(), nullptr);
    // These two checks are preconditions for the drag: at zoom 0.9, 100 px of pointer travel would
    // be about 111 px in the main camera's world, so a sprite that moves exactly 100 px was not
    // measured there.
    ASSERT_DOUBLE_EQ(FlxG::camera->zoom(), 0.9);
    ASSERT_NE(FlxG::camera->scroll.x, 0) << "the main camera looks at the stage, not at the origin";
    // Refers to the first screen's sprite. Once openLayout replaces `screen` below, the new sprite
    // has to be reached through `screen` again.
    const auto& sick = *screen->sick;
    pointerAt(sick.x + sick.width / 2, sick.y + sick.height / 2);
    button(true);
    // Copied, because `sick` is a reference and its position follows the drag.
    const double grabbedX = sick.x, grabbedY = sick.y;
    EXPECT_DOUBLE_EQ(grabbedX, 569) << "centred on the pointer";
    // Ten moves of 10 px end 100 px right of the grab point. The pointer's y never changes, so the
    // sprite's must not either.
    for (int i = 1; i <= 10; ++i) pointerAt(569 + sick.width / 2 + 10 * i, 310 + sick.height / 2);
    EXPECT_DOUBLE_EQ(sick.x, grabbedX + 100);
    EXPECT_DOUBLE_EQ(sick.y, grabbedY);
    EXPECT_EQ(FlxG::save.get("changedHit"), false) << "nothing stored while dragging";
    button(false);
    EXPECT_EQ(FlxG::save.get("changedHitX"), grabbedX + 100);
    EXPECT_EQ(FlxG::save.get("changedHitY"), grabbedY);
    EXPECT_EQ(FlxG::save.get("changedHit"), true);

    // The next visit shows it where it was dropped.
    ASSERT_NE(openLayout(), nullptr);
    EXPECT_DOUBLE_EQ(screen->sick->x, grabbedX + 100);
}

TEST_F(LayoutScreen, AReleaseWithoutADragStoresNothingAndRPutsTheSpriteBack) {
    ASSERT_NE(openLayout(), nullptr);
    // Far from the sprite at (569, 310), so the whole click happens beside it.
    pointerAt(20, 700);
    button(true);
    button(false);
    EXPECT_EQ(FlxG::save.get("changedHit"), false);
    EXPECT_EQ(FlxG::save.get("changedHitX"), 569);

    // Pressed while the pointer is still at (20, 700), beside the sprite.
    button(true);
    pointerAt(600, 350);  // the button held as the pointer comes over the sprite: that starts a drag too
    button(false);
    EXPECT_EQ(FlxG::save.get("changedHit"), true);
    EXPECT_EQ(FlxG::save.get("changedHitX"), 600 - screen->sick->width / 2);

    press(FlxKey::R);
    EXPECT_EQ(screen->sick->x, 569);
    EXPECT_EQ(screen->sick->y, 310);
    EXPECT_EQ(FlxG::save.get("changedHitX"), 569);
    EXPECT_EQ(FlxG::save.get("changedHitY"), 310);
    EXPECT_EQ(FlxG::save.get("changedHit"), false);
}

TEST_F(LayoutScreen, BeatsBumpBothCamerasWhichEaseBackAndBackReturnsToTheOptions) {
    ASSERT_NE(openLayout(), nullptr);
    // Called directly, with no step before the two checks, so they see the full bump: 0.9 + 0.015
    // and 1 + 0.01.
    screen->beatHit();
    EXPECT_DOUBLE_EQ(FlxG::camera->zoom(), 0.915);
    EXPECT_DOUBLE_EQ(screen->camHUD->zoom(), 1.01);
    h->step();
    // One update leaves 95% of the bump, here 0.01425 above 0.9. The tolerance covers
    // floating-point rounding.
    EXPECT_NEAR(FlxG::camera->zoom(), 0.9 + 0.015 * 0.95, 1e-12);
    EXPECT_NEAR(screen->camHUD->zoom(), 1 + 0.01 * 0.95, 1e-12);

    // Without the exit fade the options menu is current after the key press and one more step.
    FlxTransitionableState::skipNextTransOut = true;
    press(FlxKey::ESCAPE);
    h->step();
    const auto menu = h->stateAs<OptionsMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isCat);
    EXPECT_FALSE(FlxG::mouse.visible);
}

}  // namespace

// Once slid in, the help's three lines show whole on the zoomed-out main camera: its ink at rest has the
// size of the same help's ink 100 px higher.
TEST_F(LayoutScreen, OnceSlidInTheHelpShowsAllThreeLinesWhole) {
    ASSERT_NE(openLayout(), nullptr);
    // 25 updates of 0.1 s make 2.5 s; measured earlier, the text would still be moving.
    h->steps(25, 0.1);  // past the 2 s slide-in
    expectShowsWhole(inkInPlaceAndLifted(*h, *screen->text));
}
