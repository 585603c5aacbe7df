// The save slot's settings: the default of every setting, the start-up fill of missing ones, and the
// settings that live outside the slot (gamepad flag, hit window, player 1's bindings, watermarks, frame-rate cap).
#pragma once

#include "reflect/Value.h"

#include <string>
#include <vector>

struct VeskEngineData {
    static constexpr const char* SLOT_NAME = "tavlon";
    static constexpr const char* SLOT_PATH = "teodric42";
    static constexpr double MIN_FPS_CAP = 60;   // frames per second
    static constexpr double MAX_FPS_CAP = 290;  // the options menu's upper bound
    static constexpr int DEFAULT_FPS_CAP = 120;

    // Binds FlxG::save to the game's slot.
    static void bindSave();

    // Gives every missing setting its default; a value of the wrong kind counts as missing, and an fpsCap
    // outside 60..290 becomes 120. Drops a stored portal session id. Then applies the settings kept outside
    // the slot. Never flushes. Player 1 must exist (PlayerSettings::init) for its bindings to be re-applied.
    static void initSave();

    // A setting as readers should see it: the saved value when it has the setting's kind (Bool, number, text),
    // else the setting's default (null for a field without one).
    static const Value& setting(const std::string& field);

    // The typed read every reader of a setting uses: get<bool>("botplay"), get<int>("frames"),
    // get<double>("offset"), get<std::string>("autosave"). It reads setting(field) strictly: only a Bool is a
    // Bool, only a finite number a number, only text a text; anything else reads as the setting's default,
    // and as false / 0 / "" for a field without one. So "false" or 1 in `botplay` read as false. A number
    // outside its setting's range (the one its option keeps it in) reads as the default too, traced.
    template <class T>
    static T get(const std::string& field);
    // True when the slot holds a value of the setting's kind: for readers that leave things as they are
    // while a setting is unset (before the start-up fill).
    static bool isSet(const std::string& field);

    // The default initSave writes for a field, or null.
    static const Value& defaultOf(const std::string& field);

    // The settings the options' reset entry clears before initSave runs again: every setting that has a
    // default (the custom judgement position with changedHit). Bindings, scores and the autosave stay.
    static const std::vector<std::string>& resetFields();
    // That reset: every field of resetFields() set to null, then initSave.
    static void resetSettings();
};

template <>
bool VeskEngineData::get<bool>(const std::string& field);
template <>
double VeskEngineData::get<double>(const std::string& field);
template <>
int VeskEngineData::get<int>(const std::string& field);
template <>
std::string VeskEngineData::get<std::string>(const std::string& field);
