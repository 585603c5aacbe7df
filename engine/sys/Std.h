// Conversions between text, numbers and dynamic values, and checked casts between engine objects.
#pragma once

#include "reflect/Value.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

struct Std {
    // Int in decimal, Float as %.15g ("NaN", "Infinity"), "true"/"false", null as "null".
    static std::string string(int v) { return std::to_string(v); }
    static std::string string(double v) { return Dyn::formatFloat(v); }
    static std::string string(bool v) { return v ? "true" : "false"; }
    static std::string string(const char* v) { return v ? std::string(v) : "null"; }
    static std::string string(const std::string& v) { return v; }
    static std::string string(const Value& v) { return Dyn::toString(v); }
    template <class T>
    static std::string string(const std::optional<T>& v) {
        return v ? string(*v) : "null";
    }

    // Truncates toward zero, wrapping modulo 2^32; NaN gives 0.
    static int int_(double v) { return Dyn::wrapToInt(v); }

    // Skips leading blanks, takes an optional sign, then decimal digits or hexadecimal after "0x"/"0X",
    // stopping at the first other character ("3x" -> 3). nullopt without digits. Wraps modulo 2^32.
    static std::optional<int> parseInt(const std::string& text);
    // The leading decimal number (blanks, sign, digits, fraction, exponent), or NaN without one.
    static double parseFloat(const std::string& text);

    // True when the object is a T (or derives from it).
    template <class T, class U>
    static bool isOfType(const std::shared_ptr<U>& object) {
        return std::dynamic_pointer_cast<T>(object) != nullptr;
    }
    // Checked downcast: null stays null, a mismatch throws std::bad_cast.
    template <class T, class U>
    static std::shared_ptr<T> downcast(const std::shared_ptr<U>& object) {
        if (!object) return nullptr;
        auto cast = std::dynamic_pointer_cast<T>(object);
        if (!cast) throw std::bad_cast();
        return cast;
    }
};
