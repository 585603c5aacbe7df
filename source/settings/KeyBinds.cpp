// Saved bindings: defaults, the start-up repair, and name -> code lookups.
#include "settings/KeyBinds.h"

#include "core/FlxG.h"
#include "core/Trace.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxKey.h"
#include "save/FlxSave.h"
#include "settings/PlayerSettings.h"

namespace {
struct Binding {
    const char* field;        // save field
    const char* defaultName;  // key or button name written when the field is missing
    const char* missingTrace;
};

// Keyboard lanes first, then the gamepad lanes, then the reset key: the order of the repair's traces.
const std::vector<Binding> bindingTable{
    {"upBind", "W", "No UP"},
    {"downBind", "S", "No DOWN"},
    {"leftBind", "A", "No LEFT"},
    {"rightBind", "D", "No RIGHT"},
    {"gpupBind", "DPAD_UP", "No GUP"},
    {"gpdownBind", "DPAD_DOWN", "No GDOWN"},
    {"gpleftBind", "DPAD_LEFT", "No GLEFT"},
    {"gprightBind", "DPAD_RIGHT", "No GRIGHT"},
    {"killBind", "R", "No KILL"},
};
constexpr size_t laneKeyCount = 4;  // the first four bindings are the keyboard lanes

// A binding that is not text reads as absent.
bool isMissing(const std::string& field) { return !FlxG::save.get(field).is_string(); }

std::string savedName(const std::string& field) {
    const Value& v = FlxG::save.get(field);
    return v.is_string() ? v.get<std::string>() : "";
}

bool isGamepadBinding(const Binding& b) { return std::string_view(b.field).starts_with("gp"); }

bool namesAnInput(const Binding& b, const std::string& name) {
    return isGamepadBinding(b) ? FlxGamepadInputID::fromString(name).id != FlxGamepadInputID::NONE
                               : FlxKey::fromString(name).code != FlxKey::NONE;
}

// A name as a trace shows it: a long text is cut.
std::string shown(const std::string& name) { return name.size() > 40 ? name.substr(0, 40) + "..." : name; }
}  // namespace

bool KeyBinds::gamepad = false;

void KeyBinds::keyCheck() {
    for (size_t i = 0; i < bindingTable.size(); ++i) {
        const Binding& b = bindingTable[i];
        if (isMissing(b.field)) {
            FlxG::save.set(b.field, b.defaultName);
            trace(b.missingTrace);
        } else if (!namesAnInput(b, savedName(b.field))) {
            trace(std::string(b.field) + " \"" + shown(savedName(b.field)) + "\" names no " +
                  (isGamepadBinding(b) ? "button" : "key") + "; it is " + b.defaultName);
            FlxG::save.set(b.field, b.defaultName);
        }
        // A lane on the numeric keypad is not playable; the reset key may stay there.
        if (i < laneKeyCount && savedName(b.field).find("NUMPAD") != std::string::npos)
            FlxG::save.set(b.field, b.defaultName);
    }
    trace(savedName("leftBind") + "-" + savedName("downBind") + "-" + savedName("upBind") + "-" +
          savedName("rightBind"));
}

void KeyBinds::resetBinds() {
    for (const Binding& b : bindingTable) FlxG::save.set(b.field, b.defaultName);
    if (PlayerSettings::player1) PlayerSettings::player1->controls->loadKeyBinds();
}

int KeyBinds::savedKey(const std::string& field) {
    return isMissing(field) ? FlxKey::NONE : FlxKey::fromString(savedName(field)).code;
}

int KeyBinds::savedButton(const std::string& field) {
    return isMissing(field) ? FlxGamepadInputID::NONE : FlxGamepadInputID::fromString(savedName(field)).id;
}
