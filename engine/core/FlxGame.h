// The game object: a display object that owns the current state, runs the update steps of each
// delivered frame (fixed timestep with bounded catch-up) and composites the cameras into the picture.
// One update step, in order: a pending switch; input states; sounds; timers; tweens; the state and
// its overlays; cameras.
#pragma once

#include <memory>

#include "core/FlxState.h"
#include "flash/Sprite.h"

class Thread;

class FlxGame : public Sprite {
public:
    // gameWidth/gameHeight 0 take the stage size / zoom; zoom ≤ 0 takes 1.
    FlxGame(int gameWidth = 0, int gameHeight = 0, FlxState::Factory initialState = nullptr, double zoom = 1,
            int updateFramerate = 60, int drawFramerate = 60, bool skipSplash = false, bool startFullscreen = false);

    double zoom() const { return zoom_; }
    int ticks() const;  // whole ms on the monotonic clock since the game object was made

    // Stores a switch for the start of the next update step once the state is ready to start
    // (FlxState::startWhen); FlxG::switchState applies the rules.
    void requestSwitch(std::shared_ptr<FlxState> next) {
        requested_ = std::move(next);
        awaited_ = nullptr;
    }
    // A switch the current state's exit transition holds back: its start condition is asked every
    // update step meanwhile (its loaders' results come in during the transition), the first one only.
    void awaitSwitch(std::shared_ptr<FlxState> next) {
        if (!awaited_) awaited_ = std::move(next);
    }
    std::shared_ptr<FlxState> requestedState() const { return requested_; }

    // Runs the frame's update steps for elapsedMs of frame time.
    void enterFrame(double elapsedMs) override;
    // One update step of `elapsed` s, in the order above.
    void step(double elapsed);
    // Draws the state into the cameras and composites them into the picture.
    void draw(DrawList& picture, const DisplayTransform& t) override;
    double width() const override;
    double height() const override;
    DisplayBounds bounds() const override { return DisplayObject::bounds(); }  // the game size

protected:
    void onAddedToStage() override;

private:
    void switchState();
    void start(const std::shared_ptr<FlxState>& state);  // makes it current and runs create

    int gameWidth_, gameHeight_;
    FlxState::Factory initialState_;
    double zoom_;
    bool startFullscreen_;
    double createdMs_;
    double accumulatorMs_ = 0;
    std::shared_ptr<FlxState> requested_;
    std::shared_ptr<FlxState> awaited_;  // behind an exit transition, not requested yet
    bool started_ = false;
    bool firstDrawPutOff_ = false;  // a switch ran this frame: its screen draws in the next one
    std::shared_ptr<Thread> memoryReturn_;  // the last switch's memory trim, joined when the next replaces it
};
