// How a host function's parameters take the values a script passes, by declared kind: the coercions
// every host function applies to the Dynamic arguments the dispatcher hands it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reflect/Dynamic.h"

namespace LuaArgs {

// The argument at index i, null when the script passed fewer.
const Dynamic& at(const std::vector<Dynamic>& args, std::size_t i);

// A number truncated toward zero, clamped to the int range; NaN gives 0.
int truncate(double x);

// Int: a number within ±maxMagnitude truncated toward zero (NaN 0), a text's leading integer,
// true 1; nil and anything else 0.
int toInt(const Dynamic& value);
// Numbers from scripts land in positions, sizes and health that the engine turns into pixels:
// a Float parameter takes them within ±maxMagnitude, and NaN and infinities as 0.
constexpr double maxMagnitude = 1e9;
// Float: the number, a text's leading number (0 without one), true 1; nil and anything else 0.
double toFloat(const Dynamic& value);
// Bool: true itself, a number whose integer part is not 0; everything else false.
bool toBool(const Dynamic& value);
// String: a text as given, a number's decimal text (4 -> "4", 2.5 -> "2.5"), "true"/"false";
// nil (and anything else) gives no text.
std::optional<std::string> toText(const Dynamic& value);

}  // namespace LuaArgs
