// Background crowds: the limousine dancers and the school girls alternate halves of a strip on beats.
#include "unit/characters/CharacterFixture.h"

#include "characters/BackgroundDancer.h"
#include "characters/BackgroundGirls.h"

namespace {
using CharacterCrowd = CharacterFixture;

// Reads the number from the atlas name of the frame on show, not the position within the
// animation. The name must end in four digits: "BG fangirls dissuaded0015" would give 15.
int firstFrameNumber(const FlxSprite& s) {
    const std::string& name = s.frames()->frames()[size_t(s.animation.frameIndex())].name;
    return std::stoi(name.substr(name.size() - 4));
}
}  // namespace

TEST_F(CharacterCrowd, DancersAlternateAndRestartOnEveryBeat) {
    BackgroundDancer dancer(0, 0);
    EXPECT_EQ(dancer.animation.name(), "danceLeft");
    EXPECT_EQ(framesOf(dancer, "danceLeft").size(), 15u);
    dancer.dance();
    EXPECT_EQ(dancer.animation.name(), "danceRight");
    // The left half holds 15 frames, 0 to 14, so the right half opens at 15.
    EXPECT_EQ(firstFrameNumber(dancer), 15);
    dancer.dance();
    EXPECT_EQ(dancer.animation.name(), "danceLeft");
    EXPECT_EQ(firstFrameNumber(dancer), 0);

    // Moves playback off frame 0; otherwise the check after the next dance() could not tell a
    // restart from an animation left running.
    dancer.update(0.2);
    ASSERT_GT(dancer.animation.curAnim()->curFrame(), 0);
    dancer.danceDir = true;  // the same animation again: restarted
    dancer.dance();
    EXPECT_EQ(dancer.animation.curAnim()->curFrame(), 0);
}

TEST_F(CharacterCrowd, GirlsSkipFrameFourteenAndCanBeScared) {
    BackgroundGirls girls(0, 0);
    // One frame fewer than the right half: the left strip ends at 0013 and the right one starts at
    // 0015, so 14 is in neither.
    EXPECT_EQ(framesOf(girls, "danceLeft").size(), 14u);
    EXPECT_EQ(framesOf(girls, "danceRight").size(), 15u);
    EXPECT_TRUE(frameNames(girls, "danceLeft").back().find("0013") != std::string::npos);

    girls.getScared();
    EXPECT_EQ(girls.animation.name(), "danceRight");
    EXPECT_EQ(frameNames(girls, "danceRight").front(), "BG fangirls dissuaded0015");
    girls.getScared();  // adds the same again and moves the alternation on
    EXPECT_EQ(girls.animation.name(), "danceLeft");
    EXPECT_EQ(frameNames(girls, "danceLeft").front(), "BG fangirls dissuaded0000");
}

TEST_F(CharacterCrowd, SmoothingFollowsTheSettingForDancersOnly) {
    FlxG::save.data["antialiasing"] = false;
    EXPECT_FALSE(BackgroundDancer(0, 0).antialiasing);
    FlxG::save.data["antialiasing"] = true;
    EXPECT_TRUE(BackgroundDancer(0, 0).antialiasing);
    // The setting is still on here, so the girls' false does not come from it.
    EXPECT_FALSE(BackgroundGirls(0, 0).antialiasing);
}
