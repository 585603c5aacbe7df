// Scripted play of a gameplay screen started by PlaySession: steps to a song position and presses
// lane keys at exact song times (the key event carries the moment on the harness clock).
#pragma once

#include <functional>
#include <memory>

#include "support/PlaySession.h"

class PlayState;

class PlayScript {
public:
    // Steps the first frame, where the count-in starts. The scene is not drawn unless `drawn`.
    explicit PlayScript(PlaySession::Setup setup, double frameS = 1.0 / 60, bool drawn = false);

    TestHarness& harness() { return harness_; }
    std::shared_ptr<PlayState> play() const;
    double frameS() const { return frameS_; }

    // Steps until the song has started (the countdown is over).
    void startSong();
    // Steps until the song position is at least songMs.
    void stepTo(double songMs);
    // The key of a lane goes down at song time songMs and up holdMs later.
    void press(int lane, double songMs, double holdMs = 40);
    void keyDownAt(int keyCode, double songMs);
    void keyUpAt(int keyCode, double songMs);
    // The same at a reading of the harness clock, counted from the count-in's start (ms).
    void keyDownAtClock(int keyCode, double sinceStartMs);
    void keyUpAtClock(int keyCode, double sinceStartMs);
    // A gamepad button (FlxGamepadInputID) of gamepad `pad` changes at such a reading.
    void buttonAtClock(int pad, int button, bool down, double sinceStartMs);

    static int arrowKey(int lane);  // LEFT, DOWN, UP, RIGHT

private:
    double clockAt(double songMs) const;  // the harness clock reading of a song time
    void stepUntilClock(double clockMs);  // steps until that reading falls in the next step
    void keyAtClock(int keyCode, bool down, double clockMs);
    // Steps to the frame whose step holds clockMs, injects there (stamped clockMs), steps once.
    void injectAtClock(double clockMs, const std::function<void(double)>& inject);
    TestHarness harness_;
    double frameS_;
    double startClockMs_;
};
