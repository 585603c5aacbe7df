// JSON form of the analysis.
#include "rhythm/Analysis.h"

// Turns the recorded presses into JSON in stored order; no presses give an empty array.
Value Analysis::toValue() const {
    Value list = Value::array();
    for (const Ana& ana : anaArray) list.push_back(ana.toValue());
    Value analysis = Value::object();
    analysis["anaArray"] = std::move(list);
    return analysis;
}
