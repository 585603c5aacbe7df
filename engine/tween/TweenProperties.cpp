// The registry of tweenable properties.
#include "tween/TweenProperties.h"

#include <vector>

#include "core/FlxBasic.h"
#include "display/FlxObject.h"
#include "display/FlxSprite.h"
#include "render/FlxCamera.h"

namespace {
// Maps a property name and an object's class to a getter and setter. Entries sit in one list that
// starts with the built-in classes and grows through defineRaw(); find() walks it from the back
// and binds the first entry whose getter accepts the object. Several entries may share a name,
// told apart by the class check inside their accessors.
struct Entry {
    std::string name;
    TweenProperties::Getter get;
    TweenProperties::Setter set;
};

// T is given by the caller and the accessor types are deduced; the wrappers add the cast from
// FlxBasic to T.
template <class T, class Get, class Set>
Entry entry(const std::string& name, Get get, Set set) {
    return {name, TweenProperties::getterFor<T>(get), TweenProperties::setterFor<T>(set)};
}

// The engine's drawable classes; searched after anything defined later.
std::vector<Entry> builtins() {
    // Names such as "x" occur for both FlxObject and FlxCamera, and the cast picks the matching
    // one. Sprite alpha and camera zoom go through their setter methods, while the others write
    // the member directly.
    return {
        entry<FlxObject>("x", [](FlxObject& o) { return o.x; }, [](FlxObject& o, double v) { o.x = v; }),
        entry<FlxObject>("y", [](FlxObject& o) { return o.y; }, [](FlxObject& o, double v) { o.y = v; }),
        entry<FlxObject>("angle", [](FlxObject& o) { return o.angle; }, [](FlxObject& o, double v) { o.angle = v; }),
        entry<FlxObject>("width", [](FlxObject& o) { return o.width; }, [](FlxObject& o, double v) { o.width = v; }),
        entry<FlxObject>("height", [](FlxObject& o) { return o.height; }, [](FlxObject& o, double v) { o.height = v; }),
        entry<FlxSprite>("alpha", [](FlxSprite& s) { return s.alpha; }, [](FlxSprite& s, double v) { s.setAlpha(v); }),
        entry<FlxCamera>("x", [](FlxCamera& c) { return c.x; }, [](FlxCamera& c, double v) { c.x = v; }),
        entry<FlxCamera>("y", [](FlxCamera& c) { return c.y; }, [](FlxCamera& c, double v) { c.y = v; }),
        entry<FlxCamera>("angle", [](FlxCamera& c) { return c.angle; }, [](FlxCamera& c, double v) { c.angle = v; }),
        entry<FlxCamera>("alpha", [](FlxCamera& c) { return c.alpha; }, [](FlxCamera& c, double v) { c.alpha = v; }),
        entry<FlxCamera>("zoom", [](FlxCamera& c) { return c.zoom(); }, [](FlxCamera& c, double v) { c.setZoom(v); }),
    };
}

// Built on first use, so definitions made during static initialization of other sources still find
// the built-ins in front of them.
std::vector<Entry>& registry() {
    static std::vector<Entry> entries = builtins();
    return entries;
}
}  // namespace

// Appends without looking for duplicates; an earlier entry of the same name stays and still serves
// objects the new one does not accept.
void TweenProperties::defineRaw(const std::string& name, Getter get, Setter set) {
    registry().push_back({name, std::move(get), std::move(set)});
}

std::optional<TweenProperty> TweenProperties::find(FlxBasic& target, const std::string& name) {
    const auto& entries = registry();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        // Calling the getter doubles as the class test: it yields nullopt for an object of another
        // class, and the search goes on to older entries.
        if (it->name != name || !it->get(target)) continue;
        const Entry& e = *it;
        // The accessors are copied into the closures, because a later definition may reallocate
        // the list and invalidate references to its entries.
        return TweenProperty{[&target, get = e.get] { return get(target).value_or(0.0); },
                             [&target, set = e.set](double v) { set(target, v); }};
    }
    return std::nullopt;
}
