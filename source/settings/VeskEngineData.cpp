// Settings defaults and their start-up fill.
#include "settings/VeskEngineData.h"

#include "core/FlxG.h"
#include "core/Trace.h"
#include "input/FlxGamepadManager.h"
#include "rhythm/Conductor.h"
#include "save/FlxSave.h"
#include "settings/KeyBinds.h"
#include "settings/PlayerSettings.h"
#include "shell/Main.h"

#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace {
using Defaults = std::vector<std::pair<std::string, Value>>;

// In fill order. changedHit and fpsCap have rules of their own (see initSave); their entries give the kinds.
const Defaults& settingDefaults() {
    static const Defaults table{
        {"weekUnlocked", 7},       {"newInput", true},       {"downscroll", false},   {"antialiasing", true},
        {"missSounds", true},      {"dfjk", false},          {"accuracyDisplay", true}, {"offset", 0},
        {"songPosition", false},   {"fps", false},           {"changedHit", false},   {"fpsRain", false},
        {"fpsCap", VeskEngineData::DEFAULT_FPS_CAP},         {"scrollSpeed", 1},      {"npsDisplay", false},
        {"frames", 10},            {"accuracyMod", 1},       {"watermark", true},     {"ghost", true},
        {"distractions", true},    {"stepMania", false},     {"flashing", true},      {"resetButton", false},
        {"botplay", false},        {"cpuStrums", false},     {"strumline", false},    {"customStrumLine", 0},
        {"camzoom", true},         {"scoreScreen", true},    {"inputShow", false},    {"optimize", false},
        {"cacheImages", false},
    };
    return table;
}

// Custom judgement sprite position; its fields have no kind check of their own beyond being numbers.
const Defaults& changedHitDefaults() {
    static const Defaults table{{"changedHitX", -1}, {"changedHitY", -1}};
    return table;
}

const Value& nullValue() {
    static const Value none;
    return none;
}

bool sameKind(const Value& stored, const Value& wanted) {
    if (wanted.is_boolean()) return stored.is_boolean();
    if (wanted.is_number()) return stored.is_number();
    if (wanted.is_string()) return stored.is_string();
    return stored.type() == wanted.type();
}

bool hasKindOf(const std::string& field, const Value& wanted) { return sameKind(FlxG::save.get(field), wanted); }

void fillChangedHit(const Value& changedHitDefault) {
    if (!hasKindOf("changedHit", changedHitDefault)) {
        for (const auto& [field, value] : changedHitDefaults()) FlxG::save.set(field, value);
        FlxG::save.set("changedHit", changedHitDefault);
        return;
    }
    // A position that is not a number reads as absent, and an absent one stays absent.
    for (const auto& [field, value] : changedHitDefaults())
        if (!hasKindOf(field, value) && !FlxG::save.get(field).is_null()) FlxG::save.set(field, nullptr);
}

void fillFpsCap(const Value& fpsCapDefault) {
    const Value& cap = FlxG::save.get("fpsCap");
    const bool usable = cap.is_number() && cap.get<double>() >= VeskEngineData::MIN_FPS_CAP &&
                        cap.get<double>() <= VeskEngineData::MAX_FPS_CAP;
    if (!usable) FlxG::save.set("fpsCap", fpsCapDefault);
}

// The portal session token must not sit in a plain file; no login exists that would need it again.
void dropSessionId() {
    if (FlxG::save.data.contains("sessionId")) FlxG::save.data.erase("sessionId");
}

void applyOutsideSettings() {
    KeyBinds::gamepad = FlxG::gamepads.lastActive() != nullptr;
    Conductor::recalculateTimings();
    if (PlayerSettings::player1)
        PlayerSettings::player1->controls->loadKeyBinds();
    else
        trace("settings filled before player 1 exists; its bindings are applied when it is made");
    KeyBinds::keyCheck();
    Main::watermarks = VeskEngineData::get<bool>("watermark");
    Main::setFPSCap(VeskEngineData::get<double>("fpsCap"));
}
}  // namespace

void VeskEngineData::bindSave() { FlxG::save.bind(SLOT_NAME, SLOT_PATH); }

void VeskEngineData::initSave() {
    for (const auto& [field, value] : settingDefaults()) {
        if (field == "changedHit")
            fillChangedHit(value);
        else if (field == "fpsCap")
            fillFpsCap(value);
        else if (!hasKindOf(field, value))
            FlxG::save.set(field, value);
    }
    dropSessionId();
    applyOutsideSettings();
}

const Value& VeskEngineData::setting(const std::string& field) {
    const Value& wanted = defaultOf(field);
    const Value& stored = FlxG::save.get(field);
    if (wanted.is_null() || sameKind(stored, wanted)) return stored;
    return wanted;
}

namespace {
// A finite number in the value, else nullopt.
std::optional<double> finiteNumber(const Value& v) {
    if (!v.is_number()) return std::nullopt;
    const double x = Dyn::toFloat(v);
    return std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

struct Range {
    const char* field;
    double min, max;
};
// What each numeric setting can be: the bounds its option sets, or, where the option sets none, a range
// no player needs to leave (an offset of ten seconds, a position ten thousand pixels off the screen).
const Range ranges[] = {
    {"frames", 1, 20},
    {"scrollSpeed", 1, 4},
    {"offset", -10000, 10000},  // ms
    {"changedHitX", -10000, 10000},  // px
    {"changedHitY", -10000, 10000},  // px
    {"customStrumLine", -10000, 10000},  // px
};

const Range* rangeOf(const std::string& field) {
    for (const Range& range : ranges)
        if (field == range.field) return &range;
    return nullptr;
}

// A value outside its setting's range reads as the default; traced once per field and value.
bool withinRange(const std::string& field, double x) {
    const Range* range = rangeOf(field);
    if (!range || (x >= range->min && x <= range->max)) return true;
    static std::map<std::string, double> traced;
    if (const auto last = traced.find(field); last == traced.end() || last->second != x) {
        traced[field] = x;
        trace("the setting " + field + " = " + Dyn::toString(Value(x)) + " is outside " + Dyn::formatFloat(range->min) +
              " to " + Dyn::formatFloat(range->max) + "; it reads as its default");
    }
    return false;
}
}  // namespace

template <>
bool VeskEngineData::get<bool>(const std::string& field) {
    const Value& v = setting(field);
    return v.is_boolean() && v.get<bool>();
}

template <>
double VeskEngineData::get<double>(const std::string& field) {
    if (const auto x = finiteNumber(setting(field)); x && withinRange(field, *x)) return *x;
    return finiteNumber(defaultOf(field)).value_or(0);  // a NaN kept in memory is no number either
}

template <>
int VeskEngineData::get<int>(const std::string& field) {
    return Dyn::wrapToInt(get<double>(field));  // a fractional value is truncated toward zero
}

template <>
std::string VeskEngineData::get<std::string>(const std::string& field) {
    const Value& v = setting(field);
    return v.is_string() ? v.get<std::string>() : std::string();
}

bool VeskEngineData::isSet(const std::string& field) {
    const Value& wanted = defaultOf(field);
    const Value& stored = FlxG::save.get(field);
    return !stored.is_null() && (wanted.is_null() || sameKind(stored, wanted));
}

const Value& VeskEngineData::defaultOf(const std::string& field) {
    for (const Defaults* table : {&settingDefaults(), &changedHitDefaults()})
        for (const auto& [name, value] : *table)
            if (name == field) return value;
    return nullValue();
}

const std::vector<std::string>& VeskEngineData::resetFields() {
    static const std::vector<std::string> fields = [] {
        std::vector<std::string> names;
        for (const auto& [field, value] : settingDefaults()) names.push_back(field);
        return names;
    }();
    return fields;
}

void VeskEngineData::resetSettings() {
    for (const std::string& field : resetFields()) FlxG::save.set(field, nullptr);
    initSave();
}
