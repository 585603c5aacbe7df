// The dynamic record type shared by JSON, charts, replays, the save slot and scripts,
// plus the number conversions every reader of a Value uses.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

using Value = nlohmann::ordered_json;

namespace Dyn {
// null/missing -> 0; Float truncated toward zero (wrapping modulo 2^32, NaN -> 0); true -> 1;
// a String is read as its leading number (Std::parseFloat).
int toInt(const Value& v);
// null/missing -> 0; true -> 1, false -> 0; Int widened; a String is read as its leading number (NaN without one).
double toFloat(const Value& v);
// null, false and 0 are false; other numbers, true, strings, arrays and objects are true.
bool toBool(const Value& v);
// Int in decimal, Float as %.15g, "true"/"false", "null"; a String as itself; containers as compact JSON.
std::string toString(const Value& v);

// True for Values the game treats as Int: integer numbers that fit in 32 bits.
bool isInt(const Value& v);
// True for any number (integers outside 32 bits count as Float).
bool isNumber(const Value& v);

// Double to Int: truncate toward zero and wrap modulo 2^32; NaN and infinities give 0.
int wrapToInt(double x);
// %.15g: the shortest form with at most 15 significant digits, no decimal point for whole values.
// NaN -> "NaN", infinities -> "Infinity" / "-Infinity".
std::string formatFloat(double x);
}  // namespace Dyn
