// Parameter coercion of host functions.
#include "lua/LuaArgs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sys/Std.h"

namespace LuaArgs {

// Each coercion reads the Dynamic's underlying Value and tests its kind in turn, so a missing
// argument, which `at` turns into one shared null, falls through to that kind's default. Nothing
// here throws for an unfit kind.
const Dynamic& at(const std::vector<Dynamic>& args, std::size_t i) {
    static const Dynamic none;
    return i < args.size() ? args[i] : none;
}

// The range is checked before the cast because casting a double outside int's range is undefined.
// So 3e9 gives 2147483647 and -2.7 gives -2.
int truncate(double x) {
    if (std::isnan(x)) return 0;
    const double t = std::trunc(x);
    if (t >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

namespace {
// Clamping alone would turn infinity into 1e9; the finiteness test makes it 0 first.
double bounded(double x) { return std::isfinite(x) ? std::clamp(x, -maxMagnitude, maxMagnitude) : 0; }
}  // namespace

int toInt(const Dynamic& value) {
    const Value& v = value.value();
    if (v.is_number()) return truncate(bounded(v.get<double>()));
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) return Std::parseInt(v.get<std::string>()).value_or(0);
    return 0;
}

double toFloat(const Dynamic& value) {
    const Value& v = value.value();
    if (v.is_number()) return bounded(v.get<double>());
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) return bounded(Std::parseFloat(v.get<std::string>()));
    return 0;
}

bool toBool(const Dynamic& value) {
    const Value& v = value.value();
    if (v.is_boolean()) return v.get<bool>();
    // Not passed through `bounded`, so infinity is true here, while 0.5 truncates to 0 and is
    // false.
    if (v.is_number()) return truncate(v.get<double>()) != 0;
    return false;
}

std::optional<std::string> toText(const Dynamic& value) {
    const Value& v = value.value();
    if (v.is_string()) return v.get<std::string>();
    // Must precede the is_number test, which integers also pass.
    if (v.is_number_integer()) return Dyn::toString(v);
    if (v.is_number()) return Dyn::formatFloat(v.get<double>());
    if (v.is_boolean()) return std::string(v.get<bool>() ? "true" : "false");
    return std::nullopt;
}

}  // namespace LuaArgs
