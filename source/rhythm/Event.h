// A chart event: a tempo ("BPM Change") or scroll-speed ("Scroll Speed Change") change at a beat.
#pragma once

#include <string>

#include "reflect/Value.h"

class Event {
public:
    std::string name;
    double position = 0;  // beats
    double value = 0;     // bpm, or scroll speed
    std::string type;     // "BPM Change", "Scroll Speed Change"; any other type is ignored

    Event(std::string name, double position, double value, std::string type);

    Value toValue() const;                     // {"name", "position", "value", "type"}
    static Event fromValue(const Value& event);  // absent numbers read 0, absent texts "null"
};
