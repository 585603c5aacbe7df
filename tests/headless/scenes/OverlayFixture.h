// What the overlays' tests share: the engine with the game's asset libraries, save slot, controls and
// gameplay statics set up as a running song leaves them, a song screen to open overlays over, keys.
// Each test works in a fresh folder, so the files the screens write or read beside the program
// (replays, StepMania folders, offset markers) are its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/FlxSubState.h"
#include "json/Json.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "save/FlxSave.h"
#include "settings/Highscore.h"
#include "settings/KeyBinds.h"
#include "settings/PlayerSettings.h"
#include "settings/VeskEngineData.h"
#include "shell/Paths.h"
#include "support/TestHarness.h"
#include "support/TestPaths.h"

struct OverlayFixture : ::testing::Test {
    std::unique_ptr<TestHarness> h;
    std::shared_ptr<FlxState> songScreen;  // what the overlays open over

    void SetUp() override {
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(TestPaths::freshTempDir("overlay"));
        TestHarness::Options options;
        options.initialState = [] { return std::make_shared<FlxState>(); };
        options.loopbackAudio = true;  // sounds play on the frame clock, so they end on the same frame every run
        h = std::make_unique<TestHarness>(options);
        for (const char* library : {"default", "shared", "songs", "tutorial", "week1"}) Assets::loadManifest(library);
        Paths::setCurrentLevel("tutorial");
        VeskEngineData::bindSave();
        PlayerSettings::init();
        VeskEngineData::initSave();
        resetStatics();
        songScreen = h->state();
        h->step();
    }

    void TearDown() override {
        resetStatics();
        PlayState::instance = nullptr;
        Highscore::songScores.clear();
        Highscore::songCombos.clear();
        KeyBinds::gamepad = false;
        Paths::currentLevel.reset();
        h.reset();
        Assets::unloadAll();
        std::filesystem::current_path(previousFolder_);
    }

    // Statics as a free-play play of Tutorial at normal leaves them.
    static void resetStatics() {
        PlayState::SONG = Json::parse(R"({"song": "Tutorial", "player1": "bf", "bpm": 100, "validScore": true})");
        PlayState::isStoryMode = false;
        PlayState::storyDifficulty = 1;
        PlayState::storyWeek = 0;
        PlayState::loadRep = false;
        PlayState::rep = nullptr;
        PlayState::inResults = false;
        PlayState::isSM = false;
        PlayState::sm = nullptr;
        PlayState::pathToSm.clear();
        PlayState::startTime = 0;
        PlayState::songOffset = 0;
        PlayState::sicks = PlayState::goods = PlayState::bads = PlayState::shits = 0;
        PlayState::misses = PlayState::campaignMisses = PlayState::highestCombo = 0;
        PlayState::instance = std::make_shared<PlayState>();
    }

    // A new plain screen to open overlays over (the previous one may have been left or be a song).
    void freshSongScreen() {
        songScreen = std::make_shared<FlxState>();
        FlxG::switchState(songScreen);
        h->step();
    }

    void open(std::shared_ptr<FlxSubState> overlay) {
        songScreen->openSubState(std::move(overlay));
        h->step();
    }

    void press(std::initializer_list<int> keys) { h->press(keys); }
    void press(int key) { h->press({key}); }
    // Only the frame the key goes down in (what a key changes before a requested switch is carried out).
    void pressDown(int key) {
        h->keyDown(key);
        h->step();
        h->keyUp(key);
    }

    // Files and folders in the test's working folder.
    static std::string writeFile(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
        return path;
    }
    static std::string makeFolder(const std::string& path) {
        std::filesystem::create_directories(path);
        return path;
    }

private:
    std::filesystem::path previousFolder_;
};
