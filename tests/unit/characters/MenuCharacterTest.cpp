// Story-menu characters: keys placed from their settings, mirroring against the slot, bopping and the cheer.
#include "unit/characters/CharacterFixture.h"

#include "characters/MenuCharacter.h"

namespace {
using MenuCharacters = CharacterFixture;
}  // namespace

TEST_F(MenuCharacters, HoldsEveryAnimationOfTheSharedAtlas) {
    MenuCharacter slot(0, 0, 0.5, false);
    EXPECT_EQ(slot.animation.getNameList().size(), 13u);
    EXPECT_EQ(framesOf(slot, "gf-left").size(), 16u);
    EXPECT_EQ(framesOf(slot, "gf-right").size(), 15u);
    EXPECT_EQ(framesOf(slot, "spooky-right").size(), 4u);
    EXPECT_EQ(slot.animation.getByName("zarn")->frameRate(), 28);
    EXPECT_EQ(slot.character, "");
    EXPECT_EQ(slot.animation.curAnim(), nullptr);
    // The scaled width is cut to a whole pixel: a frame 301 wide would give 150, not 150.5.
    EXPECT_EQ(slot.width, std::trunc(slot.frameWidth * 0.5));
}

TEST_F(MenuCharacters, SettingsPlaceScaleAndMirrorTheKey) {
    MenuCharacter slot(0, 0, 1.0, true);
    // Kept from before any key is set, because later scales are worked out from this width.
    const double built = slot.width;
    slot.setCharacter("gf");
    EXPECT_FALSE(slot.flipX);  // true against true
    slot.setCharacter("dad");
    EXPECT_TRUE(slot.flipX);
    slot.setCharacter("mom");
    EXPECT_EQ(slot.offset, FlxPoint(-30, 140));
    // If the built width were 201, the target would be 170.85 cut to 170, and the scale is that
    // divided by the current frame width.
    EXPECT_DOUBLE_EQ(slot.scale.x, std::trunc(built * 0.85) / slot.frameWidth);
    EXPECT_EQ(slot.width, built);  // the hitbox is never updated, so scales never compound
    slot.setCharacter("mom");
    // Setting the key again must give the same scale, not 0.85 of the previous one.
    EXPECT_DOUBLE_EQ(slot.scale.x, std::trunc(built * 0.85) / slot.frameWidth);
}

TEST_F(MenuCharacters, OnlyAChangedKeyBops) {
    MenuCharacter slot(0, 0, 1.0, false);
    slot.setCharacter("dad");
    EXPECT_EQ(slot.animation.name(), "dad");
    EXPECT_TRUE(slot.animation.finished());  // on its last frame at once
    // Plays something else by hand, so that a bop from the next call would show up as a change
    // back to "dad".
    slot.animation.play("bf");
    slot.setCharacter("dad");  // same key: no bop
    EXPECT_EQ(slot.animation.name(), "bf");

    slot.setCharacter("");
    EXPECT_FALSE(slot.visible);
    // Going from the empty key to a real one counts as a change, so the slot reappears and bops at
    // once.
    slot.setCharacter("bf");
    EXPECT_TRUE(slot.visible);
    EXPECT_EQ(slot.animation.name(), "bf");
}

TEST_F(MenuCharacters, TwoAnimationKeysAlternateFromTheStart) {
    MenuCharacter slot(0, 0, 1.0, false);
    // Writes the field directly because setCharacter would already bop once and use up the first
    // step of the alternation.
    slot.character = "spooky";
    for (const std::string expected : {"spooky-left", "spooky-right", "spooky-left"}) {
        slot.bopHead();
        EXPECT_EQ(slot.animation.name(), expected);
        // Without the last-frame flag each bop starts its animation at frame 0 and lets it run.
        EXPECT_EQ(slot.animation.curAnim()->curFrame(), 0);
        EXPECT_FALSE(slot.animation.finished());
    }
}

TEST_F(MenuCharacters, TheCheerIsNeverCutShort) {
    MenuCharacter slot(0, 0, 1.0, false);
    slot.setCharacter("bf");
    slot.animation.play("bfConfirm");
    slot.update(0.05);
    const int frame = slot.animation.curAnim()->curFrame();
    slot.bopHead();
    // The flag does not override the cheer either: a jump to the last frame would change the frame
    // number and mark the animation as finished.
    slot.bopHead(true);
    EXPECT_EQ(slot.animation.name(), "bfConfirm");
    EXPECT_EQ(slot.animation.curAnim()->curFrame(), frame);
    EXPECT_FALSE(slot.animation.finished());
}

TEST_F(MenuCharacters, ABopWithTheLastFrameFlagStopsOnTheLastFrame) {
    MenuCharacter slot(0, 0, 1.0, false);
    slot.character = "dad";
    slot.bopHead(true);
    const auto dad = slot.animation.curAnim();
    EXPECT_EQ(dad->curFrame(), dad->numFrames() - 1);
    EXPECT_TRUE(dad->finished);
    // Half a second more must not move it: the bop has ended on that frame instead of passing
    // through it.
    slot.update(0.5);
    EXPECT_EQ(dad->curFrame(), dad->numFrames() - 1);
}

TEST_F(MenuCharacters, AHiddenSlotIgnoresBops) {
    MenuCharacter slot(0, 0, 1.0, false);
    slot.setCharacter("");
    slot.bopHead(true);
    // Still null, as after construction: with an empty key there is no animation to bop, even with
    // the flag.
    EXPECT_EQ(slot.animation.curAnim(), nullptr);
}
