// Stage prop motions: a repeating timer per prop whose tick eases the prop to the other end of its path
// when it rests at one end. The prop's y or angle is the motion's whole state.
#pragma once

#include <functional>
#include <memory>

class FlxSprite;
class FlxTimer;

class PropMotion {
public:
    enum class Kind {
        HighBob,       // y: -330 <-> -360, 3.1 s quad in-out
        ShortBob,      // y: -65 <-> -30, 2.9 s quad in-out
        LowBob,        // y: -120 <-> -160, 2.9 s quad in-out
        Swing1,        // angle: -20 <-> 45, 4 s quad in-out
        Swing2,        // angle: 20 <-> -45, 5 s quad in-out
        HalfTurnSpin,  // angle: 0 -> 180 -> 360, 15 s per half-turn, linear; then still
    };
    // The prop a tick moves, asked at every tick (a screen field may hold another prop, or none, by then).
    using PropSource = std::function<std::shared_ptr<FlxSprite>()>;

    // One tick: starts at most one tween on the global tween manager.
    static void tick(Kind kind, FlxSprite& prop);
    // A timer ticking every intervalS for as long as its manager runs (loops 0).
    static std::shared_ptr<FlxTimer> start(Kind kind, double intervalS, PropSource prop);
    // The same bound to one sprite, held weakly so the timer does not keep a destroyed prop alive.
    static std::shared_ptr<FlxTimer> start(Kind kind, double intervalS, const std::shared_ptr<FlxSprite>& prop);
};
