// Actor functions over sprites, objects and cameras.
#include "modchart/ActorFunctions.h"

#include <functional>

#include "characters/Character.h"
#include "display/FlxSprite.h"
#include "lua/LuaArgs.h"
#include "modchart/ActorLookup.h"
#include "modchart/HostTable.h"
#include "render/FlxCamera.h"

namespace {
using Args = HostTable::Args;
using LuaArgs::at;

// Builds most script functions from a few helpers, which wrap a field write or read in a closure
// and add it to the table under its script name. When a script calls one, actorArg turns the id
// argument into an object, a dynamic cast checks its kind, and only then is the field touched. No
// closure holds an actor, so each call looks it up afresh and notices one that was replaced or has
// gone. Getters return the field, or an empty value when the id or the kind does not fit.
std::shared_ptr<FlxBasic> actorArg(const Args& a, std::size_t i) {
    return ActorLookup::getActorByName(LuaArgs::toText(at(a, i)));
}

// A setter of an object's field: value from argument 0, actor id from the last argument.
template <class Target, class Write>
void defineSetter(HostTable& t, const char* name, int parameters, Write write) {
    t.add(name, parameters, HostTable::action([write, parameters](const Args& a) {
        // The id sits behind the values, so its index follows from the parameter count: with 3
        // parameters the values are arguments 0 and 1 and the id is argument 2. The cast of a null
        // actor is null too, so one test covers an unknown id and a wrong kind.
        const auto target = std::dynamic_pointer_cast<Target>(actorArg(a, std::size_t(parameters - 1)));
        if (target) write(*target, a);
    }));
}

// Position and angle are read and written on sprites and on cameras alike.
void defineMotionSetter(HostTable& t, const char* name, double FlxObject::*objectField,
                        double FlxCamera::*cameraField) {
    t.add(name, 2, HostTable::action([objectField, cameraField](const Args& a) {
        const auto actor = actorArg(a, 1);
        // The value passes through toInt before it lands in a double field, so scripts set
        // positions and angles in whole units only.
        const double value = LuaArgs::toInt(at(a, 0));
        if (const auto object = std::dynamic_pointer_cast<FlxObject>(actor)) (*object).*objectField = value;
        else if (const auto camera = std::dynamic_pointer_cast<FlxCamera>(actor)) (*camera).*cameraField = value;
    }));
}

// One axis of a motion point (acceleration, drag, velocity), taken as an integer.
void defineMotionPointSetter(HostTable& t, const char* name, FlxPoint FlxObject::*point, double FlxPoint::*axis) {
    // Goes through defineSetter with FlxObject as the target, so unlike the position setters it
    // has no camera branch and a camera id changes nothing.
    defineSetter<FlxObject>(t, name, 2,
                            [point, axis](FlxObject& o, const Args& a) { o.*point.*axis = LuaArgs::toInt(at(a, 0)); });
}

void defineGetter(HostTable& t, const char* name, std::function<Dynamic(FlxBasic&)> read) {
    t.add(name, 1, [read](const Args& a) {
        const auto actor = actorArg(a, 0);
        // The readers take a reference, so the null actor has to be answered here, before read is
        // called.
        return actor ? read(*actor) : Dynamic();
    });
}

// The member pointers let one body serve angle, x and y; an actor that is neither kind, such as a
// plain group, yields an empty value.
Dynamic objectOrCamera(FlxBasic& actor, double FlxObject::*objectField, double FlxCamera::*cameraField) {
    if (auto* object = dynamic_cast<FlxObject*>(&actor)) return object->*objectField;
    if (auto* camera = dynamic_cast<FlxCamera*>(&actor)) return camera->*cameraField;
    return {};
}

// The factor applies to the sprite's present width and height, not to a stored original size, and
// the result is cut to whole pixels: a width of 150 with factor 1.25 gives 187.5, passed on as
// 187. Without scaleY the height is left to the one-argument setGraphicSize.
void scaleTo(FlxSprite& sprite, double scaleX, std::optional<double> scaleY) {
    const int width = LuaArgs::truncate(sprite.width * scaleX);
    if (scaleY) sprite.setGraphicSize(width, LuaArgs::truncate(sprite.height * *scaleY));
    else sprite.setGraphicSize(width);
}
}  // namespace

void ActorFunctions::define(HostTable& t) {
    using LuaArgs::toBool;
    using LuaArgs::toFloat;
    using LuaArgs::toInt;
    defineMotionSetter(t, "setActorX", &FlxObject::x, &FlxCamera::x);
    defineMotionPointSetter(t, "setActorAccelerationX", &FlxObject::acceleration, &FlxPoint::x);
    defineMotionPointSetter(t, "setActorDragX", &FlxObject::drag, &FlxPoint::x);
    defineMotionPointSetter(t, "setActorVelocityX", &FlxObject::velocity, &FlxPoint::x);
    // Here the id comes first, not last as in the setters. An unknown id is ignored, but an actor
    // that is not a Character raises a LuaError.
    t.add("playActorAnimation", 4, HostTable::action([](const Args& a) {
        const auto actor = actorArg(a, 0);
        if (!actor) return;
        const auto character = std::dynamic_pointer_cast<Character>(actor);
        if (!character) throw LuaError("this actor has no animations to play");
        character->playAnim(LuaArgs::toText(at(a, 1)).value_or(""), toBool(at(a, 2)), toBool(at(a, 3)));
    }));
    // Read with toFloat, since a fraction such as 0.5 must survive here, where the position
    // setters take integers.
    defineSetter<FlxSprite>(t, "setActorAlpha", 2, [](FlxSprite& s, const Args& a) { s.alpha = toFloat(at(a, 0)); });
    defineMotionSetter(t, "setActorY", &FlxObject::y, &FlxCamera::y);
    defineMotionPointSetter(t, "setActorAccelerationY", &FlxObject::acceleration, &FlxPoint::y);
    defineMotionPointSetter(t, "setActorDragY", &FlxObject::drag, &FlxPoint::y);
    defineMotionPointSetter(t, "setActorVelocityY", &FlxObject::velocity, &FlxPoint::y);
    defineMotionSetter(t, "setActorAngle", &FlxObject::angle, &FlxCamera::angle);
    defineSetter<FlxSprite>(t, "setActorScale", 2,
                            [](FlxSprite& s, const Args& a) { scaleTo(s, toFloat(at(a, 0)), std::nullopt); });
    defineSetter<FlxSprite>(t, "setActorScaleXY", 3,
                            [](FlxSprite& s, const Args& a) { scaleTo(s, toFloat(at(a, 0)), toFloat(at(a, 1))); });
    defineSetter<FlxSprite>(t, "setActorFlipX", 2, [](FlxSprite& s, const Args& a) { s.flipX = toBool(at(a, 0)); });
    defineSetter<FlxSprite>(t, "setActorFlipY", 2, [](FlxSprite& s, const Args& a) { s.flipY = toBool(at(a, 0)); });
    defineGetter(t, "getActorWidth", [](FlxBasic& actor) -> Dynamic {
        if (auto* object = dynamic_cast<FlxObject*>(&actor)) return object->width;
        if (auto* camera = dynamic_cast<FlxCamera*>(&actor)) return camera->width;
        return {};
    });
    defineGetter(t, "getActorHeight", [](FlxBasic& actor) -> Dynamic {
        if (auto* object = dynamic_cast<FlxObject*>(&actor)) return object->height;
        if (auto* camera = dynamic_cast<FlxCamera*>(&actor)) return camera->height;
        return {};
    });
    defineGetter(t, "getActorAlpha", [](FlxBasic& actor) -> Dynamic {
        if (auto* sprite = dynamic_cast<FlxSprite*>(&actor)) return sprite->alpha;
        return {};
    });
    defineGetter(t, "getActorAngle",
                 [](FlxBasic& actor) { return objectOrCamera(actor, &FlxObject::angle, &FlxCamera::angle); });
    defineGetter(t, "getActorX", [](FlxBasic& actor) { return objectOrCamera(actor, &FlxObject::x, &FlxCamera::x); });
    defineGetter(t, "getActorY", [](FlxBasic& actor) { return objectOrCamera(actor, &FlxObject::y, &FlxCamera::y); });
}
