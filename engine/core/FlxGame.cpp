// Frame pacing into update steps, the switch procedure and the camera pass.
#include "core/FlxGame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/MonotonicClock.h"
#include "display/FlxBitmapFrontEnd.h"
#include "flash/Stage.h"
#include "input/InputSystem.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sys/Sys.h"
#include "sys/Thread.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"
#include "video/WebmPlayer.h"

namespace {
constexpr double stepToleranceMs = 1e-6;  // absorbs rounding of 1000 / updateFramerate
}

FlxGame::FlxGame(int gameWidth, int gameHeight, FlxState::Factory initialState, double zoom, int updateFramerate,
                 int drawFramerate, bool, bool startFullscreen)
    : gameWidth_(gameWidth), gameHeight_(gameHeight), initialState_(std::move(initialState)),
      zoom_(zoom > 0 ? zoom : 1), startFullscreen_(startFullscreen), createdMs_(MonotonicClock::nowMs()) {
    FlxG::updateFramerate = updateFramerate > 0 ? updateFramerate : 60;
    FlxG::drawFramerate = drawFramerate > 0 ? drawFramerate : 60;
}

int FlxGame::ticks() const { return static_cast<int>(std::floor(MonotonicClock::nowMs() - createdMs_)); }

void FlxGame::onAddedToStage() {
    if (started_) return;
    started_ = true;
    const auto stage = this->stage();
    if (gameWidth_ <= 0) gameWidth_ = static_cast<int>(std::ceil(stage->stageWidth / zoom_));
    if (gameHeight_ <= 0) gameHeight_ = static_cast<int>(std::ceil(stage->stageHeight / zoom_));
    FlxG::width = gameWidth_;
    FlxG::height = gameHeight_;
    stage->pictureScale = 1 / zoom_;
    FlxG::game = std::static_pointer_cast<FlxGame>(shared_from_this());
    FlxG::frameClock = MonotonicClock::nowMs();  // nothing simulated yet: the game starts now
    if (startFullscreen_) FlxG::setFullscreen(true);
    FlxG::cameras.reset();
    // The first state starts without the switch clean-up: nothing loaded before it is dropped.
    start(initialState_ ? initialState_() : std::make_shared<FlxState>());
}

void FlxGame::start(const std::shared_ptr<FlxState>& state) {
    FlxG::state = state;
    ListenerOwner::set(state);
    state->markCreated();
    state->create();
}

void FlxGame::enterFrame(double elapsedMs) {
    Sprite::enterFrame(elapsedMs);
    WebmPlayer::updateAll();  // pictures due now, before the screens update and draw
    const auto stage = this->stage();
    const double readingMs = stage ? stage->frameTimeMs : MonotonicClock::nowMs();
    if (!FlxG::fixedTimestep) {
        FlxG::frameClock = readingMs;
        step(std::min(elapsedMs / 1000.0, FlxG::maxElapsed));
        return;
    }
    const double stepMs = 1000.0 / std::max(1, FlxG::updateFramerate);
    accumulatorMs_ = std::min(accumulatorMs_ + elapsedMs, std::max(FlxG::maxElapsed * 1000.0, stepMs));
    while (accumulatorMs_ + stepToleranceMs >= stepMs) {
        accumulatorMs_ = std::max(0.0, accumulatorMs_ - stepMs);
        FlxG::frameClock = readingMs - accumulatorMs_;  // what is left over is time not yet simulated
        step(stepMs / 1000.0);
    }
}

void FlxGame::step(double elapsed) {
    if (requested_ && requested_->readyToStart()) switchState();
    else if (awaited_) awaited_->readyToStart(false);
    FlxG::elapsed = elapsed;
    InputSystem::update();
    FlxG::sound.update(elapsed);
    FlxTimer::globalManager->update(elapsed);
    FlxTween::globalManager->update(elapsed);
    if (const auto state = FlxG::state) state->tryUpdate(elapsed);
    FlxG::cameras.update(elapsed);
}

void FlxGame::switchState() {
    const auto next = std::move(requested_);
    requested_ = nullptr;
    awaited_ = nullptr;
    FlxTimer::globalManager->clear();
    FlxTween::globalManager->clear();
    FlxG::sound.destroyNonPersistent();
    FlxG::cameras.reset();
    if (const auto old = FlxG::state) {
        old->onSwitchedAway();
        old->destroy();  // stage and window listeners it owns lapse with it
    }
    start(next);
    // Making a screen and drawing it first (its textures and glyphs going up) take a frame each.
    firstDrawPutOff_ = true;
    next->dropStartCondition();  // what it prepared and create did not take goes with the rest
    // After the new screen's create: what it loaded again is still cached (no second decode), and
    // what only the old screen used goes, pixels and texture with it.
    FlxG::bitmap.clearUnused();
    Assets::cache.clearUnusedBitmaps();
    FlxG::sound.clearUnused();  // sounds alike: samples and device buffer
    // The old screen's samples and pixels, back to the system: a loader does it, as the trim takes
    // longer than a frame after a big screen.
    memoryReturn_ = Thread::createLoader([] { Sys::returnFreedMemory(); });
}

void FlxGame::draw(DrawList& picture, const DisplayTransform& t) {
    if (const auto stage = this->stage(); std::exchange(firstDrawPutOff_, false) && stage) {
        stage->holdPicture = true;
        return;
    }
    if (const auto state = FlxG::state; state && state->visible && state->exists) state->draw();
    FlxG::cameras.render(picture);
    Sprite::draw(picture, t);
}

double FlxGame::width() const { return gameWidth_; }
double FlxGame::height() const { return gameHeight_; }
