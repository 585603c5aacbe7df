// Command-line window options: the field table and value parsing.
#include "app/WindowAttributes.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace {
// Accepts text only when strtod consumes all of it: "12px" stops at the p and fails, as do "nan"
// and "inf", while "1e3" gives 1000. Leading spaces pass because strtod skips them; trailing ones
// do not.
std::optional<double> parseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

using Setter = std::function<bool(WindowAttributes&, const std::string&)>;

// The member pointer lets one function serve each boolean window field. The setter cannot fail:
// "1", "TRUE" or an empty value store false, which differs from leaving the field unset.
Setter flag(std::optional<bool> WindowAttributes::*field) {
    return [field](WindowAttributes& a, const std::string& v) {
        a.*field = v == "true";
        return true;
    };
}
Setter contextFlag(std::optional<bool> RenderContextAttributes::*field) {
    return [field](WindowAttributes& a, const std::string& v) {
        a.context.*field = v == "true";
        return true;
    };
}
// Rounds to the nearest whole number, halves away from zero: "1279.5" stores 1280. On unparsable
// text the field keeps its earlier value and the setter returns false.
Setter integer(std::optional<int> WindowAttributes::*field) {
    return [field](WindowAttributes& a, const std::string& v) {
        const auto n = parseNumber(v);
        if (n) a.*field = static_cast<int>(std::lround(*n));
        return n.has_value();
    };
}
Setter contextInteger(std::optional<int> RenderContextAttributes::*field) {
    return [field](WindowAttributes& a, const std::string& v) {
        const auto n = parseNumber(v);
        if (n) a.context.*field = static_cast<int>(std::lround(*n));
        return n.has_value();
    };
}

// Window and context names share one flat set of keys, so a name can stand for a field in only one
// of the two records. Built on the first call, then reused.
const std::map<std::string, Setter>& fieldTable() {
    static const std::map<std::string, Setter> table = {
        {"allowHighDPI", flag(&WindowAttributes::allowHighDPI)},
        {"alwaysOnTop", flag(&WindowAttributes::alwaysOnTop)},
        {"borderless", flag(&WindowAttributes::borderless)},
        {"element", [](WindowAttributes& a, const std::string& v) { a.element = v; return true; }},
        {"frameRate",
         [](WindowAttributes& a, const std::string& v) {
             const auto n = parseNumber(v);
             if (n) a.frameRate = *n;
             return n.has_value();
         }},
        {"fullscreen", flag(&WindowAttributes::fullscreen)},
        {"height", integer(&WindowAttributes::height)},
        {"hidden", flag(&WindowAttributes::hidden)},
        {"maximized", flag(&WindowAttributes::maximized)},
        {"minimized", flag(&WindowAttributes::minimized)},
        {"resizable", flag(&WindowAttributes::resizable)},
        {"title", [](WindowAttributes& a, const std::string& v) { a.title = v; return true; }},
        {"width", integer(&WindowAttributes::width)},
        {"x", integer(&WindowAttributes::x)},
        {"y", integer(&WindowAttributes::y)},
        {"antialiasing", contextInteger(&RenderContextAttributes::antialiasing)},
        {"background", contextInteger(&RenderContextAttributes::background)},
        {"colorDepth", contextInteger(&RenderContextAttributes::colorDepth)},
        {"depth", contextFlag(&RenderContextAttributes::depth)},
        {"stencil", contextFlag(&RenderContextAttributes::stencil)},
        {"hardware", contextFlag(&RenderContextAttributes::hardware)},
        {"type", [](WindowAttributes& a, const std::string& v) { a.context.type = v; return true; }},
        {"vsync", contextFlag(&RenderContextAttributes::vsync)},
    };
    return table;
}
}  // namespace

bool WindowAttributes::setField(const std::string& field, const std::string& value) {
    const auto it = fieldTable().find(field);
    return it != fieldTable().end() && it->second(*this, value);
}

// Arguments apply in order, so a later value for the same key replaces the earlier one.
void WindowAttributes::applyCommandLine(const std::vector<std::string>& args) {
    static const std::string prefix = "--window-";
    for (const auto& arg : args) {
        // Splitting at the first '=' leaves later ones in the value: "a=b=c" gives key a and value
        // b=c.
        const auto eq = arg.find('=');
        if (eq == std::string::npos) continue;
        if (arg.rfind(prefix, 0) == 0) {
            // For "--window-width=1280" the '=' is at 14 and the prefix is 9 long, leaving the 5
            // characters "width". The prefix holds no '=', so the subtraction cannot go below
            // zero. The result is ignored: an unknown field or bad number is dropped and does not
            // reach parameters.
            setField(arg.substr(prefix.size(), eq - prefix.size()), arg.substr(eq + 1));
        } else if (eq > 0) {
            parameters[arg.substr(0, eq)] = arg.substr(eq + 1);
        }
    }
}
