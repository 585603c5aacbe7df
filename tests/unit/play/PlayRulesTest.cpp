// Small rules of the gameplay screen: key to lane, combo digits, the song key's folder check and the
// key scores are kept under.
#include <gtest/gtest.h>

#include "core/FlxG.h"
#include "input/FlxKey.h"
#include "play/PlayState.h"
#include "play/PlayerInput.h"
#include "play/RatingPopup.h"
#include "play/SongEnd.h"
#include "save/FlxSave.h"

namespace {

TEST(PlayRules, KeysGiveLanesByTheBindingsElseByTheArrows) {
    struct Case {
        int key;
        int lane;
    };
    // The default bindings A, S, W, D; the arrows keep their lanes; keys on the numeric pad and
    // function keys are never taken for the letters they share a code range with.
    for (const auto& [field, key] : {std::pair{"leftBind", "A"}, {"downBind", "S"}, {"upBind", "W"}, {"rightBind", "D"}})
        FlxG::save.set(field, key);
    const Case cases[] = {{FlxKey::LEFT, 0},       {FlxKey::DOWN, 1}, {FlxKey::UP, 2},        {FlxKey::RIGHT, 3},
                          {FlxKey::A, 0},          {FlxKey::S, 1},    {FlxKey::W, 2},         {FlxKey::D, 3},
                          {FlxKey::NUMPADONE, -1}, {FlxKey::F8, -1},  {FlxKey::FIVE, -1},     {FlxKey::SPACE, -1}};
    for (const Case& c : cases) EXPECT_EQ(PlayerInput::laneOf(c.key), c.lane) << FlxKey(c.key).toString();

    FlxG::save.set("leftBind", "UP");  // a binding that names an arrow takes it over
    EXPECT_EQ(PlayerInput::laneOf(FlxKey::UP), 0);
    EXPECT_EQ(PlayerInput::laneOf(FlxKey::A), -1);
    FlxG::save.set("leftBind", "a");  // names compare without case
    EXPECT_EQ(PlayerInput::laneOf(FlxKey::A), 0);
    for (const char* field : {"leftBind", "downBind", "upBind", "rightBind"}) FlxG::save.set(field, nullptr);
}

TEST(PlayRules, TheComboShowsAtLeastThreeDigits) {
    EXPECT_EQ(RatingPopup::comboDigits(0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(RatingPopup::comboDigits(7), (std::vector<int>{0, 0, 7}));
    EXPECT_EQ(RatingPopup::comboDigits(1234), (std::vector<int>{1, 2, 3, 4}));
}

TEST(PlayRules, OnlyAPlainFolderNameLooksUpASongsFiles) {
    for (const char* key : {"tutorial", "event-horizon", "a.b", "..x"}) EXPECT_TRUE(PlayState::isPlainFolderName(key)) << key;
    for (const char* key : {"", ".", "..", "a/b", "a\\b", "../etc"}) EXPECT_FALSE(PlayState::isPlainFolderName(key)) << key;
    EXPECT_FALSE(PlayState::isPlainFolderName(std::string("a\0b", 3)));
}

TEST(PlayRules, ScoresAreKeptUnderTheTitleWithHyphensAndTwoShortenings) {
    EXPECT_EQ(SongEnd::scoreKey("Event Horizon"), "Event-Horizon");
    EXPECT_EQ(SongEnd::scoreKey("Dad Battle"), "Dadbattle");
    EXPECT_EQ(SongEnd::scoreKey("Philly Nice"), "Philly");
    EXPECT_EQ(SongEnd::scoreKey("Tutorial"), "Tutorial");
}

}  // namespace
