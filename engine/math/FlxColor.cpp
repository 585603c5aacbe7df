// Colour construction from channels and text.
#include "math/FlxColor.h"

#include <algorithm>
#include <cmath>

namespace {
// Packs four 0-255 channels into one ARGB int. Float channels and blends end in fromRGB, so its
// clamping covers them too; text is parsed straight into the 32-bit value.
std::uint32_t channel(int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); }
int channelFromFloat(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
}  // namespace

int FlxColor::fromRGB(int r, int g, int b, int a) {
    // The shifts work on unsigned values, since alpha reaches the top bit, which is an int's sign
    // bit.
    return fromUInt(channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b));
}

int FlxColor::fromRGBFloat(double r, double g, double b, double a) {
    return fromRGB(channelFromFloat(r), channelFromFloat(g), channelFromFloat(b), channelFromFloat(a));
}

std::optional<int> FlxColor::fromString(const std::string& text) {
    std::string digits;
    if (text.rfind('#', 0) == 0) digits = text.substr(1);
    else if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) digits = text.substr(2);
    else return std::nullopt;
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char ch : digits) {
        int d;
        if (ch >= '0' && ch <= '9') d = ch - '0';
        else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
        else return std::nullopt;
        // Each digit adds four bits, and at most eight digits get here, so nothing is shifted out.
        value = value << 4 | static_cast<std::uint32_t>(d);
    }
    if (digits.size() == 6) value |= 0xFF000000u;
    return fromUInt(value);
}

int FlxColor::interpolate(int a, int b, double factor) {
    // A factor beyond 0-1 overshoots and is clamped by fromRGB: 200 to 100 at 0.25 gives 175, at 3
    // gives -100, stored as 0.
    auto mix = [factor](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * factor)); };
    return fromRGB(mix(red(a), red(b)), mix(green(a), green(b)), mix(blue(a), blue(b)), mix(alpha(a), alpha(b)));
}
