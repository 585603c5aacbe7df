// Small numeric helpers used by gameplay and the editor.
#pragma once

struct FlxMath {
    // floor(v * 10^digits + 0.5) / 10^digits
    static double roundDecimal(double value, int digits);
    // b0 + (v - a0) * (b1 - b0) / (a1 - a0)
    static double remapToRange(double value, double start1, double stop1, double start2, double stop2);
    static double bound(double value, double min, double max);
    static double lerp(double a, double b, double ratio);
    static bool inBounds(double value, double min, double max);
};
