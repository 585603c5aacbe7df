// Shared set-up for the menu unit tests: the generated asset tree with its default and shared
// libraries, an empty save slot, a seeded random generator and empty timer and tween managers.
#pragma once

#include <gtest/gtest.h>

#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/FlxBitmapFrontEnd.h"
#include "math/FlxRandom.h"
#include "save/FlxSave.h"
#include "shell/Paths.h"
#include "support/TestPaths.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

class MenusFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TraceSink::setEcho(false);
        TraceSink::setCapturing(true);
        TraceSink::clear();
        Assets::setRootPath(TestPaths::assetRoot());
        for (const char* library : {"default", "shared"}) ASSERT_TRUE(Assets::loadManifest(library));
        FlxG::save.data = Value::object();
        FlxG::random.setInitialSeed(11);
        FlxTimer::globalManager->clear();
        FlxTween::globalManager->clear();
    }
    void TearDown() override {
        FlxTimer::globalManager->clear();
        FlxTween::globalManager->clear();
        FlxG::save.data = Value::object();
        FlxG::bitmap.clearCache();
        Assets::cache.clear();
        Paths::currentLevel.reset();
        Assets::unloadAll();
        Assets::setRootPath("./");
        TraceSink::setCapturing(false);
        TraceSink::setEcho(true);
    }

    // Runs the engine timers for `seconds` in updates of `stepS`.
    static void runTimers(double seconds, double stepS = 1.0 / 60.0) {
        for (double t = 0; t < seconds; t += stepS) FlxTimer::globalManager->update(stepS);
    }
};
