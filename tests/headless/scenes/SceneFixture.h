// Story scenes under the harness: the engine game with the generated libraries loaded, player 1's
// controls, the title screen's default fades (1 s in, 0.7 s out) and a story chart set, so a test
// opens a scene directly and drives it on the manual clock. sceneTime counts the updates since the
// opened screen was created (its timers started then).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "core/TransitionData.h"
#include "input/FlxKey.h"
#include "play/PlayState.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "rhythm/Song.h"
#include "settings/PlayerSettings.h"
#include "settings/VeskEngineData.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "support/TestHarness.h"
#include "support/TestPaths.h"
#include "tween/FlxTimer.h"

struct SceneTest : ::testing::Test {
    static constexpr double frameS = 1.0 / 60;

    std::unique_ptr<TestHarness> h;
    double sceneTime = 0;  // s of updates since the opened screen's create

    void SetUp() override {
        TestHarness::Options options;
        options.initialState = [] { return std::make_shared<FlxState>(); };
        options.loopbackAudio = true;  // sounds advance with the manual clock, not with wall time
        h = std::make_unique<TestHarness>(options);
        // What an earlier test in this process left: a gameplay screen turns fixed steps off, and
        // sounds still playing stay listed.
        FlxG::fixedTimestep = true;
        FlxG::sound.destroyNonPersistent();
        for (const auto& library : Assets::defaultLibraries()) ASSERT_TRUE(Assets::loadManifest(library));
        Paths::setCurrentLevel("week1");
        VeskEngineData::bindSave();  // the settings the gameplay screen reads, at their defaults
        PlayerSettings::init();
        VeskEngineData::initSave();
        FlxTransitionableState::defaultTransIn = std::make_shared<TransitionData>("fade", int(0xFF000000u), 1.0);
        FlxTransitionableState::defaultTransOut = std::make_shared<TransitionData>("fade", int(0xFF000000u), 0.7);
        FlxTransitionableState::skipNextTransIn = FlxTransitionableState::skipNextTransOut = false;
        setSong("Asteroids");
        PlayState::isStoryMode = true;
        PlayState::storyWeek = 0;
    }
    void TearDown() override {
        h.reset();
        PlayState::SONG = Value();
        PlayerSettings::reset();
        FlxTransitionableState::defaultTransIn = FlxTransitionableState::defaultTransOut = nullptr;
        Paths::currentLevel.reset();
        Assets::unloadAll();
    }

    // A chart named title (its own file when the song ships, else a bare chart of that name).
    static void setSong(const std::string& title) {
        const std::string folder = Paths::songFolder(title);
        if (Assets::exists(Paths::json(folder + "/" + folder), AssetType::TEXT)) {
            PlayState::SONG = Song::loadFromJson(folder, title);
        } else {
            PlayState::SONG = Value::object();
            PlayState::SONG["song"] = title;
        }
    }

    // Switches to the screen and steps until it is current (created in that step), waiting out the
    // exit fade of a screen that has one.
    template <class T>
    std::shared_ptr<T> open(std::shared_ptr<T> screen) {
        FlxG::switchState(screen);
        for (int i = 0; i < 120 && h->state() != screen; ++i) h->step(frameS);
        EXPECT_EQ(h->state(), screen);
        sceneTime = frameS;  // the creating update also ran the new timers
        return screen;
    }

    // Steps single updates until sceneTime reaches seconds (to within half an update).
    void stepTo(double seconds) {
        while (sceneTime + frameS / 2 < seconds) {
            // Long waits in 0.1 s frames (six updates, one draw) where no check falls in between.
            if (sceneTime + 0.1 + frameS < seconds) {
                h->step(6 * frameS);
                sceneTime += 6 * frameS;
            } else {
                h->step(frameS);
                sceneTime += frameS;
            }
        }
    }
    void stepFor(double seconds) { stepTo(sceneTime + seconds); }

    // A key press seen on the next update; released on the one after.
    void press(int key = FlxKey::ENTER) {
        h->keyDown(key);
        stepFor(frameS);
        h->keyUp(key);
        stepFor(frameS);
    }

    // The listed sounds that play the asset id (through the shared cache); the music counts too.
    static int playingCount(const std::string& id) {
        const auto wanted = Assets::getSound(id);
        int count = 0;
        for (const auto& sound : FlxG::sound.list.members())
            if (sound->loaded() == wanted && sound->playing() && !sound->destroyed()) ++count;
        if (FlxG::sound.music && FlxG::sound.music->loaded() == wanted && FlxG::sound.music->playing()) ++count;
        return count;
    }
    static bool playing(const std::string& id) { return playingCount(id) > 0; }

    // Hides (or shows again) every camera of the screen, so a long wait costs only its updates.
    static void drawing(bool on) {
        for (const auto& camera : FlxG::cameras.list) camera->visible = on;
    }

    // Writes the last frame for a look; the path goes to the test output.
    void picture(const std::string& name) { ASSERT_TRUE(h->capture(TestPaths::picture("scenes", name))); }
};
