// The bindable input actions of a control set, in their fixed index order.
#pragma once

#include <optional>
#include <string>

enum class Control { UP, LEFT, RIGHT, DOWN, RESET, ACCEPT, BACK, PAUSE, CHEAT };

// "UP", "ACCEPT", ...
std::string controlName(Control control);
// The Control named by an upper-case name, or none.
std::optional<Control> controlFromName(const std::string& name);
