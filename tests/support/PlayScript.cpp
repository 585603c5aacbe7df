// Scripted presses on the gameplay screen.
#include "support/PlayScript.h"

#include "input/FlxKey.h"
#include "input/InputSystem.h"
#include "play/PlayState.h"
#include "play/SongTracks.h"
#include "rhythm/Conductor.h"

// Turns song times into key and button events on the harness clock and steps the game so that each
// event lands in the frame containing it. Song times pass through clockAt, while times since the
// count-in are added to startClockMs_; both end in injectAtClock. Time only moves forward here, so
// a script has to issue its events in time order.
PlayScript::PlayScript(PlaySession::Setup setup, double frameS, bool drawn)
    : harness_(PlaySession::options(std::move(setup))), frameS_(frameS) {
    if (!drawn && play()) PlaySession::stopDrawing(*play());
    // The first frame takes the song's preloaded sounds and images and starts the count-in at its
    // clock reading: clock times count from there.
    harness_.step(frameS_);
    startClockMs_ = harness_.nowMs();
}

std::shared_ptr<PlayState> PlayScript::play() const { return harness_.stateAs<PlayState>(); }

int PlayScript::arrowKey(int lane) {
    static const int keys[] = {FlxKey::LEFT, FlxKey::DOWN, FlxKey::UP, FlxKey::RIGHT};
    // The mask folds chart lanes 4 to 7 onto the same four keys: lane 5 gives 5 & 3 = 1, DOWN.
    return keys[lane & 3];
}

void PlayScript::startSong() {
    // The step limit ends the loop if the song never starts, and play() is asked again each time
    // because the screen may change.
    for (int i = 0; i < 100000 && play() && !play()->songStarted; ++i) harness_.step(frameS_);
}

void PlayScript::stepTo(double songMs) {
    for (int i = 0; i < 1000000 && play() && Conductor::songPosition < songMs; ++i) harness_.step(frameS_);
}

// With the clock at 5000 and songPosition at 1200, song time 1500 is clock reading 5300.
double PlayScript::clockAt(double songMs) const {
    // The song clock stands at songPosition at the last update's frame clock, and runs with it.
    return harness_.nowMs() + (songMs - Conductor::songPosition);
}

// With 10 ms frames and a target of 5025, a clock at 5000 stops at 5020, as the next step reaches
// 5030. A target already passed causes no step.
void PlayScript::stepUntilClock(double clockMs) {
    while (harness_.nowMs() + frameS_ * 1000 < clockMs) harness_.step(frameS_);
}

void PlayScript::injectAtClock(double clockMs, const std::function<void(double)>& inject) {
    stepUntilClock(clockMs);
    inject(clockMs);
    harness_.step(frameS_);
}

void PlayScript::keyAtClock(int keyCode, bool down, double clockMs) {
    injectAtClock(clockMs, [&](double atMs) {
        if (down) harness_.keyDown(keyCode, atMs);
        else harness_.keyUp(keyCode, atMs);
    });
}

void PlayScript::buttonAtClock(int pad, int button, bool down, double sinceStartMs) {
    injectAtClock(startClockMs_ + sinceStartMs,
                  [&](double atMs) { InputSystem::injectGamepadButton(pad, button, down, atMs); });
}

void PlayScript::keyDownAt(int keyCode, double songMs) { keyAtClock(keyCode, true, clockAt(songMs)); }
void PlayScript::keyUpAt(int keyCode, double songMs) { keyAtClock(keyCode, false, clockAt(songMs)); }
void PlayScript::keyDownAtClock(int keyCode, double sinceStartMs) {
    keyAtClock(keyCode, true, startClockMs_ + sinceStartMs);
}
void PlayScript::keyUpAtClock(int keyCode, double sinceStartMs) {
    keyAtClock(keyCode, false, startClockMs_ + sinceStartMs);
}

// Returns only after the release has been stepped, so notes that overlap this hold need separate
// keyDownAt and keyUpAt calls.
void PlayScript::press(int lane, double songMs, double holdMs) {
    keyDownAt(arrowKey(lane), songMs);
    keyUpAt(arrowKey(lane), songMs + holdMs);
}
