// The registry of tweenable properties.
#include "tween/TweenProperties.h"

#include <vector>

#include "core/FlxBasic.h"

namespace {
struct Entry {
    std::string name;
    TweenProperties::Getter get;
    TweenProperties::Setter set;
};

std::vector<Entry>& registry() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

void TweenProperties::defineRaw(const std::string& name, Getter get, Setter set) {
    registry().push_back({name, std::move(get), std::move(set)});
}

std::optional<TweenProperty> TweenProperties::find(FlxBasic& target, const std::string& name) {
    const auto& entries = registry();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->name != name || !it->get(target)) continue;
        const Entry& e = *it;
        return TweenProperty{[&target, get = e.get] { return get(target).value_or(0.0); },
                             [&target, set = e.set](double v) { set(target, v); }};
    }
    return std::nullopt;
}
