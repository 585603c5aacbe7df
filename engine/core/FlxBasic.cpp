// FlxBasic: default update/draw do nothing; destroy only marks the object.
#include "core/FlxBasic.h"

void FlxBasic::update(double) {}
void FlxBasic::draw() {}

void FlxBasic::destroy() {
    exists = false;
    destroyed_ = true;
}

void FlxBasic::kill() {
    alive = false;
    exists = false;
}

void FlxBasic::revive() {
    alive = true;
    exists = true;
}
