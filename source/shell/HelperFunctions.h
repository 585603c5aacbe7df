// Small numeric helpers shared by the screens: rounding to decimals, greatest common divisor.
#pragma once

class HelperFunctions {
public:
    // number rounded half up to `precision` decimals; the scaled value passes through a signed
    // 32-bit integer, so values beyond its range come back wrapped modulo 2^32.
    static double truncateFloat(double number, int precision);
    // number rounded half up to a whole number, wrapped modulo 2^32 into an int beyond its range.
    static int roundHalfUp(double number);
    static int GCD(int a, int b);
};
