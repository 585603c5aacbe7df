// Conversions of values written by name.
#include "shell/FieldValue.h"

#include <cmath>

namespace FieldValue {

namespace {

// The number a plain value stands for: a truth value as 1 or 0, a text's leading number; nullopt for
// anything else (null, arrays, records, objects, functions) and for a number that is not finite or
// beyond maxMagnitude.
std::optional<double> number(const Dynamic& value) {
    switch (value.kind()) {
        case Dynamic::Kind::Bool:
        case Dynamic::Kind::Int:
        case Dynamic::Kind::Float:
        case Dynamic::Kind::String: break;
        default: return std::nullopt;
    }
    const double x = value.toFloat();
    // NaN needs the isfinite test, since comparing it with maxMagnitude is false. The bound also
    // keeps the later casts to int in range.
    if (!std::isfinite(x) || std::abs(x) > maxMagnitude) return std::nullopt;
    return x;
}

const std::string numberRange = "a number from -1e9 to 1e9";

}  // namespace

// The text converts to a filled Refusal, which callers read as failure: "x" and "an array" give "x
// takes an array".
Refusal refused(const std::string& name, const std::string& wanted) { return name + " takes " + wanted; }

std::optional<std::vector<Value>> entries(const Dynamic& value) {
    // A List without elements is accepted as an empty array; one with elements falls through to
    // the refusal below.
    if (value.kind() == Dynamic::Kind::List && value.list().empty()) return std::vector<Value>{};
    if (value.kind() != Dynamic::Kind::Array) return std::nullopt;
    return std::vector<Value>(value.value().begin(), value.value().end());
}

Refusal assign(const std::string& name, const Dynamic& value, int& slot) {
    const auto x = number(value);
    if (!x) return refused(name, numberRange);
    // Truncation goes toward zero, so 2.7 becomes 2 and -2.7 becomes -2.
    slot = static_cast<int>(std::trunc(*x));
    return std::nullopt;
}

Refusal assign(const std::string& name, const Dynamic& value, double& slot) {
    const auto x = number(value);
    if (!x) return refused(name, numberRange);
    slot = *x;
    return std::nullopt;
}

Refusal assign(const std::string& name, const Dynamic& value, bool& slot) {
    if (value.kind() == Dynamic::Kind::Bool) {
        slot = value.value().get<bool>();
        return std::nullopt;
    }
    const auto x = number(value);
    if (!x) return refused(name, "a truth value or " + numberRange);
    // The fraction is dropped before the test: 0.5 writes false, while -1.5 truncates to -1 and
    // writes true.
    slot = std::trunc(*x) != 0;
    return std::nullopt;
}

Refusal assign(const std::string&, const Dynamic& value, std::string& slot) {
    // Every kind goes through toString(), so this overload never refuses and needs no field name.
    slot = value.toString();
    return std::nullopt;
}

Refusal assign(const std::string& name, const Dynamic& value, std::vector<std::string>& slot) {
    const auto list = entries(value);
    if (!list) return refused(name, "an array");
    std::vector<std::string> converted;
    for (const Value& entry : *list) converted.push_back(Dyn::toString(entry));
    slot = std::move(converted);
    return std::nullopt;
}

Refusal assign(const std::string& name, const Dynamic& value, std::vector<double>& slot) {
    const auto list = entries(value);
    if (!list) return refused(name, "an array of numbers");
    // Entries collect in a separate vector so that a refusal halfway leaves the slot as it was:
    // with 1 followed by a text, the 1 is discarded too.
    std::vector<double> converted;
    for (const Value& entry : *list) {
        const double x = Dyn::toFloat(entry);
        // Stricter than a single number field: an entry must itself be a number, so a text or
        // truth value refuses the whole array.
        if (!entry.is_number() || !std::isfinite(x)) return refused(name, "an array of numbers");
        converted.push_back(x);
    }
    slot = std::move(converted);
    return std::nullopt;
}

}  // namespace FieldValue
