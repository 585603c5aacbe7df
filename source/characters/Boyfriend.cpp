// The player's own rules run first each frame; the shared character rules follow.
#include "characters/Boyfriend.h"

#include "reflect/ClassRegistry.h"
#include "sys/StringTools.h"

// Adds the player's hold timing, miss recovery and death loop on top of the shared character code,
// and registers the class for creation by name.
Boyfriend::Boyfriend(double x_, double y_, const std::string& character) : Character(x_, y_, character, true) {}

void Boyfriend::update(double elapsed) {
    if (!debugMode) {
        const std::string name = currentAnimName();
        if (StringTools::startsWith(name, "sing")) holdTimer += elapsed;
        else holdTimer = 0;
        // The recovery forces "idle" from frame 10. The name was read before this, so the death
        // test below still looks at the animation the frame began with.
        if (StringTools::endsWith(name, "miss") && currentAnimFinished()) playAnim("idle", true, false, 10);
        if (name == "firstDeath" && currentAnimFinished()) playAnim("deathLoop");
    }
    // For keys starting with "bf" the base update leaves holdTimer alone, so the counting above is
    // the only one in this call.
    Character::update(elapsed);
}

void Boyfriend::registerReflection() {
    static const bool registered = [] {
        Character::registerReflection();
        ClassRegistry::define<Boyfriend>("Boyfriend", "Character")
            .member("stunned", &Boyfriend::stunned)
            .factory([](const std::vector<Dynamic>& a) {
                auto arg = [&](size_t i) { return i < a.size() ? a[i] : Dynamic(); };
                const std::string key = arg(2).isNull() ? "bf" : arg(2).toString();
                return std::make_shared<Boyfriend>(arg(0).toFloat(), arg(1).toFloat(), key);
            });
        return true;
    }();
    (void)registered;
}

namespace {
const bool boyfriendReflected = (Boyfriend::registerReflection(), true);
}  // namespace
