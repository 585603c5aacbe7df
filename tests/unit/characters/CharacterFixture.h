// Shared set-up for the character tests: the generated asset tree, an empty save slot (settings at
// their defaults), the pixel zoom and step length at their defaults, and an empty start-up image cache.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animation/FlxAnimation.h"
#include "animation/FlxAtlasFrames.h"
#include "animation/FlxFrame.h"
#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxSprite.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "save/FlxSave.h"
#include "shell/Caching.h"
#include "shell/Paths.h"
#include "support/TestPaths.h"

class CharacterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TraceSink::setEcho(false);
        Assets::setRootPath(TestPaths::assetRoot());
        for (const char* library : {"default", "shared", "week4", "week6"}) ASSERT_TRUE(Assets::loadManifest(library));
        Paths::setCurrentLevel("week1");
        FlxG::save.data = Value::object();
        PlayState::daPixelZoom = 6;
        Conductor::changeBPM(100);  // a step of 150 ms
        Caching::bitmapData.clear();
    }
    void TearDown() override {
        Caching::bitmapData.clear();
        FlxG::save.data = Value::object();
        FlxG::bitmap.clearCache();
        Assets::cache.clear();
        Paths::currentLevel.reset();
        Assets::unloadAll();
        Assets::setRootPath("./");
        TraceSink::setEcho(true);
    }

    static std::vector<int> framesOf(const FlxSprite& sprite, const std::string& animation) {
        const auto found = sprite.animation.getByName(animation);
        return found ? found->frames : std::vector<int>();
    }
    // Names of the atlas frames an animation shows, in play order.
    static std::vector<std::string> frameNames(const FlxSprite& sprite, const std::string& animation) {
        std::vector<std::string> names;
        for (int i : framesOf(sprite, animation)) names.push_back(sprite.frames()->frames()[size_t(i)].name);
        return names;
    }
};
