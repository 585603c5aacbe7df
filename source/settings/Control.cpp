// Names of the bindable input actions.
#include "settings/Control.h"

#include <array>

namespace {
// Converts between Control values and their names through one table, whose order must match the
// enum because an enumerator's value is the index.
constexpr std::array<const char*, 9> names{"UP", "LEFT", "RIGHT", "DOWN", "RESET", "ACCEPT", "BACK", "PAUSE", "CHEAT"};
}

std::string controlName(Control control) { return names[static_cast<size_t>(control)]; }

std::optional<Control> controlFromName(const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<Control>(i);
    return std::nullopt;
}
