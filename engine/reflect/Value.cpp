// Conversions of dynamic values to the plain types the game reads them as.
#include "reflect/Value.h"

#include "json/Json.h"
#include "sys/Std.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Dyn {
// Numbers reach Int along one path: values that pass isInt are taken directly, while other numbers
// and strings become a double and are wrapped here. For example, 3000000000 leaves bits that read
// as -1294967296, and -1 is lifted to 4294967295, whose bits read as -1 again. toString relies on
// the same isInt test to choose between decimal and float formatting.
int wrapToInt(double x) {
    if (!std::isfinite(x)) return 0;
    const double t = std::trunc(x);
    const double m = std::fmod(t, 4294967296.0);  // exact for doubles
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(m < 0 ? m + 4294967296.0 : m));
    return static_cast<int>(bits);
}

std::string formatFloat(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    // to_chars with a precision formats exactly as printf's %.15g, without printf's locale and parsing.
    char buf[32];
    // 32 characters are enough: sign, 15 digits, point and an exponent such as e-308 take 22.
    const auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15).ptr;
    return std::string(buf, end);
}

bool isInt(const Value& v) {
    // Unsigned has to come first, because the JSON library also reports unsigned values as
    // integers, and reading a huge one as int64 could make it look like a small negative.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        return i >= INT32_MIN && i <= INT32_MAX;
    }
    return false;
}

bool isNumber(const Value& v) { return v.is_number(); }

int toInt(const Value& v) {
    if (isInt(v)) return static_cast<int>(v.get<std::int64_t>());
    // "2.9" gives 2; a string without a leading number parses to NaN, which wraps to 0.
    if (v.is_number() || v.is_string()) return wrapToInt(toFloat(v));
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    return 0;
}

double toFloat(const Value& v) {
    if (v.is_number_unsigned()) return static_cast<double>(v.get<std::uint64_t>());
    if (v.is_number_integer()) return static_cast<double>(v.get<std::int64_t>());
    if (v.is_number_float()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    if (v.is_string()) return Std::parseFloat(v.get_ref<const std::string&>());
    return 0.0;
}

bool toBool(const Value& v) {
    if (v.is_null()) return false;
    if (v.is_boolean()) return v.get<bool>();
    // NaN compares unequal to 0, so it counts as true.
    if (v.is_number()) return toFloat(v) != 0.0;
    return true;
}

std::string toString(const Value& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (isInt(v)) return std::to_string(v.get<std::int64_t>());
    if (v.is_number()) return formatFloat(toFloat(v));
    if (v.is_string()) return v.get<std::string>();
    return Json::stringify(v);
}
}  // namespace Dyn
