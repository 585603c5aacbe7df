// Shared set-up for the settings tests: an empty unbound save slot, no players, no gamepads, captured traces.
#pragma once

#include "core/FlxG.h"
#include "core/Trace.h"
#include "input/FlxGamepadManager.h"
#include "input/InputSystem.h"
#include "media/XQio.h"
#include "save/FlxSave.h"
#include "settings/Highscore.h"
#include "settings/KeyBinds.h"
#include "settings/PlayerSettings.h"
#include "settings/VeskEngineData.h"
#include "support/TestPaths.h"
#include "sys/AppStorage.h"

#include <gtest/gtest.h>

#include <string>

class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        TraceSink::setEcho(false);
        TraceSink::setCapturing(true);
        TraceSink::clear();
    }

    void TearDown() override {
        resetAll();
        AppStorage::setOverride("");
        TraceSink::setCapturing(false);
    }

    // Binds the game's slot under a fresh per-user folder; returns that folder.
    std::string bindFreshSlot() {
        const std::string folder = TestPaths::freshTempDir("settings");
        AppStorage::setOverride(folder);
        VeskEngineData::bindSave();
        return folder;
    }

    // One input update: injected key and button changes show from here on.
    static void step() { InputSystem::update(); }
    static void press(int key) {
        InputSystem::injectKey(key, true, 0);
        step();
    }
    static void release(int key) {
        InputSystem::injectKey(key, false, 0);
        step();
    }

    static std::string saved(const std::string& field) { return Dyn::toString(FlxG::save.get(field)); }

private:
    static void resetAll() {
        FlxG::save.close();
        FlxG::save.data = Value::object();
        PlayerSettings::reset();
        Highscore::songScores.clear();
        Highscore::songCombos.clear();
        KeyBinds::gamepad = false;
        XQio::isLoggedIn = false;
        XQio::scoreboards.clear();
        XQio::submitScore = nullptr;
        InputSystem::reset();
        FlxG::gamepads.reset();
    }
};
