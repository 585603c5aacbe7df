// Event records and their JSON form.
#include "rhythm/Event.h"

#include <utility>

#include "rhythm/Record.h"

// Holds one chart event and converts it to and from a JSON object. toValue and fromValue must keep
// using the same four keys, or written events would not read back.
Event::Event(std::string name_, double position_, double value_, std::string type_)
    : name(std::move(name_)), position(position_), value(value_), type(std::move(type_)) {}

Value Event::toValue() const {
    Value event = Value::object();
    event["name"] = name;
    event["position"] = position;
    event["value"] = value;
    event["type"] = type;
    return event;
}

// The type text is taken as it stands; unknown types are not rejected here.
Event Event::fromValue(const Value& event) {
    return Event(Dyn::toString(Record::get(event, "name")), Record::getFloat(event, "position"),
                 Record::getFloat(event, "value"), Dyn::toString(Record::get(event, "type")));
}
