// What the options screens' tests share: the engine with every asset library, the save slot filled as at
// launch, player 1's controls, a fresh working folder (the replay folder and StepMania folders live in it),
// and helpers to open a screen at once, press and hold keys and read the slot file back from disk.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "json/Json.h"
#include "play/PlayState.h"
#include "save/FlxSave.h"
#include "save/SaveWriter.h"
#include "settings/KeyBinds.h"
#include "settings/PlayerSettings.h"
#include "settings/VeskEngineData.h"
#include "shell/Main.h"
#include "shell/ManifestResources.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "support/TestHarness.h"
#include "support/TestPaths.h"
#include "sys/File.h"

struct OptionsFixture : ::testing::Test {
    std::unique_ptr<TestHarness> h;

    void SetUp() override {
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(TestPaths::freshTempDir("options"));
        TestHarness::Options options;
        options.initialState = [] { return std::make_shared<FlxState>(); };
        options.loopbackAudio = true;
        h = std::make_unique<TestHarness>(options);
        for (const auto& library : ManifestResources::libraries()) Assets::loadManifest(library.name);
        VeskEngineData::bindSave();
        PlayerSettings::init();
        VeskEngineData::initSave();
        FlxG::save.flush(true);
        h->step();
    }

    void TearDown() override {
        h.reset();
        Assets::unloadAll();
        KeyBinds::gamepad = false;
        Main::watermarks = true;
        PlayState::rep = nullptr;
        PlayState::loadRep = false;
        PlayState::isSM = false;
        PlayState::sm = nullptr;
        PlayState::pathToSm.clear();
        PlayState::SONG = Value();
        std::filesystem::current_path(previousFolder_);
    }

    // Switches to the screen without an exit fade and steps until it is current and created.
    template <class T>
    std::shared_ptr<T> open(std::shared_ptr<T> screen) {
        FlxTransitionableState::skipNextTransOut = true;
        FlxG::switchState(screen);
        for (int i = 0; i < 60 && h->state() != screen; ++i) h->step();
        return h->state() == screen ? screen : nullptr;
    }

    void press(std::initializer_list<int> keys) { h->press(keys); }
    void press(int key) { h->press({key}); }
    // Held for `frames` updates, then released (the release frame is stepped too).
    void hold(std::initializer_list<int> keys, int frames) {
        for (int key : keys) h->keyDown(key);
        h->steps(frames);
        for (int key : keys) h->keyUp(key);
        h->step();
    }

    // The slot as the file on disk holds it, once every queued write is done.
    static Value slotOnDisk() {
        SaveWriter::waitAll();
        return Json::parse(File::getContent(FlxG::save.filePath()));
    }

    // Volumes of the listed sounds playing the asset `key` from the sounds folder.
    static std::vector<double> soundsOf(const std::string& key) {
        const auto sound = Assets::getSound(Paths::sound(key));
        std::vector<double> volumes;
        for (const auto& listed : FlxG::sound.list.members())
            if (listed->loaded() == sound && listed->playing()) volumes.push_back(listed->volume);
        return volumes;
    }

    // Files in the test's working folder.
    static std::string writeFile(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

private:
    std::filesystem::path previousFolder_;
};
