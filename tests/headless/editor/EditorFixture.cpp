// Editor fixture: the statics the gameplay screen leaves behind, then the editor as first screen.
#include "EditorFixture.h"

#include "assets/Assets.h"
#include "core/FlxG.h"
#include "play/PlayState.h"
#include "render/FlxCamera.h"
#include "save/FlxSave.h"
#include "settings/PlayerSettings.h"
#include "settings/VeskEngineData.h"
#include "shell/Paths.h"

namespace EditorFixture {

TestHarness::Options options(Value song, int difficulty) {
    TestHarness::Options options;
    options.loopbackAudio = true;
    // The setup runs when the harness asks for the first state, not when the options are built.
    // The save slot is bound before initSave fills in its defaults. The song is moved into the
    // lambda, so the options do not depend on the caller's value.
    options.initialState = [song = std::move(song), difficulty]() -> std::shared_ptr<FlxState> {
        for (const auto& library : Assets::defaultLibraries()) Assets::loadManifest(library);
        VeskEngineData::bindSave();
        PlayerSettings::init();
        VeskEngineData::initSave();
        Paths::setCurrentLevel("week0");
        // Statics keep their values from one test to the next in the same process, so each one the
        // editor starts from is set here, even where the value is the usual one.
        PlayState::SONG = song;
        PlayState::storyDifficulty = difficulty;
        PlayState::isSM = false;
        PlayState::startTime = 0;
        ChartingState::lastSection = 0;
        return std::make_shared<ChartingState>();
    };
    return options;
}

Value chart(double bpm, std::vector<PlaySession::FixtureNote> notes) {
    // The notes go into the first of two sections and the second stays empty. Tests that expect
    // two sections in a saved or kept chart count these.
    return PlaySession::chart({{true, std::move(notes)}, {true, {}}}, bpm, 1, "Tutorial", false);
}

std::shared_ptr<ChartingState> editor(TestHarness& harness) {
    // The first state comes up during a frame, so one step must run before it can be fetched.
    harness.step();
    return harness.stateAs<ChartingState>();
}

void pointAtWorld(TestHarness& harness, double worldX, double worldY) {
    const auto& camera = *FlxG::camera;
    // The mouse is injected in screen coordinates, so the scroll is taken off: with a scroll of
    // 3000, world y 3205 is 205 on screen. The scroll is that of the last frame, so the song
    // should be standing still.
    InputSystem::injectMouseMove(worldX - camera.scroll.x, worldY - camera.scroll.y);
    harness.step();
}

void click(TestHarness& harness) {
    // Press and release get a frame each; both in one frame could cancel out before the editor
    // looks at the button. The release also lets the next click count as a new press.
    InputSystem::injectMouseButton(FlxMouse::LEFT, true);
    harness.step();
    InputSystem::injectMouseButton(FlxMouse::LEFT, false);
    harness.step();
}

}  // namespace EditorFixture
