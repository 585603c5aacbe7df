// The gamepad button name table.
#include "input/FlxGamepadInputID.h"

#include "input/NameTable.h"

namespace {
using G = FlxGamepadInputID;

// Builds the id and name table on the first call and serves every conversion below from that one
// instance.
const NameTable& buttonNames() {
    static const NameTable table({
        {G::ANY, "ANY"}, {G::NONE, "NONE"}, {G::A, "A"}, {G::B, "B"}, {G::X, "X"}, {G::Y, "Y"},
        {G::LEFT_SHOULDER, "LEFT_SHOULDER"}, {G::RIGHT_SHOULDER, "RIGHT_SHOULDER"}, {G::BACK, "BACK"},
        {G::START, "START"}, {G::LEFT_STICK_CLICK, "LEFT_STICK_CLICK"}, {G::RIGHT_STICK_CLICK, "RIGHT_STICK_CLICK"},
        {G::GUIDE, "GUIDE"}, {G::DPAD_UP, "DPAD_UP"}, {G::DPAD_DOWN, "DPAD_DOWN"}, {G::DPAD_LEFT, "DPAD_LEFT"},
        {G::DPAD_RIGHT, "DPAD_RIGHT"}, {G::LEFT_TRIGGER, "LEFT_TRIGGER"}, {G::RIGHT_TRIGGER, "RIGHT_TRIGGER"},
        {G::LEFT_STICK_DIGITAL_UP, "LEFT_STICK_DIGITAL_UP"}, {G::LEFT_STICK_DIGITAL_RIGHT, "LEFT_STICK_DIGITAL_RIGHT"},
        {G::LEFT_STICK_DIGITAL_DOWN, "LEFT_STICK_DIGITAL_DOWN"}, {G::LEFT_STICK_DIGITAL_LEFT, "LEFT_STICK_DIGITAL_LEFT"},
        {G::RIGHT_STICK_DIGITAL_UP, "RIGHT_STICK_DIGITAL_UP"},
        {G::RIGHT_STICK_DIGITAL_RIGHT, "RIGHT_STICK_DIGITAL_RIGHT"},
        {G::RIGHT_STICK_DIGITAL_DOWN, "RIGHT_STICK_DIGITAL_DOWN"},
        {G::RIGHT_STICK_DIGITAL_LEFT, "RIGHT_STICK_DIGITAL_LEFT"},
    });
    return table;
}
}  // namespace

// Bound during static initialisation, in no fixed order relative to other source files. The two
// conversions below call buttonNames() instead, so they do not depend on this reference being
// bound yet.
const std::map<int, std::string>& FlxGamepadInputID::toStringMap = buttonNames().byCode();

// "DPAD_UP" gives 11. An unknown name and the name "NONE" both give -1, so the result alone cannot
// tell a misspelling from a deliberate NONE.
FlxGamepadInputID FlxGamepadInputID::fromString(const std::string& name) {
    return FlxGamepadInputID(buttonNames().fromString(name));
}

std::string FlxGamepadInputID::toString() const { return buttonNames().nameOf(id); }
