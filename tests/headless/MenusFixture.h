// Headless menu tests: the whole program booted to its title screen, with helpers to press keys,
// switch straight to a screen and wait for one.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TitleState.h"
#include "core/FlxG.h"
#include "input/FlxKey.h"
#include "support/ProgramBoot.h"

class MenusHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<TestHarness>(programOptions());
        harness->seed(5);
        ASSERT_NE(stepUntilState<TitleState>(*harness), nullptr);
    }
    void TearDown() override { harness.reset(); }

    // One frame with the key pressed, then one with it released.
    void press(int key) {
        harness->keyDown(key);
        harness->step();
        harness->keyUp(key);
        harness->step();
    }
    // Requests the switch and steps until the new screen is current and created.
    template <class T>
    std::shared_ptr<T> switchTo(std::shared_ptr<T> screen) {
        FlxG::switchState(screen);
        for (int i = 0; i < 600 && harness->state() != screen; ++i) harness->step();
        return harness->state() == screen ? screen : nullptr;
    }
    template <class T>
    std::shared_ptr<T> waitFor(int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (auto state = harness->stateAs<T>()) return state;
            harness->step();
        }
        return harness->stateAs<T>();
    }

    std::unique_ptr<TestHarness> harness;
};
