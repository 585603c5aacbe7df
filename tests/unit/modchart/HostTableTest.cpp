// The host functions scripts see, in registration order with their parameter counts, and the
// conversion of the variables the gameplay screen reads back.
#include <gtest/gtest.h>

#include <set>

#include "lua/LuaRegistry.h"
#include "modchart/HostTable.h"
#include "modchart/ModchartState.h"

namespace {

// Builds the full expected order: 72 single entries, ten tweens in three variants and two fades,
// 104 in all. setRenderedNoteScale is listed twice on purpose, with 2 and then 3 parameters,
// because both registrations are in the table.
std::vector<HostTable::Entry> expectedRegistrations() {
    std::vector<HostTable::Entry> expected{
        {"makeSprite", 3}, {"changeDadCharacter", 1}, {"changeBoyfriendCharacter", 1}, {"getProperty", 1},
        {"destroySprite", 1}, {"initBackgroundVideo", 1}, {"pauseVideo", 0}, {"resumeVideo", 0},
        {"restartVideo", 0}, {"getVideoSpriteX", 0}, {"getVideoSpriteY", 0}, {"setVideoSpritePos", 2},
        {"setVideoSpriteScale", 1}, {"setHudAngle", 1}, {"setHealth", 1}, {"setHudPosition", 2},
        {"getHudX", 0}, {"getHudY", 0}, {"setCamPosition", 2}, {"getCameraX", 0}, {"getCameraY", 0},
        {"setCamZoom", 1}, {"setHudZoom", 1}, {"setStrumlineY", 1}, {"getRenderedNotes", 0},
        {"getRenderedNoteX", 1}, {"getRenderedNoteY", 1}, {"getRenderedNoteType", 1}, {"isSustain", 1},
        {"isParentSustain", 1}, {"getRenderedNoteParentX", 1}, {"getRenderedNoteParentY", 1},
        {"getRenderedNoteHit", 1}, {"getRenderedNoteCalcX", 1}, {"anyNotes", 0}, {"getRenderedNoteStrumtime", 1},
        {"getRenderedNoteScaleX", 1}, {"setRenderedNotePos", 3}, {"setRenderedNoteAlpha", 2},
        {"setRenderedNoteScale", 2}, {"setRenderedNoteScale", 3}, {"getRenderedNoteWidth", 1},
        {"setRenderedNoteAngle", 2}, {"setActorX", 2}, {"setActorAccelerationX", 2}, {"setActorDragX", 2},
        {"setActorVelocityX", 2}, {"playActorAnimation", 4}, {"setActorAlpha", 2}, {"setActorY", 2},
        {"setActorAccelerationY", 2}, {"setActorDragY", 2}, {"setActorVelocityY", 2}, {"setActorAngle", 2},
        {"setActorScale", 2}, {"setActorScaleXY", 3}, {"setActorFlipX", 2}, {"setActorFlipY", 2},
        {"getActorWidth", 1}, {"getActorHeight", 1}, {"getActorAlpha", 1}, {"getActorAngle", 1},
        {"getActorX", 1}, {"getActorY", 1}, {"setWindowPos", 2}, {"getWindowX", 0}, {"getWindowY", 0},
        {"resizeWindow", 2}, {"getScreenWidth", 0}, {"getScreenHeight", 0}, {"getWindowWidth", 0},
        {"getWindowHeight", 0},
    };
    const std::vector<HostTable::Entry> tweens{
        {"tweenCameraPos", 4}, {"tweenCameraAngle", 3}, {"tweenCameraZoom", 3}, {"tweenHudPos", 4},
        {"tweenHudAngle", 3}, {"tweenHudZoom", 3}, {"tweenPos", 5}, {"tweenPosXAngle", 5},
        {"tweenPosYAngle", 5}, {"tweenAngle", 4},
    };
    // The suffix is the outer loop because the order matters: all ten plain names come first, then
    // all ten with Out, then all ten with In.
    for (const char* suffix : {"", "Out", "In"})
        for (const auto& tween : tweens) expected.push_back({tween.name + suffix, tween.parameters});
    expected.push_back({"tweenFadeIn", 4});
    expected.push_back({"tweenFadeOut", 4});
    return expected;
}

TEST(HostTable, RegistersTheHundredAndFourFunctionsInOrder) {
    const auto& entries = HostTable::all().entries();
    const auto expected = expectedRegistrations();
    // Both sizes are fatal checks, since the loop below uses one index for both lists and must not
    // run past the shorter one.
    ASSERT_EQ(entries.size(), 104u);
    ASSERT_EQ(expected.size(), 104u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name) << "place " << i + 1;
        EXPECT_EQ(entries[i].parameters, expected[i].parameters) << entries[i].name;
    }
    std::set<std::string> names;
    for (const auto& entry : entries) {
        names.insert(entry.name);
        // The table keeps each registration, while scripts find functions by name in the registry,
        // so each name has to be present there too.
        EXPECT_NE(LuaRegistry::find(entry.name), nullptr) << entry.name;
    }
    // One less than the entries, because a single name occurs twice.
    EXPECT_EQ(names.size(), 103u);
    // The second registration of the name replaced the first.
    EXPECT_EQ(LuaRegistry::find("setRenderedNoteScale")->parameters, 3);
}

TEST(ModchartConvert, TextsAreReadByTypeNameAndOtherValuesPass) {
    struct Case {
        Value value;
        // With no type, or with one that is not known, the value comes back unchanged.
        std::optional<std::string> type;
        Value expected;
    };
    // A text is read as a number from its start: leading blanks are skipped, trailing characters
    // are ignored, and 0x1F is read as hexadecimal 31. A text without a number gives null rather
    // than 0. Only the exact text "true" is true, so "TRUE" and "1" are false. Values that are not
    // texts pass through whatever the type says, so 0.5 stays 0.5 even for "bool".
    const Case cases[] = {
        {"45", "float", 45.0},
        {"2.5e1x", "float", 25.0},
        {"angle", "float", nullptr},  // no number: nothing to turn the camera by
        {"0x1F", "int", 31},
        {" -7 apples", "int", -7},
        {"seven", "int", nullptr},
        {"true", "bool", true},
        {"TRUE", "bool", false},
        {"1", "bool", false},
        {"text", "other", "text"},
        {"text", std::nullopt, "text"},
        {true, "float", true},
        {0.5, "bool", 0.5},
        {nullptr, "float", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(ModchartState::convert(c.value, c.type), c.expected) << c.value.dump();
}

}  // namespace
