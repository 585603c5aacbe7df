// Headless menu tests: a game object opening on the title screen after the set-up the caching screen
// does (manifests, save slot, players, settings) but without its song preloading, with helpers to
// press keys, switch straight to a screen and wait for one.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "assets/Assets.h"
#include "core/FlxG.h"
#include "input/FlxKey.h"
#include "menus/MainMenuState.h"
#include "menus/TitleState.h"
#include "settings/PlayerSettings.h"
#include "settings/VeskEngineData.h"
#include "shell/ManifestResources.h"
#include "support/ProgramBoot.h"
#include "support/TestPaths.h"
#include "sys/Http.h"

class MenusHeadless : public ::testing::Test {
protected:
    // The run's statics as at program start; the loopback sound device keeps the music's time (and so
    // the beats) in step with the frame clock.
    void SetUp() override {
        TitleState::initialized = false;
        TitleState::versionCheckUrl = "";
        TitleState::versionCheckTimeoutS = 3;
        MainMenuState::firstStart = true;
        MainMenuState::finishedFunnyMove = false;
        TestHarness::Options options;
        options.loopbackAudio = true;
        options.initialState = [] {
            for (const auto& library : ManifestResources::libraries()) Assets::loadManifest(library.name);
            VeskEngineData::bindSave();
            PlayerSettings::init();
            VeskEngineData::initSave();
            return std::make_shared<TitleState>();
        };
        harness = std::make_unique<TestHarness>(options);
        harness->seed(5);
        title = stepUntilState<TitleState>(*harness);
        ASSERT_NE(title, nullptr);
    }
    void TearDown() override {
        title.reset();
        harness.reset();
        Http::setBackend(nullptr);
    }

    static constexpr double frameS = 0.05;  // long waits step in frames of 50 ms: fewer frames to draw
    // Steps until the title's beat count reaches `beat`.
    void stepToBeat(int beat, int maxFrames = 800) {
        for (int i = 0; i < maxFrames && title->curBeat < beat; ++i) harness->step(frameS);
        ASSERT_GE(title->curBeat, beat);
    }
    void wait(double seconds) { harness->steps(static_cast<int>(std::ceil(seconds / frameS)), frameS); }
    // Saves the frame as a PNG for looking at.
    void picture(const std::string& name) { harness->capture(TestPaths::picture("menus", name + ".png")); }

    // One frame with the key pressed, then one with it released.
    void press(int key) { harness->press({key}); }
    // Requests the switch and steps until the new screen is current and created.
    template <class T>
    std::shared_ptr<T> switchTo(std::shared_ptr<T> screen) {
        FlxG::switchState(screen);
        for (int i = 0; i < 600 && harness->state() != screen; ++i) harness->step();
        return harness->state() == screen ? screen : nullptr;
    }
    // Steps (in 50 ms frames) until the current screen is a T, for at most `seconds`.
    template <class T>
    std::shared_ptr<T> waitFor(double seconds = 10) {
        for (double t = 0; t < seconds; t += frameS) {
            if (auto state = harness->stateAs<T>()) return state;
            harness->step(frameS);
        }
        return harness->stateAs<T>();
    }

    std::unique_ptr<TestHarness> harness;
    std::shared_ptr<TitleState> title;
};
