// Health icons: grid cells per key, the player's mirrored faces, pixel keys' smoothing, the StepMania
// image and following a tracked sprite.
#include "unit/characters/CharacterFixture.h"

#include "characters/HealthIcon.h"

namespace {
using HealthIcons = CharacterFixture;
}  // namespace

TEST_F(HealthIcons, EachKeyShowsItsCellsNormalThenLosing) {
    // The first cell is the normal face and the second the losing one. A key without a separate
    // losing face repeats its cell, as "bf-pixel" does with 21, or lists just one, as "gf" does.
    const std::vector<std::pair<std::string, std::vector<int>>> rows = {
        {"dad", {12, 13}}, {"gf", {16}}, {"bf-pixel", {21, 21}}, {"mad-zarn", {25, 26}},
        {"hurt-zarn", {26, 26}}, {"kelvane-night", {32, 33}}, {"face", {10, 11}}, {"bf-christmas", {0, 1}},
    };
    for (const auto& [key, cells] : rows) {
        HealthIcon icon(key);
        EXPECT_EQ(icon.animation.name(), key);
        EXPECT_EQ(framesOf(icon, key), cells) << key;
        EXPECT_EQ(icon.animation.frameIndex(), cells.front()) << key;
        // With a rate of zero the two faces never alternate by themselves; the frame has to be set
        // from outside.
        EXPECT_EQ(icon.animation.getByName(key)->frameRate(), 0) << key;
        EXPECT_FALSE(icon.animation.getByName(key)->looped) << key;
    }
}

TEST_F(HealthIcons, TheLosingFaceIsFrameOne) {
    HealthIcon icon("dad");
    // Index 1 is the position within the animation, and it maps to cell 13 because the row for
    // "dad" is 12, 13.
    icon.animation.curAnim()->setCurFrame(1);
    EXPECT_EQ(icon.animation.frameIndex(), 13);
    icon.update(1.0);  // frame rate 0: stays
    EXPECT_EQ(icon.animation.frameIndex(), 13);
    EXPECT_EQ(icon.frameWidth, HealthIcon::CELL);
    EXPECT_EQ(icon.frameHeight, HealthIcon::CELL);
}

TEST_F(HealthIcons, EveryIconHoldsEveryRowMirroredForThePlayer) {
    HealthIcon opponent("dad"), player("dad", true);
    EXPECT_EQ(opponent.animation.getNameList().size(), 32u);
    for (const auto& name : player.animation.getNameList()) {
        // The flip belongs to every row, so the player's icon stays mirrored whichever key is
        // played later.
        EXPECT_TRUE(player.animation.getByName(name)->flipX) << name;
        EXPECT_FALSE(opponent.animation.getByName(name)->flipX) << name;
    }
    EXPECT_FALSE(player.flipX);  // the mirroring lives in the animations
    // All rows are present in each icon, so changing the face takes a play() and no rebuild.
    opponent.animation.play("bf-old");
    EXPECT_EQ(framesOf(opponent, opponent.animation.name()), (std::vector<int>{14, 15}));
}

TEST_F(HealthIcons, PixelKeysAreNeverSmoothed) {
    FlxG::save.data["antialiasing"] = true;
    for (const std::string key : {"bf-pixel", "gf-pixel", "senpai", "senpai-angry", "spirit"})
        EXPECT_FALSE(HealthIcon(key).antialiasing) << key;
    EXPECT_TRUE(HealthIcon("bf").antialiasing);
    FlxG::save.data["antialiasing"] = false;
    EXPECT_FALSE(HealthIcon("bf").antialiasing);
    EXPECT_EQ(HealthIcon("bf").scrollFactor, FlxPoint(0, 0));
}

TEST_F(HealthIcons, TheStepManiaIconIsAPlainImage) {
    HealthIcon icon("sm");
    EXPECT_TRUE(icon.graphic());
    // This key skips the grid, so it has no rows to play, and it keeps a scroll factor of 1 where
    // the grid icons have 0.
    EXPECT_TRUE(icon.animation.getNameList().empty());
    EXPECT_EQ(icon.scrollFactor, FlxPoint(1, 1));
    EXPECT_EQ(icon.frameWidth, 150);
}

TEST_F(HealthIcons, AnUnknownKeyHasTheRowsButShowsNone) {
    HealthIcon icon("nobody");
    // The rows are added before the key matters, so an unknown key leaves a complete list with
    // nothing playing.
    EXPECT_EQ(icon.animation.curAnim(), nullptr);
    EXPECT_EQ(icon.animation.getNameList().size(), 32u);
}

TEST_F(HealthIcons, ATrackedSpriteLeadsTheIcon) {
    HealthIcon icon("bf");
    icon.setPosition(5, 6);
    // Without a tracked sprite, update leaves the position alone.
    icon.update(0);
    EXPECT_EQ(icon.x, 5);
    EXPECT_EQ(icon.y, 6);
    icon.sprTracker = std::make_shared<FlxSprite>(100, 200);
    icon.sprTracker->width = 300;
    for (int frame = 0; frame < 2; ++frame) {
        icon.update(1.0 / 60);
        // The icon sits 10 to the right of the tracked sprite's edge and 30 above its top: 100 +
        // 300 + 10 = 410 and 200 - 30 = 170. The second pass shows that the position is set anew,
        // not accumulated.
        EXPECT_EQ(icon.x, 410);
        EXPECT_EQ(icon.y, 170);
    }
}
