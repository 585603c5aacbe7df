// Start-up fill of the settings: defaults for missing or wrong-kind fields only, the frame-rate cap range,
// the judgement position pair, the settings reset, and what initSave applies outside the slot.
#include "unit/settings/SettingsFixture.h"

#include "rhythm/Conductor.h"
#include "shell/Main.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {
// Every setting initSave fills, with its default.
const std::vector<std::pair<std::string, Value>> expectedDefaults{
    {"weekUnlocked", 7},     {"newInput", true},      {"downscroll", false},  {"antialiasing", true},
    {"missSounds", true},    {"dfjk", false},         {"accuracyDisplay", true}, {"offset", 0},
    {"songPosition", false}, {"fps", false},          {"changedHit", false},  {"changedHitX", -1},
    {"changedHitY", -1},     {"fpsRain", false},      {"fpsCap", 120},        {"scrollSpeed", 1},
    {"npsDisplay", false},   {"frames", 10},          {"accuracyMod", 1},     {"watermark", true},
    {"ghost", true},         {"distractions", true},  {"stepMania", false},   {"flashing", true},
    {"resetButton", false},  {"botplay", false},      {"cpuStrums", false},   {"strumline", false},
    {"customStrumLine", 0},  {"camzoom", true},       {"scoreScreen", true},  {"inputShow", false},
    {"optimize", false},     {"cacheImages", false},  {"upBind", "W"},        {"downBind", "S"},
    {"leftBind", "A"},       {"rightBind", "D"},      {"killBind", "R"},      {"gpupBind", "DPAD_UP"},
    {"gpdownBind", "DPAD_DOWN"}, {"gpleftBind", "DPAD_LEFT"}, {"gprightBind", "DPAD_RIGHT"},
};

// Puts values straight into the slot's data, runs the start-up fill over them and reads back both
// the slot and the settings applied elsewhere. No file is bound, so all of this happens in memory.
class SettingsSaveDefaults : public SettingsFixture {
protected:
    // Player one comes first because initSave also loads the bindings into that player's controls.
    // Without the player it only traces that the bindings wait.
    void startUp() {
        PlayerSettings::init();
        VeskEngineData::initSave();
    }
};
}  // namespace

TEST_F(SettingsSaveDefaults, EmptySlotGetsEveryDefault) {
    startUp();
    for (const auto& [field, value] : expectedDefaults) {
        EXPECT_EQ(FlxG::save.get(field), value) << field;
        // Checked apart from the value, so that a default of 1 written as a fractional number
        // would be noticed even if the two compare equal.
        EXPECT_EQ(FlxG::save.get(field).type(), value.type()) << field << " keeps its kind";
    }
}

TEST_F(SettingsSaveDefaults, StoredValuesOfTheRightKindStay) {
    // The opposite of every Bool default, other numbers, fractional numbers where the options store them.
    const std::vector<std::pair<std::string, Value>> stored{
        {"botplay", false},      {"downscroll", true},  {"antialiasing", false}, {"watermark", false},
        {"weekUnlocked", 1},     {"offset", -12.5},     {"scrollSpeed", 2.5},    {"frames", 7},
        {"accuracyMod", 0},      {"customStrumLine", 3}, {"fpsCap", 60.5},       {"ghost", false},
    };
    for (const auto& [field, value] : stored) FlxG::save.set(field, value);
    startUp();
    // A stored false or 0 is a value, not a gap: antialiasing stays false and accuracyMod stays 0,
    // although their defaults are true and 1. Fractions such as -12.5 and 60.5 must not be rounded
    // either.
    for (const auto& [field, value] : stored) EXPECT_EQ(FlxG::save.get(field), value) << field;
}

TEST_F(SettingsSaveDefaults, ValuesOfTheWrongKindReadAsAbsentAndGetDefaults) {
    const std::vector<std::pair<std::string, Value>> wrong{
        {"downscroll", "yes"}, {"ghost", 0},          {"frames", "ten"},         {"scrollSpeed", true},
        {"weekUnlocked", Value::array()}, {"fpsCap", "144"}, {"offset", Value::object()}, {"upBind", 87},
    };
    for (const auto& [field, value] : wrong) FlxG::save.set(field, value);
    startUp();
    for (const auto& [field, value] : wrong) {
        // The binding repair fills upBind, so its default is written out here, while the other
        // fields are compared with defaultOf. The const reference keeps the temporary made by the
        // conditional alive to the end of the pass.
        const Value& expected = field == "upBind" ? Value("W") : VeskEngineData::defaultOf(field);
        EXPECT_EQ(FlxG::save.get(field), expected) << field;
    }
    EXPECT_TRUE(TraceSink::contains("No UP")) << "a binding that is not text counts as missing";
}

// A cap outside the range becomes the default 120 and is not moved to the nearest end: 59.9 gives
// 120, not 60, and 290.5 gives 120, not 290. Both ends belong to the range.
TEST_F(SettingsSaveDefaults, FrameRateCapKeepsTheWholeRangeFrom60To290) {
    const std::vector<std::pair<Value, Value>> cases{
        {60, 60},   {60.5, 60.5}, {144, 144}, {285, 285}, {286, 286}, {290, 290},
        {59, 120},  {59.9, 120},  {290.5, 120}, {291, 120}, {-1, 120},  {0, 120},
    };
    for (const auto& [stored, kept] : cases) {
        // Drops the whole slot, so that neither the cap nor the defaults filled in by the round
        // before affect this one.
        FlxG::save.data = Value::object();
        FlxG::save.set("fpsCap", stored);
        startUp();
        EXPECT_EQ(FlxG::save.get("fpsCap"), kept) << "stored " << stored;
        // The cap in force must match the repaired slot value, not the one that was stored.
        EXPECT_DOUBLE_EQ(Main::getFPSCap(), Dyn::toFloat(kept)) << "stored " << stored;
    }
}

TEST_F(SettingsSaveDefaults, JudgementPositionFollowsChangedHit) {
    // changedHit present: the position is left as it is, missing or not.
    FlxG::save.set("changedHit", true);
    FlxG::save.set("changedHitY", 40);
    startUp();
    // Only Y was stored. The general fill must not give X its -1 here, because changedHit decides
    // for both coordinates together.
    EXPECT_TRUE(FlxG::save.get("changedHitX").is_null());
    EXPECT_EQ(FlxG::save.get("changedHitY"), 40);

    // changedHit missing: both coordinates go back to -1, whatever they held.
    FlxG::save.data = Value::object();
    // Stored without changedHit, so the 300 has to be thrown away although it is a valid number.
    FlxG::save.set("changedHitX", 300);
    startUp();
    EXPECT_EQ(FlxG::save.get("changedHitX"), -1);
    EXPECT_EQ(FlxG::save.get("changedHitY"), -1);
    EXPECT_EQ(FlxG::save.get("changedHit"), false);
}

// 290 is the upper end of the cap range and Q is not the lane's default, so a second run that
// clamped or reset either value would show up.
TEST_F(SettingsSaveDefaults, SecondRunChangesNothing) {
    FlxG::save.set("fpsCap", 290);
    FlxG::save.set("leftBind", "Q");
    startUp();
    const Value first = FlxG::save.data;
    VeskEngineData::initSave();
    EXPECT_EQ(FlxG::save.data, first);
    EXPECT_EQ(FlxG::save.data.dump(), first.dump()) << "member order too";
}

TEST_F(SettingsSaveDefaults, PortalSessionIdIsNeverKept) {
    FlxG::save.set("sessionId", "token-from-an-old-version");
    startUp();
    // The member itself has to be gone: a null left under that name would still fail this check.
    EXPECT_FALSE(FlxG::save.data.contains("sessionId"));
}

TEST_F(SettingsSaveDefaults, AppliesTheSettingsKeptOutsideTheSlot) {
    FlxG::save.set("watermark", false);
    FlxG::save.set("fpsCap", 200);
    FlxG::save.set("frames", 5);
    // Set to the opposite of the stored value first, so the false seen afterwards must come from
    // the slot.
    Main::watermarks = true;
    startUp();
    EXPECT_FALSE(Main::watermarks);
    EXPECT_DOUBLE_EQ(Main::getFPSCap(), 200);
    EXPECT_EQ(Conductor::safeFrames, 5);
    EXPECT_FALSE(KeyBinds::gamepad) << "no gamepad has been active";

    const int pad = InputSystem::connectVirtualGamepad();
    InputSystem::injectGamepadButton(pad, FlxGamepadInputID::A, true);
    // The update makes the injected button visible as gamepad activity. The flag is worked out
    // again by the initSave that follows, so the order of these two matters.
    step();
    VeskEngineData::initSave();
    EXPECT_TRUE(KeyBinds::gamepad);
}

TEST_F(SettingsSaveDefaults, WithoutPlayerOneTheBindingsWaitAndNothingFails) {
    // Player one is left out on purpose. The names in the slot are still repaired, even though
    // there are no controls to load them into.
    VeskEngineData::initSave();
    EXPECT_EQ(saved("upBind"), "W");
    EXPECT_TRUE(TraceSink::contains("before player 1 exists"));
}

TEST_F(SettingsSaveDefaults, SettingsResetClearsEverySettingButNotBindingsScoresOrTheAutosave) {
    // Fills the slot first, so the reset has to replace values that are present instead of finding
    // gaps.
    startUp();
    FlxG::save.set("antialiasing", false);
    FlxG::save.set("optimize", true);
    FlxG::save.set("downscroll", true);
    FlxG::save.set("fpsCap", 200);
    FlxG::save.set("changedHit", true);
    // The position can return to -1 only if changedHit is cleared as well, since the fill leaves
    // the coordinates alone while changedHit is present.
    FlxG::save.set("changedHitX", 500);
    FlxG::save.set("leftBind", "Q");
    FlxG::save.set("autosave", "{}");
    VeskEngineData::resetSettings();
    EXPECT_EQ(FlxG::save.get("antialiasing"), true);
    EXPECT_EQ(FlxG::save.get("optimize"), false);
    EXPECT_EQ(FlxG::save.get("leftBind"), "Q");
    EXPECT_EQ(FlxG::save.get("autosave"), "{}");
    EXPECT_EQ(FlxG::save.get("downscroll"), false);
    EXPECT_EQ(FlxG::save.get("fpsCap"), 120);
    EXPECT_EQ(FlxG::save.get("changedHitX"), -1);
    EXPECT_EQ(VeskEngineData::resetFields().size(), 32u) << "every setting the start-up fill gives a default";
}

// Start-up is not run, so the readers have to cope with an unfilled slot: the text in scrollSpeed
// reads as 1, and botplay, which was never stored, reads as false.
TEST_F(SettingsSaveDefaults, ReadersSeeDefaultsForMissingOrWrongKindValues) {
    FlxG::save.set("scrollSpeed", "fast");
    FlxG::save.set("frames", 7);
    EXPECT_EQ(VeskEngineData::setting("scrollSpeed"), 1);
    EXPECT_EQ(VeskEngineData::setting("frames"), 7);
    EXPECT_EQ(VeskEngineData::setting("botplay"), false);
    EXPECT_TRUE(VeskEngineData::setting("autosave").is_null()) << "no default: read as stored";
}

TEST_F(SettingsSaveDefaults, NumbersOutsideTheirSettingsRangeReadAsTheDefault) {
    struct Case { const char* field; double stored, read; };
    // Values on both sides of a limit show where it lies: frames accepts 1 and 20 but turns 0 and
    // 21 into 10, and offset accepts 10000 but not 10001. -2147483649 is one below the smallest
    // 32-bit int, so the range has to be checked before any conversion to int.
    const Case cases[] = {
        {"frames", -2147483649.0, 10}, {"frames", 0, 10},        {"frames", 1, 1},         {"frames", 20, 20},
        {"frames", 21, 10},            {"scrollSpeed", 1e308, 1}, {"scrollSpeed", 0.5, 1}, {"scrollSpeed", 4, 4},
        {"offset", -1e308, 0},         {"offset", 10000, 10000}, {"offset", 10001, 0},    {"changedHitX", 1e308, -1},
        {"changedHitY", -10001, -1},   {"changedHitY", -9999, -9999}, {"customStrumLine", 1e9, 0},
    };
    for (const Case& c : cases) {
        FlxG::save.set(c.field, c.stored);
        // Cleared for each case, so that the trace check below judges only this case's reads.
        TraceSink::clear();
        EXPECT_EQ(VeskEngineData::get<double>(c.field), c.read) << c.field << " = " << c.stored;
        EXPECT_EQ(VeskEngineData::get<int>(c.field), static_cast<int>(c.read)) << c.field << " = " << c.stored;
        // A trace is due exactly when the value was replaced: frames 21 reads as 10 and is traced,
        // frames 20 reads as 20 and is not.
        EXPECT_EQ(TraceSink::contains(std::string("the setting ") + c.field), c.read != c.stored) << c.field;
    }
    // Traced once for a value, not on every read.
    FlxG::save.set("offset", 20000);
    // This read uses up the one trace for 20000. The list is then cleared, so a trace found after
    // the second read would be a repeat.
    VeskEngineData::get<double>("offset");
    TraceSink::clear();
    VeskEngineData::get<double>("offset");
    EXPECT_FALSE(TraceSink::contains("the setting offset"));
}

TEST_F(SettingsSaveDefaults, TypedReadsAreStrictAboutKinds) {
    const double nan = std::nan("");
    struct Case { const char* field; Value stored; bool flag; double number; };
    // flag: get<bool>; number: get<double> (and get<int> truncated). Unset fields have no default.
    const Case cases[] = {
        {"botplay", true, true, 0},         {"botplay", false, false, 0},     {"botplay", "false", false, 0},
        {"botplay", "true", false, 0},      {"botplay", 1, false, 0},         {"botplay", Value(), false, 0},
        {"antialiasing", "no", true, 0},    {"antialiasing", Value(), true, 0},
        {"offset", -12.5, false, -12.5},    {"offset", "12", false, 0},       {"offset", nan, false, 0},
        {"offset", true, false, 0},         {"frames", 12.9, false, 12.9},    {"frames", Value(), false, 10},
        {"frames", "ten", false, 10},       {"scrollSpeed", INFINITY, false, 1},
        {"unsetField", true, true, 0},      {"unsetField", "true", false, 0}, {"unsetField", 3, false, 3},
    };
    for (const Case& c : cases) {
        FlxG::save.set(c.field, c.stored);
        // Text and numbers are not converted to a Bool. The text "true" in botplay gives its
        // default false, and "no" in antialiasing gives its default true.
        EXPECT_EQ(VeskEngineData::get<bool>(c.field), c.flag) << c.field << " = " << c.stored;
        // A setting whose default is a Bool has no number to fall back on, so reading it as a
        // number gives 0. NaN and infinity count as unusable and give the setting's default.
        EXPECT_EQ(VeskEngineData::get<double>(c.field), c.number) << c.field << " = " << c.stored;
        // The cast cuts towards zero: 12.9 reads as 12 and -12.5 as -12.
        EXPECT_EQ(VeskEngineData::get<int>(c.field), static_cast<int>(c.number)) << c.field << " = " << c.stored;
    }
    FlxG::save.set("autosave", "{}");
    EXPECT_EQ(VeskEngineData::get<std::string>("autosave"), "{}");
    // With no default to fall back on, a value of the wrong kind gives an empty string and not the
    // text "5".
    FlxG::save.set("autosave", 5);
    EXPECT_EQ(VeskEngineData::get<std::string>("autosave"), "");

    FlxG::save.set("fpsCap", "144");
    EXPECT_FALSE(VeskEngineData::isSet("fpsCap")) << "text is no cap";
    FlxG::save.set("fpsCap", 144);
    EXPECT_TRUE(VeskEngineData::isSet("fpsCap"));
    // The field now exists with a null in it, which must count the same as not being set.
    FlxG::save.set("fpsCap", nullptr);
    EXPECT_FALSE(VeskEngineData::isSet("fpsCap"));
}
