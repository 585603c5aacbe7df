// Stage prop motions. A bob sends a prop anywhere but its first height to that height, and from there to
// the second; a swing or the spin tests both ends in turn. Ends are compared exactly: a finished tween
// leaves its property exactly on its target, and every end here is a whole number.
#include "play/stage/PropMotion.h"

#include "display/FlxSprite.h"
#include "tween/FlxEase.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"

namespace {

struct Bob {
    double first, second;  // world px
    double durationS;
};

struct Turn {
    double from, to;  // degrees
};
struct Swing {
    Turn turns[2];  // tested in this order within one tick
    double durationS;
    EaseFunction ease;
};

void bob(FlxSprite& prop, const Bob& b) {
    const double target = prop.y != b.first ? b.first : b.second;
    FlxTween::tween(prop.shared_from_this(), {{"y", target}}, b.durationS,
                    {.ease = FlxEase::quadInOut});
}

void swing(FlxSprite& prop, const Swing& s) {
    const auto self = prop.shared_from_this();
    for (const Turn& turn : s.turns)
        if (prop.angle == turn.from) FlxTween::angle(self, std::nullopt, turn.to, s.durationS, {.ease = s.ease});
}

}  // namespace

void PropMotion::tick(Kind kind, FlxSprite& prop) {
    switch (kind) {
        case Kind::HighBob: return bob(prop, {-330, -360, 3.1});
        case Kind::ShortBob: return bob(prop, {-65, -30, 2.9});
        case Kind::LowBob: return bob(prop, {-120, -160, 2.9});
        case Kind::Swing1: return swing(prop, {{{-20, 45}, {45, -20}}, 4, FlxEase::quadInOut});
        case Kind::Swing2: return swing(prop, {{{20, -45}, {-45, 20}}, 5, FlxEase::quadInOut});
        case Kind::HalfTurnSpin: return swing(prop, {{{0, 180}, {180, 360}}, 15, FlxEase::linear});
    }
}

std::shared_ptr<FlxTimer> PropMotion::start(Kind kind, double intervalS, PropSource prop) {
    return std::make_shared<FlxTimer>()->start(
        intervalS,
        [kind, prop = std::move(prop)](FlxTimer&) {
            if (const auto sprite = prop()) tick(kind, *sprite);
        },
        0);
}

std::shared_ptr<FlxTimer> PropMotion::start(Kind kind, double intervalS, const std::shared_ptr<FlxSprite>& prop) {
    return start(kind, intervalS, [weak = std::weak_ptr<FlxSprite>(prop)] { return weak.lock(); });
}
