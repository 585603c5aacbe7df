// Tween functions: ten shapes, each in a linear, an "Out" (cube) and an "In" (cube) family, and two fades.
#include "modchart/TweenFunctions.h"

#include <functional>
#include <string>
#include <vector>

#include "core/FlxG.h"
#include "lua/LuaArgs.h"
#include "modchart/ActorLookup.h"
#include "modchart/HostTable.h"
#include "modchart/ModchartState.h"
#include "play/PlayState.h"
#include "render/FlxCamera.h"
#include "tween/FlxTween.h"

namespace {
using Args = HostTable::Args;
using LuaArgs::at;

// Camera and Hud name a fixed object, while Actor means that the script passes an id as its first
// argument.
enum class Target { Camera, Hud, Actor };
enum class Kind { Int, Float };  // how a target value argument is taken

// One shape: its target, its properties with the kinds of their values, in argument order.
struct Shape {
    const char* name;
    Target target;
    std::vector<std::pair<const char*, Kind>> properties;
};

// The table is built on the first call and shared from then on. Each row becomes three script
// functions, one per family, so the ten rows give thirty.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all{
        {"tweenCameraPos", Target::Camera, {{"x", Kind::Int}, {"y", Kind::Int}}},
        {"tweenCameraAngle", Target::Camera, {{"angle", Kind::Float}}},
        {"tweenCameraZoom", Target::Camera, {{"zoom", Kind::Float}}},
        {"tweenHudPos", Target::Hud, {{"x", Kind::Int}, {"y", Kind::Int}}},
        {"tweenHudAngle", Target::Hud, {{"angle", Kind::Float}}},
        {"tweenHudZoom", Target::Hud, {{"zoom", Kind::Float}}},
        {"tweenPos", Target::Actor, {{"x", Kind::Int}, {"y", Kind::Int}}},
        {"tweenPosXAngle", Target::Actor, {{"x", Kind::Int}, {"angle", Kind::Float}}},
        {"tweenPosYAngle", Target::Actor, {{"y", Kind::Int}, {"angle", Kind::Float}}},
        {"tweenAngle", Target::Actor, {{"angle", Kind::Int}}},
    };
    return all;
}

// Calls the completion function of the host that started the tween, while that host runs.
std::function<void(FlxTween&)> completion(std::optional<std::string> function, std::string argument) {
    // Without a function name the tween gets an empty callback and simply ends.
    if (!function || function->empty()) return nullptr;
    // The reference is weak so that a waiting tween doesn't keep its host alive. start() also
    // hands the tween to that host, and a strong reference could make the two own each other.
    std::weak_ptr<ModchartState> starter = ModchartState::runningHost();
    return [starter, function = *function, argument = std::move(argument)](FlxTween&) {
        // Both tests are needed: the host may be gone, or it may still exist but have stopped
        // running.
        if (const auto host = starter.lock(); host && host->running()) host->callLua(function, {argument});
    };
}

// Starts the tween; args hold the actor id first for actor shapes, then the values, time, completion.
void start(Target target, const std::vector<std::pair<const char*, Kind>>& properties, EaseFunction ease,
           const Args& a) {
    // next walks through the arguments. For tweenPos("dad", 100, 200, 1.5, "done") the id is 0, x
    // and y are 1 and 2, the time is 3 and the completion function is 4. Camera and HUD shapes
    // have no id, so their values begin at 0.
    std::size_t next = 0;
    std::shared_ptr<FlxBasic> object;
    std::string argument = "camera";
    if (target == Target::Actor) {
        const auto id = LuaArgs::toText(at(a, next++));
        object = ActorLookup::getActorByName(id);
        // An unknown actor raises no error: no tween starts, and the completion function isn't
        // called.
        if (!object) return;
        argument = *id;
    } else {
        object = target == Target::Camera ? FlxG::camera : PlayState::instance->camHUD;
    }
    FlxTween::PropertyValues values;
    for (const auto& [property, kind] : properties) {
        const Dynamic& value = at(a, next++);
        // An Int value loses its fraction and is then widened again, because the tween takes its
        // values as doubles.
        values.emplace_back(property, kind == Kind::Int ? double(LuaArgs::toInt(value)) : LuaArgs::toFloat(value));
    }
    const double seconds = LuaArgs::toFloat(at(a, next++));
    const auto function = LuaArgs::toText(at(a, next));
    auto tween = FlxTween::tween(object, values, seconds, {.ease = ease, .onComplete = completion(function, argument)});
    // The running host tracks the tween so that it can cancel it when it closes.
    if (const auto host = ModchartState::runningHost(); host && tween) host->track(tween);
}

void defineFamily(HostTable& t, const std::string& suffix, EaseFunction ease) {
    for (const Shape& shape : shapes()) {
        // Time and completion make 2, and an actor's id makes 3. So tweenPos has 2 + 3 = 5
        // parameters and tweenCameraZoom has 1 + 2 = 3.
        const int parameters = int(shape.properties.size()) + (shape.target == Target::Actor ? 3 : 2);
        // Shape and ease are captured by value, so each registered function carries its own copy.
        t.add(shape.name + suffix, parameters, HostTable::action([shape, ease](const Args& a) {
            start(shape.target, shape.properties, ease, a);
        }));
    }
}
}  // namespace

void TweenFunctions::define(HostTable& t) {
    defineFamily(t, "", FlxEase::linear);
    defineFamily(t, "Out", FlxEase::cubeOut);
    defineFamily(t, "In", FlxEase::cubeIn);
    // The fades stand outside the table because each has just one ease and no "Out" or "In"
    // variant. Both move alpha to the value the script gives, so that value, and not the
    // function's name, decides whether the actor appears or vanishes.
    const std::pair<const char*, EaseFunction> fades[] = {{"tweenFadeIn", FlxEase::circIn},
                                                          {"tweenFadeOut", FlxEase::circOut}};
    for (const auto& fade : fades) {
        // The four parameters are the actor id, the alpha, the time and the completion function.
        t.add(fade.first, 4, HostTable::action([ease = fade.second](const Args& a) {
            start(Target::Actor, {{"alpha", Kind::Float}}, ease, a);
        }));
    }
}
