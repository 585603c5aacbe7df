// Colours as ARGB Ints (0xAARRGGBB), with the named constants and channel helpers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// 0xAARRGGBB written as an unsigned literal, as the Int colours are stored.
constexpr int argbToInt(std::uint32_t argb) { return static_cast<int>(argb); }

struct FlxColor {
    static constexpr int fromUInt(std::uint32_t argb) { return argbToInt(argb); }

    static constexpr int WHITE = argbToInt(0xFFFFFFFFu);
    static constexpr int BLACK = argbToInt(0xFF000000u);
    static constexpr int TRANSPARENT = argbToInt(0x00000000u);
    static constexpr int RED = argbToInt(0xFFFF0000u);
    static constexpr int GREEN = argbToInt(0xFF008000u);
    static constexpr int LIME = argbToInt(0xFF00FF00u);
    static constexpr int CYAN = argbToInt(0xFF00FFFFu);
    static constexpr int GRAY = argbToInt(0xFF808080u);
    static constexpr int BLUE = argbToInt(0xFF0000FFu);
    static constexpr int YELLOW = argbToInt(0xFFFFFF00u);
    static constexpr int MAGENTA = argbToInt(0xFFFF00FFu);
    static constexpr int PURPLE = argbToInt(0xFF800080u);
    static constexpr int PINK = argbToInt(0xFFFFC0CBu);
    static constexpr int ORANGE = argbToInt(0xFFFFA500u);

    // Channels 0-255 (values outside are clamped).
    static int fromRGB(int r, int g, int b, int a = 255);
    // Channels 0-1 (clamped).
    static int fromRGBFloat(double r, double g, double b, double a = 1);
    // "#RRGGBB", "#AARRGGBB", "0xRRGGBB", "0xAARRGGBB" (six digits mean opaque); nullopt otherwise.
    static std::optional<int> fromString(const std::string& text);
    // Per-channel linear blend, factor 0 gives a, 1 gives b.
    static int interpolate(int a, int b, double factor = 0.5);

    static constexpr int alpha(int c) { return (static_cast<std::uint32_t>(c) >> 24) & 0xFF; }
    static constexpr int red(int c) { return (static_cast<std::uint32_t>(c) >> 16) & 0xFF; }
    static constexpr int green(int c) { return (static_cast<std::uint32_t>(c) >> 8) & 0xFF; }
    static constexpr int blue(int c) { return static_cast<std::uint32_t>(c) & 0xFF; }
    static double alphaFloat(int c) { return alpha(c) / 255.0; }
    static double redFloat(int c) { return red(c) / 255.0; }
    static double greenFloat(int c) { return green(c) / 255.0; }
    static double blueFloat(int c) { return blue(c) / 255.0; }
};
